/*
 * Turns the program's arguments into one `CommandLine` in a single pass from left to right, and
 * holds the texts for --version and --help. An argument that cannot be accepted ends the pass at
 * once through `refused`, which starts from a fresh value, so files and flags read before it are
 * dropped. Rules that span several options are checked after the loop, so options may come in any
 * order.
 */
#include "command_line.hpp"

#include <utility>

namespace brevane::shell {
namespace {

CommandLine refused(std::string line) {
  CommandLine refusal;
  refusal.action = CommandLine::Action::refuse;
  refusal.refusal = std::move(line);
  return refusal;
}

}  // namespace

CommandLine parse_command_line(std::span<const std::string_view> args) {
  CommandLine line;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // Tested first, so an empty argument is refused even after "--", and `front()` below never
    // meets an empty view.
    if (arg.empty()) {
      return refused("brevane: an empty file name was given");
    } else if (options_ended || arg == "-" || arg.front() != '-') {
      line.files.emplace_back(arg);
    } else if (arg == "--") {
      options_ended = true;
    } else if (arg == "--version") {
      line.action = CommandLine::Action::version;
    } else if (arg == "--help" || arg == "-h") {
      line.action = CommandLine::Action::help;
    } else if (arg == "--smoke-test") {
      line.smoke_test = true;
    } else if (arg == "--screenshot") {
      if (i + 1 == args.size()) return refused("brevane: --screenshot needs a file name");
      // The next argument is taken whatever it looks like: `--screenshot --hold` gives the path
      // "--hold" and leaves `hold` false, since `++i` skips it.
      line.screenshot_path = std::string(args[++i]);
    } else if (arg == "--hold") {
      line.hold = true;
    } else {
      return refused("brevane: unknown option '" + std::string(arg) +
                     "' (brevane --help lists the options)");
    }
  }
  // --help and --version answer whatever else was given with them.
  if (line.action != CommandLine::Action::run) return line;
  if ((line.screenshot_path || line.hold) && !line.smoke_test) {
    return refused("brevane: --screenshot and --hold need --smoke-test");
  }
  return line;
}

std::string version_text(std::string_view version) {
  return "Brevane " + std::string(version) + "\n";
}

std::string help_text() {
  return "Usage: brevane [FILE...]\n"
         "Writes screenplays. Each FILE opens in a window of its own: a Brevane screenplay\n"
         "(.brevane) as Open opens it, a Final Draft file (.fdx) through Import.\n"
         "\n"
         "  --help                 print this text and exit\n"
         "  --version              print the version and exit\n"
         "  --smoke-test           start, check that the window works, report and close\n"
         "  --screenshot FILE      with --smoke-test: save the window's picture to FILE\n"
         "  --hold                 with --smoke-test: keep the window until a line arrives\n"
         "                         on standard input\n";
}

}  // namespace brevane::shell
