#include "host_functions.hpp"

#include <gtk/gtk.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "brevane/json/json_write.hpp"

namespace brevane::shell {
namespace {

void app_name(HostFunctionCall call) {
  call.answer(json_reply(call.app.context.product_name));
}
void app_version(HostFunctionCall call) {
  call.answer(json_reply(call.app.context.version));
}
void app_identifier(HostFunctionCall call) {
  call.answer(json_reply(call.app.context.identifier));
}

constexpr std::array app_commands{
    HostCommand{"identifier", app_identifier},
    HostCommand{"name", app_name},
    HostCommand{"version", app_version},
};

// The most clipboard text the page is handed; more is refused, not cut.
constexpr std::size_t max_clipboard_text = 16u << 20;

void on_clipboard_text(GtkClipboard*, const gchar* text, gpointer data) {
  const std::unique_ptr<HostAnswer> answer(static_cast<HostAnswer*>(data));
  if (text == nullptr) {
    (*answer)(json_reply(json::JsonValue(json::JsonNull{})));
  } else if (std::char_traits<char>::length(text) > max_clipboard_text) {
    (*answer)(host::ErrorReply{"the clipboard holds more than 16 MiB of text"});
  } else {
    (*answer)(json_reply(json::JsonValue(std::string(text))));
  }
}

// The text on the system clipboard (the one Ctrl+C fills), or null when it
// holds no text. GTK answers once the owner of the clipboard has sent it.
// Only right after the writer pressed a key or button in the window (the
// Paste button, the menu), once for each press: page script cannot read the
// clipboard by itself.
void clipboard_read_text(HostFunctionCall call) {
  if (!call.app.gesture.take(g_get_monotonic_time())) {
    call.answer(host::ErrorReply{"the clipboard is read only when the writer asks to paste"});
    return;
  }
  GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  gtk_clipboard_request_text(clipboard, on_clipboard_text, new HostAnswer(std::move(call.answer)));
}

constexpr std::array clipboard_commands{
    HostCommand{"read_text", clipboard_read_text},
};

struct HostPlugin {
  std::string_view name;
  std::span<const HostCommand> (*commands)();
};

std::span<const HostCommand> app_host_commands() {
  return app_commands;
}
std::span<const HostCommand> clipboard_host_commands() {
  return clipboard_commands;
}
std::span<const HostCommand> no_commands() {
  return {};
}

// Every plug-in the shell registers. The permission table grants more
// functions than are implemented here; the page calls none of the missing
// ones, and such a call answers "Command {} not found". The updater
// registers no page-callable command: the page updates the program through
// its own update commands, and the grant gives it none of the updater's.
constexpr std::array plugins{
    HostPlugin{"app", app_host_commands},
    HostPlugin{"clipboard", clipboard_host_commands},
    HostPlugin{"dialog", dialog_host_commands},
    HostPlugin{"event", event_host_commands},
    HostPlugin{"image", no_commands},
    HostPlugin{"menu", no_commands},
    HostPlugin{"page", page_host_commands},  // the page's report of unkept typing
    HostPlugin{"path", no_commands},
    HostPlugin{"peer", peer_host_commands},  // native peer links for co-writing
    HostPlugin{"resources", no_commands},
    HostPlugin{"tray", no_commands},
    HostPlugin{"updater", no_commands},
    HostPlugin{"webview", no_commands},
    HostPlugin{"window", window_host_commands},
};

}  // namespace

host::Reply json_reply(const json::JsonValue& value) {
  json::JsonWriter writer;
  writer.value(value);
  return host::JsonReply{std::move(writer).finish()};
}

host::Reply invalid_args_reply(std::string_view command, std::string_view key,
                               const std::string& reason) {
  return host::ErrorReply{host::invalid_args_message(command, key, reason)};
}

void call_host_function(HostApp& app, const PluginCommandRoute& route,
                        const host::Arguments& arguments, HostAnswer answer) {
  const auto plugin = std::find_if(plugins.begin(), plugins.end(),
                                   [&](const HostPlugin& p) { return p.name == route.plugin; });
  if (plugin == plugins.end()) {
    answer(host::ErrorReply{plugin_not_found_message(route.plugin)});
    return;
  }
  const std::span<const HostCommand> commands = plugin->commands();
  const auto command = std::find_if(commands.begin(), commands.end(),
                                    [&](const HostCommand& c) { return c.name == route.command; });
  if (command == commands.end()) {
    answer(host::ErrorReply{host::command_not_found_message(route.command)});
    return;
  }
  const auto* json = std::get_if<json::JsonValue>(&arguments);
  if (json == nullptr) {
    answer(host::ErrorReply{"invalid args for command `" + route.command +
                            "`: expected a JSON object, not raw bytes"});
    return;
  }
  command->run(HostFunctionCall{app, command->name, *json, std::move(answer)});
}

}  // namespace brevane::shell
