#pragma once
/// The one door between the page and the native side: named commands with
/// JSON arguments, answered once with JSON text, raw bytes or one message.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <brevane/json/json_value.hpp>

namespace brevane::host {

/// A successful reply that the page receives as a parsed JSON value.
struct JsonReply {
  std::string text;  ///< compact JSON text
};

/// A successful reply that the page receives as an array buffer.
struct BytesReply {
  std::vector<std::uint8_t> bytes;
};

/// A failed command: the page's promise is rejected with exactly this text.
struct ErrorReply {
  std::string message;
};

using Reply = std::variant<JsonReply, BytesReply, ErrorReply>;

/// Arguments as the page sent them: a JSON value (as a rule an object), or a
/// raw byte payload, which no command accepts.
using Arguments = std::variant<json::JsonValue, std::vector<std::uint8_t>>;

/// One request from the page. `answer` is called exactly once, on the calling
/// thread for the main-thread commands and on a worker thread for the rest;
/// the shell marshals it back to its own thread.
struct CommandRequest {
  std::string name;
  Arguments arguments;
  std::function<void(Reply)> answer;
};

/// Takes the request when `name` is a command (it is then answered, now or
/// later) and returns true; returns false, keeping nothing, otherwise.
bool dispatch_invoke(CommandRequest request);

/// One command of the dispatch table: a name and whether it runs on the main
/// thread (before `dispatch_invoke` returns) or as a task.
struct CommandEntry {
  std::string_view name;
  bool on_main_thread;
};

/// Every command, in the order of the dispatch table.
std::vector<CommandEntry> command_index();

/// The reply the shell gives for a name that is no command.
std::string command_not_found_message(const std::string& name);

/// The reply to an argument that is missing or does not read:
/// "invalid args `{key}` for command `{command}`: {reason}".
std::string invalid_args_message(std::string_view command, std::string_view key,
                                 const std::string& reason);

/// Waits until every task started by `dispatch_invoke` has answered; used by
/// the developer programs and at shutdown.
void wait_for_tasks();

}  // namespace brevane::host
