// The permission table and the check every call from the page passes.

#include "permissions.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace brevane::shell {
namespace {

TEST(Permissions, TheGrantHolds106FunctionsForTheMainWindowOfLocalPagesOnly) {
  const HostPermissionTable table = granted_host_permissions();
  EXPECT_TRUE(table.denied.empty());
  EXPECT_FALSE(table.program_commands_checked);

  std::map<std::string, int> per_plugin;
  for (const auto& [key, entries] : table.allowed) {
    const auto split = split_plugin_name(key);
    ASSERT_TRUE(split && !split->command.empty()) << key;
    ++per_plugin[split->plugin];
    ASSERT_EQ(entries.size(), 1u) << key;
    EXPECT_EQ(entries[0].windows, std::vector<std::string>{"main"}) << key;
    EXPECT_TRUE(entries[0].webviews.empty()) << key;
    EXPECT_EQ(entries[0].context, CallOrigin::local) << key;
    EXPECT_FALSE(entries[0].scope_id) << key;
  }
  EXPECT_EQ(table.allowed.size(), 107u);
  EXPECT_EQ(per_plugin, (std::map<std::string, int>{{"app", 8},
                                                    {"clipboard", 1},
                                                    {"dialog", 2},
                                                    {"event", 4},
                                                    {"image", 5},
                                                    {"menu", 22},
                                                    {"page", 1},
                                                    {"path", 8},
                                                    {"peer", 5},
                                                    {"resources", 1},
                                                    {"tray", 12},
                                                    {"webview", 4},
                                                    {"window", 34}}));
}

TEST(Permissions, CallsAreRoutedOrRefusedWithTheExactText) {
  struct Case {
    const char* name;
    CallOrigin origin;
    const char* window;
    CallRoute expected;
  };
  const auto refused = [](const char* name) {
    return CallRoute{RefusedRoute{not_allowed_message(name)}};
  };
  const auto plugin = [](const char* p, const char* c) {
    return CallRoute{PluginCommandRoute{p, c}};
  };
  const CallOrigin local = CallOrigin::local;
  const CallOrigin remote = CallOrigin::remote;
  const Case cases[] = {
      // the program's own commands pass from the local page, known or not
      {"installed_dictionaries", local, "main", ProgramCommandRoute{}},
      {"nope", local, "main", ProgramCommandRoute{}},
      {"update_check", local, "main", ProgramCommandRoute{}},
      // ... and need an entry, which none has, from anywhere else
      {"installed_dictionaries", remote, "main", refused("installed_dictionaries")},
      // the functions the page uses
      {"plugin:window|minimize", local, "main", plugin("window", "minimize")},
      {"plugin:window|start_dragging", local, "main", plugin("window", "start_dragging")},
      {"plugin:window|internal_toggle_maximize", local, "main",
       plugin("window", "internal_toggle_maximize")},
      {"plugin:event|listen", local, "main", plugin("event", "listen")},
      {"plugin:dialog|save", local, "main", plugin("dialog", "save")},
      {"plugin:peer|send", local, "main", plugin("peer", "send")},
      // a sub-frame's call carries no token and counts as remote
      {"plugin:peer|open", remote, "main", refused("plugin:peer|open")},
      {"plugin:peer|signal", remote, "main", refused("plugin:peer|signal")},
      // not granted: the updater, message boxes, changing the window
      {"plugin:updater|check", local, "main", refused("plugin:updater|check")},
      {"plugin:updater|download_and_install", local, "main",
       refused("plugin:updater|download_and_install")},
      {"plugin:dialog|message", local, "main", refused("plugin:dialog|message")},
      {"plugin:window|maximize", local, "main", refused("plugin:window|maximize")},
      {"plugin:window|set_title", local, "main", refused("plugin:window|set_title")},
      {"plugin:webview|print", local, "main", refused("plugin:webview|print")},
      // an unregistered plug-in is refused before any look-up
      {"plugin:nosuch|x", local, "main", refused("plugin:nosuch|x")},
      {"plugin:window", local, "main", refused("plugin:window")},
      {"plugin:window|minimize|extra", local, "main", refused("plugin:window|minimize|extra")},
      {"Plugin:window|minimize", local, "main", ProgramCommandRoute{}},
      // granted functions from elsewhere
      {"plugin:window|minimize", remote, "main", refused("plugin:window|minimize")},
      {"plugin:window|minimize", local, "other", refused("plugin:window|minimize")},
      {"plugin:window|minimize", local, "main2", refused("plugin:window|minimize")},
  };
  const HostPermissionTable table = granted_host_permissions();
  for (const Case& c : cases) {
    const CallRoute route = route_host_call(table, HostCall{c.name, c.window, c.window, c.origin});
    EXPECT_EQ(route, c.expected) << c.name << " from " << c.window
                                 << (c.origin == local ? " (local)" : " (remote)");
  }
  EXPECT_EQ(not_allowed_message("plugin:updater|check"),
            "Command plugin:updater|check not allowed by ACL");
  EXPECT_EQ(plugin_not_found_message("nosuch"), "plugin nosuch not found");
}

TEST(Permissions, DeniedEntriesAndCheckedProgramCommandsRefuse) {
  HostPermissionTable table = granted_host_permissions();
  const HostPermissionEntry local_main{std::nullopt, {"main"}, {}, CallOrigin::local};
  table.denied["plugin:window|minimize"] = {local_main};
  table.allowed["save_document"] = {local_main};
  table.program_commands_checked = true;
  const auto route = [&](const char* name) {
    return route_host_call(table, HostCall{name, "main", "main", CallOrigin::local});
  };
  EXPECT_EQ(route("plugin:window|minimize"),
            CallRoute{RefusedRoute{"Command plugin:window|minimize not allowed by ACL"}});
  EXPECT_EQ(route("save_document"), CallRoute{ProgramCommandRoute{}});
  EXPECT_EQ(route("read_document"),
            CallRoute{RefusedRoute{"Command read_document not allowed by ACL"}});
}

TEST(Permissions, WindowPatternsAreGlobs) {
  struct Case {
    const char* pattern;
    const char* label;
    bool matches;
  };
  const Case cases[] = {
      {"main", "main", true}, {"main", "mai", false},    {"main", "main2", false},
      {"*", "", true},        {"*", "anything", true},   {"ma?n", "main", true},
      {"ma?n", "man", false}, {"m*n", "main", true},     {"m*n", "mainx", false},
      {"*-*", "a-b-c", true}, {"a*b*c", "aXbYbc", true}, {"a*b*c", "aXbY", false},
      {"", "", true},         {"", "main", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(label_matches(c.pattern, c.label), c.matches) << c.pattern << " ~ " << c.label;
  }
}

}  // namespace
}  // namespace brevane::shell
