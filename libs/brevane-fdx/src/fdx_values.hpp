#pragma once
/// The small conversions between document values and their FDX spellings,
/// shared by import and export: colours, revision-set names with a date,
/// element kinds, and the number forms FDX attributes hold.
///
/// All are pure functions; a value that does not convert gives none, and the
/// caller decides what none means.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "brevane/core/element_type.hpp"

namespace brevane::fdx {

/// "#rrggbb" or "#RRRRGGGGBBBB" (the first two digits of each channel kept)
/// as a lower-case "#rrggbb"; none for anything else, blanks included.
std::optional<std::string> colour_from_fdx(std::string_view text);

/// A document colour "#rrggbb" (either case) as FDX's "#RRRRGGGGBBBB" with
/// each channel's digits doubled and upper-cased; none for anything else.
std::optional<std::string> fdx_colour(std::string_view text);

/// An FDX revision-set name split into its name and its date.
struct RevisionName {
  std::string name;
  /// "yyyy-mm-dd", from a trailing " (m/d/yy)" or " (m/d/yyyy)".
  std::optional<std::string> date;

  friend bool operator==(const RevisionName&, const RevisionName&) = default;
};

/// Separates a trailing date in parentheses from a trimmed revision-set
/// name; the placeholder "(mm/dd/yy)" is dropped as no date, and a date
/// that is not a real day leaves the whole trimmed name.
RevisionName split_revision_name(std::string_view text);

/// The element kind of an FDX Paragraph Type, compared exactly; never
/// centered, which FDX spells as a centred Action.
std::optional<core::ElementType> element_type_from_fdx(std::string_view text);

/// The FDX Paragraph Type of a kind ("Action" for centered).
std::string_view fdx_type_name(core::ElementType type);

/// An FDX flag attribute: on for exactly "Yes" or "True" (programs write
/// either pair), off for any other value and when the attribute is absent.
bool fdx_flag_on(std::optional<std::string_view> value);

/// An FDX number: trimmed, then decimal floating-point text with an optional
/// sign and exponent; none when it does not read or is not finite.
std::optional<double> read_fdx_number(std::string_view text);

/// An FDX whole number: trimmed, an optional "+" and ASCII digits only,
/// fitting in 32 bits; none otherwise.
std::optional<std::uint32_t> read_fdx_whole(std::string_view text);

/// `read_fdx_whole` without trimming.
std::optional<std::uint32_t> read_fdx_whole_exact(std::string_view text);

}  // namespace brevane::fdx
