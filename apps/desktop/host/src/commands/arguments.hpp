#pragma once
/// Reading a command's arguments: each argument is looked up by its key in
/// the argument object and read by the field rules of the JSON reader; every
/// failure comes back as the full message the page receives,
/// "invalid args `{key}` for command `{name}`: {reason}".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "brevane/core/document.hpp"
#include "brevane/core/result.hpp"
#include "brevane/core/uuid.hpp"
#include "brevane/host/dispatch.hpp"
#include "brevane/json/json_value.hpp"

namespace brevane::host {

/// One command call as a body sees it.
struct Invocation {
  std::string_view name;
  const Arguments& arguments;
};

/// The value under `key`; nullptr when an optional argument is absent or
/// null. Fails for a byte payload and for an absent required key.
core::Result<const json::JsonValue*> argument_value(const Invocation& call, std::string_view key,
                                                    bool required);

/// Wraps a reader's message as the argument failure the page receives.
std::string invalid_args(const Invocation& call, std::string_view key, const std::string& reason);

/// A required argument read by `read` (a JSON value → `core::Result<T>`).
template <class T, class Read>
core::Result<T> read_argument(const Invocation& call, std::string_view key, Read read) {
  auto value = argument_value(call, key, true);
  if (!value) return core::fail(std::move(value).error());
  core::Result<T> read_value = read(**value);
  if (!read_value) return core::fail(invalid_args(call, key, read_value.error()));
  return read_value;
}

/// An optional argument: none when absent or null.
template <class T, class Read>
core::Result<std::optional<T>> read_optional_argument(const Invocation& call, std::string_view key,
                                                      Read read) {
  auto value = argument_value(call, key, false);
  if (!value) return core::fail(std::move(value).error());
  if (*value == nullptr) return std::optional<T>{};
  core::Result<T> read_value = read(**value);
  if (!read_value) return core::fail(invalid_args(call, key, read_value.error()));
  return std::optional<T>(std::move(read_value).value());
}

/// Why a path holding a NUL character is refused.
inline constexpr std::string_view nul_in_path_message = "path contains a NUL character";

/// A file-system path, taken as it is ("path string" in messages); a path
/// holding a NUL is refused with `nul_in_path_message`, and one outside the
/// bridge's reach (brevane/host/path_reach.hpp) with its message.
core::Result<std::string> path_argument(const Invocation& call, std::string_view key);
/// An optional path.
core::Result<std::optional<std::string>> optional_path_argument(const Invocation& call,
                                                                std::string_view key);
/// A text.
core::Result<std::string> text_argument(const Invocation& call, std::string_view key);
/// An optional text.
core::Result<std::optional<std::string>> optional_text_argument(const Invocation& call,
                                                                std::string_view key);
/// true or false.
core::Result<bool> bool_argument(const Invocation& call, std::string_view key);
/// A UUID in any of its text forms.
core::Result<core::Uuid> uuid_argument(const Invocation& call, std::string_view key);
/// An integer from 0 to 4294967295.
core::Result<std::uint32_t> u32_argument(const Invocation& call, std::string_view key);
/// A non-negative integer.
core::Result<std::uint64_t> u64_argument(const Invocation& call, std::string_view key);

/// A whole document ("struct BrevaneDocument"), read by the same rules as
/// the screenplay file; its marker, version and rules are not judged here.
core::Result<core::BrevaneDocument> document_argument(const Invocation& call, std::string_view key);

}  // namespace brevane::host
