// The dispatch table and the user interface's command table are both held to
// the shared list of commands, so a command added on one side only fails.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brevane/host/dispatch.hpp"
#include "fixture_table.hpp"
#include "json_access.hpp"

namespace brevane::host {
namespace {

using test_support::at;
using test_support::items;
using test_support::text;

TEST(CommandIndex, MatchesTheSharedListInOrderAndThread) {
  const json::JsonValue table = test_support::load_fixture("commands.json");
  std::vector<std::string> expected;
  for (const json::JsonValue& row : items(at(table, "commands"))) {
    expected.push_back(text(at(row, "name")) + " " + text(at(row, "runs")));
  }
  std::vector<std::string> actual;
  for (const CommandEntry& entry : command_index()) {
    actual.push_back(std::string(entry.name) + (entry.on_main_thread ? " main" : " task"));
  }
  EXPECT_EQ(actual, expected);
}

}  // namespace
}  // namespace brevane::host
