/*
 * Converts single attribute values by testing their characters first, so a value that is only
 * partly well formed is refused instead of being read up to the bad part. Case changes and digit
 * tests work on plain ASCII ranges and do not depend on the locale. One table of type names,
 * indexed by element kind, serves both directions of the kind mapping. The functions share no
 * mutable state and can be called in any order.
 */
#include "fdx_values.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "brevane/core/dates.hpp"
#include "brevane/core/unicode_text.hpp"

namespace brevane::fdx {
namespace {

bool is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Leaves the first character unchecked, so callers test for "#" themselves. A lone "#" passes here
// and is turned away by their length checks.
bool all_hex_after_sign(std::string_view text) {
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (!is_hex_digit(text[i])) return false;
  }
  return true;
}

// The FDX Paragraph Type of each kind, by ordinal; centered has none of its
// own and is read back only through a paragraph's alignment.
constexpr std::array<std::string_view, core::element_type_count> fdx_type_names = {
    "Scene Heading", "Action", "Character",    "Dialogue",     "Parenthetical",
    "Transition",    "Shot",   "General",      "New Act",      "End of Act",
    "Lyrics",        "Action", "Script Title", "End of Script"};

}  // namespace

std::optional<std::string> colour_from_fdx(std::string_view text) {
  if (text.empty() || text[0] != '#' || !all_hex_after_sign(text)) return std::nullopt;
  std::string digits;
  if (text.size() == 7) {
    digits = text.substr(1);
  } else if (text.size() == 13) {
    // Channels start at 1, 5 and 9, so "#1A2B3C4D5E6F" keeps "1A", "3C" and "5E" and becomes
    // "#1a3c5e".
    for (std::size_t channel = 0; channel < 3; ++channel) digits += text.substr(1 + 4 * channel, 2);
  } else {
    return std::nullopt;
  }
  std::string out = "#";
  for (char c : digits) out += lower(c);
  return out;
}

std::optional<std::string> fdx_colour(std::string_view text) {
  if (text.size() != 7 || text[0] != '#' || !all_hex_after_sign(text)) return std::nullopt;
  std::string out = "#";
  for (std::size_t channel = 0; channel < 3; ++channel) {
    const char a = upper(text[1 + 2 * channel]);
    const char b = upper(text[2 + 2 * channel]);
    // "#1a2B3c" becomes "#1A1A2B2B3C3C"; colour_from_fdx takes the first pair of each channel and
    // so gets the same colour back.
    out += {a, b, a, b};
  }
  return out;
}

RevisionName split_revision_name(std::string_view text) {
  const std::string_view t = core::trim_white_space(text);
  const RevisionName whole{std::string(t), std::nullopt};
  // The last " (" is used, so a name with brackets of its own keeps them: "Blue (2nd) (3/4/24)"
  // gives "Blue (2nd)".
  const std::size_t p = t.rfind(" (");
  if (t.empty() || p == std::string_view::npos || t.back() != ')') return whole;
  const std::string_view inner = t.substr(p + 2, t.size() - 1 - (p + 2));
  if (inner == "mm/dd/yy") return {std::string(t.substr(0, p)), std::nullopt};
  std::vector<std::string_view> pieces;
  for (std::size_t from = 0;;) {
    const std::size_t slash = inner.find('/', from);
    // Without a further slash the count is huge, and substr cuts it to the end of the text, which
    // yields the last piece.
    pieces.push_back(inner.substr(from, slash - from));
    if (slash == std::string_view::npos) break;
    from = slash + 1;
  }
  if (pieces.size() != 3 || pieces[0].size() > 2 || pieces[1].size() > 2) return whole;
  std::string year;
  if (pieces[2].size() == 2) {
    // Two-digit years all fall in the 2000s: "99" is read as 2099.
    year = "20" + std::string(pieces[2]);
  } else if (pieces[2].size() == 4) {
    year = pieces[2];
  }
  const auto two_digits = [](std::string_view piece) {
    std::string trimmed(core::trim_white_space(piece));
    while (trimmed.size() < 2) trimmed.insert(trimmed.begin(), '0');
    return trimmed;
  };
  // The month comes first in FDX, so "3/4/24" becomes "2024-03-04". A year of any other length is
  // still empty here and is refused below.
  std::string date = year + "-" + two_digits(pieces[0]) + "-" + two_digits(pieces[1]);
  if (year.empty() || !core::parse_iso_date(date)) return whole;
  return {std::string(t.substr(0, p)), std::move(date)};
}

std::optional<core::ElementType> element_type_from_fdx(std::string_view text) {
  for (core::ElementType type : core::all_element_types) {
    // The table holds "Action" for centered too; without this test the kind found would depend on
    // the order of all_element_types.
    if (type != core::ElementType::centered &&
        fdx_type_names[core::element_type_index(type)] == text) {
      return type;
    }
  }
  return std::nullopt;
}

std::string_view fdx_type_name(core::ElementType type) {
  // The table must follow the kinds' order. A kind added without a name would still compile and
  // get an empty one.
  return fdx_type_names[core::element_type_index(type)];
}

bool fdx_flag_on(std::optional<std::string_view> value) {
  return value == "Yes" || value == "True";
}

std::optional<double> read_fdx_number(std::string_view text) {
  text = core::trim_white_space(text);
  if (!text.empty() && text[0] == '+') {
    text.remove_prefix(1);
    // from_chars takes no leading "+", hence the removal above, but it would then read "+-5" as
    // -5.
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  // from_chars would also read "inf" and "nan"; only digits, a point, a
  // sign and an exponent make a number here.
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) {
      return std::nullopt;
    }
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Text such as "1.5.2" passes the character test but stops the parse early, so the end is
  // checked as well.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<std::uint32_t> read_fdx_whole_exact(std::string_view text) {
  if (!text.empty() && text[0] == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    // Checked after each digit, so value never exceeds 32 bits before the next multiplication and
    // cannot overflow 64, however long the text is.
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  return static_cast<std::uint32_t>(value);
}

std::optional<std::uint32_t> read_fdx_whole(std::string_view text) {
  return read_fdx_whole_exact(core::trim_white_space(text));
}

}  // namespace brevane::fdx
