/*
 * Turns the raw arguments of a call into typed values or a message for the page. The typed
 * functions pass a reader to the templates in the header, which fetch the value through
 * argument_value, run the reader and wrap its error with the key and command name. Paths take one
 * more step: once read, they must pass check_path_reach.
 */
#include "commands/arguments.hpp"

#include "brevane/format/document_json.hpp"
#include "brevane/json/json_read.hpp"
#include "commands/path_reach.hpp"

namespace brevane::host {
namespace {

std::string bytes_payload_message(const Invocation& call, std::string_view key) {
  return "command " + std::string(call.name) + " expected a value for key " + std::string(key) +
         " but the IPC call used a bytes payload";
}

// Takes the text exactly as sent, with no normalising or check that the file exists. Its errors
// carry only the reason; the calling template adds the key and command.
core::Result<std::string> read_path(const json::JsonValue& value) {
  const auto* text = value.as_string();
  if (text == nullptr) {
    return core::fail("invalid type: " + json::describe_value(value) + ", expected path string");
  }
  // The system takes a path up to its first NUL, so such a path would name
  // another file than the one the page sent.
  if (text->find('\0') != std::string::npos) return core::fail(std::string(nul_in_path_message));
  return text->str();
}

}  // namespace

std::string invalid_args_message(std::string_view command, std::string_view key,
                                 const std::string& reason) {
  // For key "path" of a command "open" this gives "invalid args `path` for command `open`: " and
  // then the reason.
  return "invalid args `" + std::string(key) + "` for command `" + std::string(command) +
         "`: " + reason;
}

std::string invalid_args(const Invocation& call, std::string_view key, const std::string& reason) {
  return invalid_args_message(call.name, key, reason);
}

// Required and optional arguments differ in two cases, absence and null. On success a required
// lookup never gives nullptr, which is why read_argument may dereference the result without a
// test.
core::Result<const json::JsonValue*> argument_value(const Invocation& call, std::string_view key,
                                                    bool required) {
  const auto* value = std::get_if<json::JsonValue>(&call.arguments);
  if (value == nullptr)
    return core::fail(invalid_args(call, key, bytes_payload_message(call, key)));
  const json::JsonValue* found = nullptr;
  // Arguments that are JSON but not an object, such as an array, leave this null and are treated
  // as if the key were absent.
  if (const json::JsonObject* object = value->as_object()) found = object->find(key);
  if (found == nullptr && required) {
    return core::fail(invalid_args(
        call, key,
        "command " + std::string(call.name) + " missing required key " + std::string(key)));
  }
  // A null under a required key is passed on, so the reader judges it by its own rules; for a path
  // that is the "invalid type" message.
  if (found != nullptr && found->is_null() && !required) return nullptr;
  return found;
}

core::Result<std::string> path_argument(const Invocation& call, std::string_view key) {
  auto path = read_argument<std::string>(call, key, read_path);
  // The reach check runs only on a path that was read, and it gets the command name along with the
  // path. Its error is passed on as it stands, without the "invalid args" wrapping.
  if (path) {
    if (auto reach = check_path_reach(call.name, *path); !reach) return core::fail(reach.error());
  }
  return path;
}

core::Result<std::optional<std::string>> optional_path_argument(const Invocation& call,
                                                                std::string_view key) {
  auto path = read_optional_argument<std::string>(call, key, read_path);
  // The first test is for a successful read, the second for a value being there; an absent or null
  // path skips the reach check and comes back as none.
  if (path && *path) {
    if (auto reach = check_path_reach(call.name, **path); !reach) return core::fail(reach.error());
  }
  return path;
}

core::Result<std::string> text_argument(const Invocation& call, std::string_view key) {
  return read_argument<std::string>(call, key, format::read_string);
}

core::Result<std::optional<std::string>> optional_text_argument(const Invocation& call,
                                                                std::string_view key) {
  return read_optional_argument<std::string>(call, key, format::read_string);
}

core::Result<bool> bool_argument(const Invocation& call, std::string_view key) {
  return read_argument<bool>(call, key, format::read_bool);
}

core::Result<core::Uuid> uuid_argument(const Invocation& call, std::string_view key) {
  return read_argument<core::Uuid>(call, key, format::read_uuid);
}

core::Result<std::uint32_t> u32_argument(const Invocation& call, std::string_view key) {
  return read_argument<std::uint32_t>(call, key, format::read_u32);
}

core::Result<std::uint64_t> u64_argument(const Invocation& call, std::string_view key) {
  return read_argument<std::uint64_t>(call, key, format::read_u64);
}

// Reads the document straight from the already parsed argument value, so a failure inside it is
// reported under this one key.
core::Result<core::BrevaneDocument> document_argument(const Invocation& call,
                                                      std::string_view key) {
  return read_argument<core::BrevaneDocument>(call, key, format::document_from_value);
}

}  // namespace brevane::host
