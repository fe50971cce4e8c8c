#pragma once
/// UTF-8 validation of whole files before they are parsed.
///
/// Overlong encodings, surrogate code points (U+D800 to U+DFFF) and values
/// above U+10FFFF are invalid. The description of the first bad sequence
/// names the byte index where the valid text ends and either the length of
/// the invalid sequence found there or that the input ends inside one.

#include <brevane/core/result.hpp>

#include <string>
#include <string_view>

namespace brevane::format {

/// Checks that `bytes` as a whole are valid UTF-8. Fails with the description
/// of the first bad sequence: "invalid utf-8 sequence of N bytes from index
/// I" or, when the input ends inside a sequence that was valid so far,
/// "incomplete utf-8 byte sequence from index I". The invalid sequence is
/// the longest start of a well-formed sequence found there (at least one
/// byte), so a stray lead or continuation byte is "of 1 bytes".
core::Result<void, std::string> validate_utf8(std::string_view bytes);

}  // namespace brevane::format
