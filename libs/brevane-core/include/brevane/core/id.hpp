#pragma once
/// `Id`: the 128-bit identity of a record of the screenplay model.
///
/// The model keeps ids as plain bytes so that core needs no text form; the
/// format library reads and writes them as UUID texts and converts to and
/// from this record.

#include <array>
#include <compare>
#include <cstdint>

namespace brevane::core {

/// An identifier as its 16 bytes in text order (the first byte holds the
/// first two hex digits of its UUID text).
struct Id {
  std::array<std::uint8_t, 16> bytes{};

  friend bool operator==(const Id&, const Id&) = default;
  friend auto operator<=>(const Id&, const Id&) = default;
};

}  // namespace brevane::core
