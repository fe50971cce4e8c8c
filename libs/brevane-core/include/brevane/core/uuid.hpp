#pragma once
/// `Uuid`: a 128-bit identifier, its random version-4 generator, and its texts.
///
/// Every id of the document model (elements, notes, images, projects, ...) is
/// one of these. Only the 128-bit value is kept: `parse_uuid` accepts the
/// plain, hyphenated, braced and "urn:uuid:" forms, `format_uuid` always gives
/// the 36-character lower-case hyphenated form.

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "brevane/core/result.hpp"

namespace brevane::core {

/// A UUID as its 16 bytes in text order (the first byte holds the first two
/// hex digits).
struct Uuid {
  std::array<std::uint8_t, 16> bytes{};

  friend bool operator==(const Uuid&, const Uuid&) = default;
  friend auto operator<=>(const Uuid&, const Uuid&) = default;
};

/// A new random version-4 UUID from the system's random source (getrandom).
/// Aborts the process only if the system can supply no randomness at all.
Uuid new_uuid_v4();

/// The 36-character form: lower-case hex digits in groups 8-4-4-4-12 joined
/// by "-".
std::string format_uuid(const Uuid& uuid);

/// Appends `format_uuid(uuid)` to `out` without a temporary string.
void append_uuid(std::string& out, const Uuid& uuid);

/// Reads a UUID from 32 hex digits, the hyphenated 8-4-4-4-12 form, that form
/// in braces, or after "urn:uuid:" (prefix in any letter case); hex digits in
/// either case. Fails with the reason only ("invalid character: found `g` at
/// 3", "invalid length: found 31", ...); callers add their own prefix.
core::Result<Uuid> parse_uuid(std::string_view text);

}  // namespace brevane::core

/// Hashing by the 128-bit value, so ids can key unordered containers.
template <>
struct std::hash<brevane::core::Uuid> {
  std::size_t operator()(const brevane::core::Uuid& uuid) const noexcept {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a: ids are random already
    for (std::uint8_t b : uuid.bytes) h = (h ^ b) * 1099511628211ull;
    return static_cast<std::size_t>(h);
  }
};
