#pragma once
/// `brevane --smoke-test`: a start-up check for developers and the test run.
/// Once the page has loaded it waits for the page's answer to its first
/// command, checks that the window shows something, looks at the running
/// page (smoke_probe.js) and closes the window the way the system does.

#include <memory>
#include <optional>
#include <string>

#include "host_app.hpp"

namespace brevane::shell {

/// What the check is asked to do.
struct SmokeTestOptions {
  std::optional<std::string> screenshot_path;  ///< PNG file to save the view's picture to
  /// Keep the window open after the report until a line (or the end of
  /// input) arrives on standard input, so a test can inspect the window.
  /// Lines "eval BODY" instead run BODY as an async function in the page
  /// and print "eval-result: JSON" or "eval-error: MESSAGE", so a test can
  /// drive the page. A native message the program shows meanwhile is
  /// printed as "page-message: TEXT" and answered (`test_answers_messages`).
  bool hold = false;
};

/// Watches `app`'s window from construction on. Success: the page set
/// `document.body.dataset.hostReady` within 30 seconds of loading, the
/// view's picture is not one uniform colour and the page probe ran. Prints
/// on standard output, one line each: "host-ready: VALUE", "smoke-report:
/// JSON" (the probe's findings), "startup-ms: N" (process start to the
/// page's first paint, when the page reports one). Any failure prints one
/// line on standard error. Then it raises a close request. Lives until the
/// main loop has ended.
class SmokeTest {
 public:
  SmokeTest(HostApp& app, SmokeTestOptions options);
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
