#pragma once
/// The program's command line, read before any window exists: the files to
/// open, the developer's smoke test, and --version and --help, which answer
/// on standard output without a display. GTK's own options (--display and
/// the like) are taken out before this reads the rest. Pure: no GTK.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brevane::shell {

/// What the command line asks for.
struct CommandLine {
  enum class Action { run, version, help, refuse };
  Action action = Action::run;
  /// For `refuse`: the one line for standard error, without its newline.
  std::string refusal;
  bool smoke_test = false;
  std::optional<std::string> screenshot_path;
  bool hold = false;
  /// The files to open, as given: the first in this window, each further
  /// one in a program of its own.
  std::vector<std::string> files;
};

/// Reads the arguments after the program's name. "--" ends the options, so
/// a file whose name starts with "-" can still be named.
CommandLine parse_command_line(std::span<const std::string_view> args);

/// "Brevane VERSION\n", what --version prints.
std::string version_text(std::string_view version);

/// What --help prints: the usage and every option.
std::string help_text();

}  // namespace brevane::shell
