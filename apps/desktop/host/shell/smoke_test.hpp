#pragma once
/// `brevane --smoke-test`: a start-up check for developers and the test run.
/// Once the page has loaded it waits for the page's answer to its first
/// command, then checks that the window shows something.

#include <memory>
#include <optional>
#include <string>

#include "window.hpp"

namespace brevane::shell {

/// What the check is asked to do.
struct SmokeTestOptions {
  std::optional<std::string> screenshot_path;  ///< PNG file to save the view's picture to
};

/// Watches `window` from construction on. When the check ends it destroys
/// the window (which ends the main loop). Success: the page set
/// `document.body.dataset.hostReady` within 30 seconds of loading and the
/// view's picture is not one uniform colour; "host-ready: VALUE" is printed
/// on standard output. Any failure prints one line on standard error. Lives
/// until the main loop has ended.
class SmokeTest {
 public:
  SmokeTest(const MainWindow& window, SmokeTestOptions options);
  SmokeTest(const SmokeTest&) = delete;
  SmokeTest& operator=(const SmokeTest&) = delete;
  ~SmokeTest();

  /// 0 after a successful check, 1 otherwise (also when the window was
  /// closed before the check ended).
  int exit_code() const;

  /// The check's progress; defined beside the callbacks that share it.
  struct State;

 private:
  std::unique_ptr<State> state_;
};

}  // namespace brevane::shell
