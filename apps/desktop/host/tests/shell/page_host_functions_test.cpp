// The host functions the page calls are listed once, in the shared list the
// user interface's table of host functions is held to; here every one of them
// must pass the shell's permission check, so a function the page starts to
// call is granted in the same change or fails.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "fixture_table.hpp"
#include "json_access.hpp"
#include "permissions.hpp"

namespace brevane::shell {
namespace {

TEST(PageHostFunctions, EveryFunctionThePageCallsIsGrantedToTheMainWindow) {
  const json::JsonValue list = test_support::load_fixture("host_functions.json");
  const auto names = test_support::texts(test_support::at(list, "functions"));
  ASSERT_FALSE(names.empty());
  const HostPermissionTable table = granted_host_permissions();
  for (const std::string& name : names) {
    const auto split = split_plugin_name(name);
    ASSERT_TRUE(split && !split->command.empty()) << name;
    const CallRoute route =
        route_host_call(table, HostCall{name, "main", "main", CallOrigin::local});
    EXPECT_EQ(route, CallRoute{*split}) << name;
  }
}

}  // namespace
}  // namespace brevane::shell
