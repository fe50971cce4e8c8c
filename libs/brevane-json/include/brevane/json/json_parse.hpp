#pragma once
/// `parse_json`: JSON text to a `JsonValue`, with exact syntax-error messages.
///
/// The parser accepts exactly one RFC 8259 value surrounded by optional
/// space, tab, line feed and carriage return. Its failure messages name the
/// fault and its place, "expected value at line 1 column 1", so they can be
/// shown to the user as they are.

#include <cstddef>
#include <string_view>

#include "brevane/core/result.hpp"
#include "brevane/json/json_value.hpp"

namespace brevane::json {

/// Deepest nesting of arrays and objects accepted; one more level fails with
/// "recursion limit exceeded".
inline constexpr std::size_t json_max_depth = 127;

/// Parses `text` (UTF-8) into a tree.
///
/// Whole numbers that fit stay integers (unsigned 0..2^64-1, negative
/// -2^63..-1); everything else, "-0" included, is a double, and a number too
/// large for a double fails with "number out of range". Object keys are kept
/// once each, the last value of a repeated key winning, in ascending byte
/// order. Strings must be valid UTF-8. Nesting is bounded by
/// `json_max_depth` and parsing uses no recursion, so any input is safe.
///
/// A failure is one message: the fault's text, then " at line L column C",
/// where C counts the bytes of line L up to and including the byte at which
/// parsing stopped (0 when the text ended).
core::Result<JsonValue> parse_json(std::string_view text);

}  // namespace brevane::json
