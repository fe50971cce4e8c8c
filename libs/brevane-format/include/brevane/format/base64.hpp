#pragma once
/// Standard Base64 (RFC 4648, the alphabet with "+" and "/", "=" padding),
/// the form a stored picture's bytes keep from reading to writing. Only the
/// strict form is read: no line breaks, blanks or other characters, and the
/// bits left over by the padding all zero, so one byte string has one text.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace brevane::format {

/// True when `text` is not empty and is canonical standard Base64: a length
/// that is a multiple of four, "=" only as the one or two padding characters
/// at the end, and the bits left over by the padding all zero. Blanks and
/// line breaks fail.
bool is_canonical_base64(std::string_view text);

/// The bytes of `text` when it is empty or canonical standard Base64 (as
/// `is_canonical_base64`); none otherwise.
std::optional<std::vector<std::uint8_t>> decode_base64(std::string_view text);

}  // namespace brevane::format
