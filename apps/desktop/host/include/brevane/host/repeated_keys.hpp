#pragma once
/// Refusing command arguments that give one key twice.
///
/// The JSON engine keeps the last value of a repeated key (the file formats
/// rely on it), so a request whose two copies of a key disagree would be
/// read as only one of them. The page writes its arguments with
/// JSON.stringify, which never repeats a key, so the bridge refuses any such
/// text before it is parsed. Files are not judged by this.

#include <optional>
#include <string>
#include <string_view>

namespace brevane::host {

/// The refusal of a command's argument text when an object in it, at any
/// depth, gives one key twice: the "invalid args" message of `command` for
/// the top-level argument the repeat lies in (the repeated key itself at the
/// top), with "duplicate field `{key}` at line L column C" as the reason.
/// None otherwise, also for a text that is no JSON: its parse then gives the
/// syntax message.
std::optional<std::string> repeated_key_refusal(std::string_view command, std::string_view text);

}  // namespace brevane::host
