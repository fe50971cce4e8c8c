#include "permissions.hpp"

#include <algorithm>
#include <array>

namespace brevane::shell {
namespace {

// The grant, already resolved: the default sets of the nine built-in
// plug-ins plus the single grants for the window and the two file dialogs,
// the shell's own peer-link functions, the page's report of typing not yet
// kept, and the shell's reading of the clipboard's text
// (the page's own clipboard reading asks the writer first, and not at all in
// this web view).
// Everything missing here is refused, notably the updater's commands (the
// page updates through the program's own update commands), the dialog's
// `message`, and every window function that changes the window apart from
// the five single grants.
struct GrantedPlugin {
  std::string_view plugin;
  std::vector<std::string_view> commands;
};

const std::array<GrantedPlugin, 13>& granted_commands() {
  static const std::array<GrantedPlugin, 13> granted{{
      {"app",
       {"bundle_type", "identifier", "name", "register_listener", "remove_listener",
        "supports_multiple_windows", "shell_version", "version"}},
      {"clipboard", {"read_text"}},
      {"dialog", {"open", "save"}},
      {"event", {"emit", "emit_to", "listen", "unlisten"}},
      {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
      {"menu",
       {"append",
        "create_default",
        "get",
        "insert",
        "is_checked",
        "is_enabled",
        "items",
        "new",
        "popup",
        "prepend",
        "remove",
        "remove_at",
        "set_accelerator",
        "set_as_app_menu",
        "set_as_help_menu_for_nsapp",
        "set_as_window_menu",
        "set_as_windows_menu_for_nsapp",
        "set_checked",
        "set_enabled",
        "set_icon",
        "set_text",
        "text"}},
      // the shell's own: whether the page holds typing no copy or save has kept
      {"page", {"unkept_changes"}},
      // the shell's own native peer links for co-writing
      {"peer", {"buffered_amount", "close", "open", "send", "signal"}},
      {"path",
       {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve",
        "resolve_directory"}},
      {"resources", {"close"}},
      {"tray",
       {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template",
        "set_icon_with_as_template", "set_menu", "set_show_menu_on_left_click", "set_temp_dir_path",
        "set_title", "set_tooltip", "set_visible"}},
      {"webview",
       {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}},
      {"window",
       {// the window plug-in's default set: reading functions and the
        // drag region's double press
        "activity_name", "available_monitors", "current_monitor", "cursor_position",
        "get_all_windows", "inner_position", "inner_size", "internal_toggle_maximize",
        "is_always_on_top", "is_closable", "is_decorated", "is_enabled", "is_focused",
        "is_fullscreen", "is_maximizable", "is_maximized", "is_minimizable", "is_minimized",
        "is_resizable", "is_visible", "monitor_from_point", "outer_position", "outer_size",
        "primary_monitor", "scale_factor", "scene_identifier", "theme", "title",
        // single grants
        "close", "destroy", "hide_tooltip", "minimize", "start_dragging", "toggle_maximize"}},
  }};
  return granted;
}

constexpr std::string_view plugin_prefix = "plugin:";
constexpr std::string_view main_window = "main";

bool any_matches(const std::vector<std::string>& patterns, std::string_view label) {
  return std::any_of(patterns.begin(), patterns.end(),
                     [&](const std::string& pattern) { return label_matches(pattern, label); });
}

bool entry_matches(const HostPermissionEntry& entry, const HostCall& call) {
  return entry.context == call.origin && (any_matches(entry.windows, call.window_label) ||
                                          any_matches(entry.webviews, call.webview_label));
}

// A denied entry refuses by origin alone, whatever the window.
bool is_permitted(const HostPermissionTable& table, const HostCall& call) {
  if (auto denied = table.denied.find(call.name); denied != table.denied.end()) {
    for (const HostPermissionEntry& entry : denied->second) {
      if (entry.context == call.origin) return false;
    }
  }
  const auto allowed = table.allowed.find(call.name);
  if (allowed == table.allowed.end()) return false;
  return std::any_of(allowed->second.begin(), allowed->second.end(),
                     [&](const HostPermissionEntry& entry) { return entry_matches(entry, call); });
}

}  // namespace

HostPermissionTable granted_host_permissions() {
  HostPermissionTable table;
  const HostPermissionEntry entry{std::nullopt, {std::string(main_window)}, {}, CallOrigin::local};
  for (const GrantedPlugin& granted : granted_commands()) {
    for (const std::string_view command : granted.commands) {
      std::string key =
          std::string(plugin_prefix) + std::string(granted.plugin) + "|" + std::string(command);
      // A key reached twice keeps one entry.
      table.allowed.try_emplace(std::move(key), std::vector<HostPermissionEntry>{entry});
    }
  }
  return table;
}

std::optional<PluginCommandRoute> split_plugin_name(std::string_view name) {
  if (!name.starts_with(plugin_prefix)) return std::nullopt;
  const std::string_view rest = name.substr(plugin_prefix.size());
  const std::size_t bar = rest.find('|');
  if (bar == std::string_view::npos) return PluginCommandRoute{std::string(rest), {}};
  const std::string_view command = rest.substr(bar + 1);
  return PluginCommandRoute{std::string(rest.substr(0, bar)),
                            std::string(command.substr(0, command.find('|')))};
}

CallRoute route_host_call(const HostPermissionTable& table, const HostCall& call) {
  if (std::optional<PluginCommandRoute> plugin = split_plugin_name(call.name)) {
    if (!is_permitted(table, call)) return RefusedRoute{not_allowed_message(call.name)};
    return *std::move(plugin);
  }
  if (call.origin == CallOrigin::local && !table.program_commands_checked) {
    return ProgramCommandRoute{};
  }
  if (!is_permitted(table, call)) return RefusedRoute{not_allowed_message(call.name)};
  return ProgramCommandRoute{};
}

// Iterative with one back-track point: a later `*` supersedes an earlier one,
// so the match stays linear in practice and never recurses.
bool label_matches(std::string_view pattern, std::string_view label) {
  std::size_t p = 0;
  std::size_t l = 0;
  std::size_t star = std::string_view::npos;
  std::size_t resume = 0;
  while (l < label.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == label[l])) {
      ++p;
      ++l;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = l;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      l = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::string not_allowed_message(std::string_view name) {
  return "Command " + std::string(name) + " not allowed by ACL";
}

std::string plugin_not_found_message(std::string_view plugin) {
  return "plugin " + std::string(plugin) + " not found";
}

}  // namespace brevane::shell
