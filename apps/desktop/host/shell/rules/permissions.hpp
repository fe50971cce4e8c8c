#pragma once
/// The host functions the page may call, and the check every call from the
/// page passes before anything runs.
///
/// A host function is named by its command key, "plugin:" + plug-in + "|" +
/// command ("plugin:window|minimize"); any other name is one of the program's
/// own commands. The table is built once, before the window exists, and only
/// read afterwards. Pure: no GTK, no WebKit.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace brevane::shell {

/// Where a call comes from: a page served from the compiled-in files through
/// the program's own scheme, or anything else.
enum class CallOrigin { local, remote };

/// One permitted use of a command key. Every entry of this program grants the
/// window "main" for local pages, with no scope; remote entries (which would
/// also need a URL pattern) do not occur.
struct HostPermissionEntry {
  std::optional<std::uint64_t> scope_id;  ///< none in this program
  std::vector<std::string> windows;       ///< window-label patterns (glob: `*`, `?`)
  std::vector<std::string> webviews;      ///< web-view-label patterns (glob)
  CallOrigin context = CallOrigin::local;
};

/// Command key → its entries; ordered by key in byte order.
using HostPermissionMap = std::map<std::string, std::vector<HostPermissionEntry>, std::less<>>;

/// The resolved grant.
struct HostPermissionTable {
  HostPermissionMap allowed;
  HostPermissionMap denied;  ///< refused even when allowed; empty here
  /// Whether the program's own (un-prefixed) commands need a table entry even
  /// from the local page. Off: the local page reaches every program command.
  bool program_commands_checked = false;
};

/// The grant of this program: 105 host functions of the plug-ins app,
/// clipboard (`read_text` only), dialog, event, image, menu, path, peer,
/// resources, tray, webview and window, each for
/// the window "main" and local pages only. Nothing of the updater plug-in,
/// and of the window plug-in only the reading functions plus `close`,
/// `destroy`, `minimize`, `start_dragging`, `toggle_maximize` and
/// `internal_toggle_maximize`.
HostPermissionTable granted_host_permissions();

/// One call as the check sees it.
struct HostCall {
  std::string_view name;  ///< exactly as the page sent it
  std::string_view window_label;
  std::string_view webview_label;
  CallOrigin origin;
};

/// The call goes to the command handler (which may still not know the name).
struct ProgramCommandRoute {
  friend bool operator==(const ProgramCommandRoute&, const ProgramCommandRoute&) = default;
};

/// The call goes to the plug-in `plugin`, command `command`.
struct PluginCommandRoute {
  std::string plugin;
  std::string command;
  friend bool operator==(const PluginCommandRoute&, const PluginCommandRoute&) = default;
};

/// The call is refused with `message`; nothing runs.
struct RefusedRoute {
  std::string message;
  friend bool operator==(const RefusedRoute&, const RefusedRoute&) = default;
};

/// The outcome of the check.
using CallRoute = std::variant<ProgramCommandRoute, PluginCommandRoute, RefusedRoute>;

/// Checks `call` against `table`. A "plugin:" name needs a matching allowed
/// entry (and none in the denied map), else it is refused with
/// `not_allowed_message`; a permitted one is split into plug-in and command.
/// Any other name from the local page goes to the command handler unless
/// `program_commands_checked`; from elsewhere it needs an entry like a host
/// function, and the table holds none.
CallRoute route_host_call(const HostPermissionTable& table, const HostCall& call);

/// Splits "plugin:NAME|COMMAND[|…]" into NAME and COMMAND (the command ends
/// at a further "|"); nothing when `name` does not begin with "plugin:".
/// Without a "|" the command is empty.
std::optional<PluginCommandRoute> split_plugin_name(std::string_view name);

/// Whether `label` matches the glob `pattern` (`*` any run, `?` one byte).
bool label_matches(std::string_view pattern, std::string_view label);

/// "Command {name} not allowed by ACL".
std::string not_allowed_message(std::string_view name);

/// "plugin {plugin} not found".
std::string plugin_not_found_message(std::string_view plugin);

}  // namespace brevane::shell
