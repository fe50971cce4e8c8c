#pragma once
/// The shell's plug-ins: the host functions a permitted call reaches, and
/// the replies for a plug-in or command that does not exist.

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "brevane/host/dispatch.hpp"
#include "brevane/json/json_value.hpp"

#include "host_app.hpp"
#include "permissions.hpp"

namespace brevane::shell {

/// Answers a host function exactly once, on the main thread.
using HostAnswer = std::function<void(host::Reply)>;

/// One call of a host function, after the permission check.
struct HostFunctionCall {
  HostApp& app;
  std::string_view command;
  const json::JsonValue& arguments;  ///< an object, as a rule
  HostAnswer answer;
};

/// A host function; it answers now or later (a dialog answers when closed).
using HostFunction = void (*)(HostFunctionCall call);

/// One command of a plug-in.
struct HostCommand {
  std::string_view name;
  HostFunction run;
};

/// Runs the permitted call `route` with `arguments`: "plugin {} not found"
/// when no such plug-in is registered, "Command {} not found" (the command's
/// name) when the plug-in lacks the command, and "invalid args for command
/// `{}`: …" for a raw-byte payload. Main thread only.
void call_host_function(HostApp& app, const PluginCommandRoute& route,
                        const host::Arguments& arguments, HostAnswer answer);

/// The JSON text of `value` for a reply.
host::Reply json_reply(const json::JsonValue& value);

/// "invalid args `{key}` for command `{command}`: {reason}".
host::Reply invalid_args_reply(std::string_view command, std::string_view key,
                               const std::string& reason);

/// The commands of each plug-in the shell implements (defined beside them).
std::span<const HostCommand> window_host_commands();
std::span<const HostCommand> event_host_commands();
std::span<const HostCommand> dialog_host_commands();
std::span<const HostCommand> peer_host_commands();
std::span<const HostCommand> page_host_commands();

}  // namespace brevane::shell
