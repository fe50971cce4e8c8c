// The program's command line: files, the smoke test's options, --version and
// --help, and the one-line refusals.

#include "command_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace brevane::shell {
namespace {

// Checks how the program's arguments become a CommandLine: an action, the files to open, the smoke
// test's options or a refusal. The parsing tests go through this wrapper, which lets them write
// the arguments as a braced list, without the program's name in front. The last test looks at the
// texts printed for --version and --help.
CommandLine parse(std::vector<std::string_view> args) {
  return parse_command_line(args);
}

TEST(CommandLine, ReadsFilesOptionsAndTheAnswersThatNeedNoWindow) {
  using Action = CommandLine::Action;
  struct Case {
    std::vector<std::string_view> args;
    Action action;
    std::vector<std::string> files;
  };
  // An action that needs no window does not discard the files already read: "Pilot.brevane
  // --version" answers version and still lists the file. After "--" nothing is read as an option,
  // so "--version" there is a file and the action stays run.
  const Case cases[] = {
      {{}, Action::run, {}},
      {{"Pilot.brevane"}, Action::run, {"Pilot.brevane"}},
      {{"a.brevane", "/tmp/b.fdx"}, Action::run, {"a.brevane", "/tmp/b.fdx"}},
      // "--" lets a file whose name starts with a dash be named; "-" is a file name.
      {{"--", "--version", "-x.brevane"}, Action::run, {"--version", "-x.brevane"}},
      {{"-"}, Action::run, {"-"}},
      {{"--version"}, Action::version, {}},
      {{"--help"}, Action::help, {}},
      {{"-h"}, Action::help, {}},
      {{"Pilot.brevane", "--version"}, Action::version, {"Pilot.brevane"}},
      // --help wins over a smoke-test option that would otherwise be refused.
      {{"--hold", "--help"}, Action::help, {}},
  };
  for (const Case& c : cases) {
    const CommandLine line = parse(c.args);
    EXPECT_EQ(line.action, c.action) << c.args.size();
    EXPECT_EQ(line.files, c.files);
    // The refusal text stays empty for an accepted command line, including the one where --help
    // overrides a misplaced --hold.
    EXPECT_EQ(line.refusal, "");
  }
}

TEST(CommandLine, SmokeTestOptionsComeTogether) {
  // --screenshot takes the argument after it as its value, so shot.png must not turn up among the
  // files. --hold takes no value, so x.fdx after it is a file.
  const CommandLine line = parse({"--smoke-test", "--screenshot", "shot.png", "--hold", "x.fdx"});
  EXPECT_EQ(line.action, CommandLine::Action::run);
  EXPECT_TRUE(line.smoke_test);
  EXPECT_EQ(line.screenshot_path, "shot.png");
  EXPECT_TRUE(line.hold);
  EXPECT_EQ(line.files, std::vector<std::string>{"x.fdx"});
}

TEST(CommandLine, RefusesWithOneLine) {
  // An unknown option is refused even when --version follows it, unlike a misplaced --hold, which
  // --help overrides. A --screenshot at the end of the line has no value, and that is the fault
  // reported although --smoke-test is present.
  const std::pair<std::vector<std::string_view>, std::string_view> cases[] = {
      {{"--frobnicate"},
       "brevane: unknown option '--frobnicate' (brevane --help lists the options)"},
      {{"-v"}, "brevane: unknown option '-v' (brevane --help lists the options)"},
      {{"a.brevane", "--nope", "--version"},
       "brevane: unknown option '--nope' (brevane --help lists the options)"},
      {{"--smoke-test", "--screenshot"}, "brevane: --screenshot needs a file name"},
      {{"--hold"}, "brevane: --screenshot and --hold need --smoke-test"},
      {{"--screenshot", "s.png"}, "brevane: --screenshot and --hold need --smoke-test"},
      {{""}, "brevane: an empty file name was given"},
  };
  for (const auto& [args, refusal] : cases) {
    const CommandLine line = parse(args);
    EXPECT_EQ(line.action, CommandLine::Action::refuse);
    EXPECT_EQ(line.refusal, refusal);
    // A refusal carries no line break of its own, whereas the version and help texts end with one.
    EXPECT_EQ(line.refusal.find('\n'), std::string::npos);
  }
}

TEST(CommandLine, VersionAndHelpTexts) {
  EXPECT_EQ(version_text("1.2.3"), "Brevane 1.2.3\n");
  const std::string help = help_text();
  // Only the presence of these words is checked, so the rest of the help can be reworded without
  // touching the test.
  for (const std::string_view option : {"--help", "--version", "--smoke-test", "FILE"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(help.back(), '\n');
}

}  // namespace
}  // namespace brevane::shell
