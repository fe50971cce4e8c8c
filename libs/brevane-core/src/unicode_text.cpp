/*
 * Reads, measures, trims, cases and writes UTF-8 text. Counting, offsets and trimming all step
 * through `next_code_point`, so they agree on where characters begin, even in broken text. Each
 * call moves the position by at least one byte, which is what ends their loops. Casing takes a
 * short way for ASCII and leaves other text to ICU.
 */
#include "brevane/core/unicode_text.hpp"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/stringpiece.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace brevane::core {

namespace {

constexpr char32_t replacement_character = 0xFFFD;

enum class CaseMapping { upper, lower };

// Bytes of multi-byte characters lie outside both letter ranges and come back unchanged, so UTF-8
// text stays intact.
char map_ascii_case(char c, CaseMapping mapping) {
  if (mapping == CaseMapping::upper) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool is_ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// ICU maps with the root locale, so that no language's special rules (the
// Turkish dotted i and the like) depend on the machine's settings.
std::string map_case(std::string_view text, CaseMapping mapping) {
  std::string out;
  // ASCII text maps by the ASCII rules, which are the root locale's for it
  // (names and cues are cased often, and mostly ASCII). Text beyond what ICU
  // takes in one call, far beyond any model text, keeps at least those.
  if (is_ascii(text) ||
      text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    out.assign(text);
    for (char& c : out) c = map_ascii_case(c, mapping);
    return out;
  }
  out.reserve(text.size());
  icu::StringByteSink<std::string> sink(&out);
  UErrorCode status = U_ZERO_ERROR;
  // ICU takes a signed 32-bit length, which the size test above guarantees will fit.
  const icu::StringPiece piece(text.data(), static_cast<std::int32_t>(text.size()));
  if (mapping == CaseMapping::upper) {
    icu::CaseMap::utf8ToUpper("", 0, piece, sink, nullptr, status);
  } else {
    icu::CaseMap::utf8ToLower("", 0, piece, sink, nullptr, status);
  }
  // On failure the text comes back as it was, and anything already written to `out` is dropped.
  if (U_FAILURE(status)) return std::string(text);
  return out;
}

}  // namespace

// `pos` must be inside the text. Every failure uses up one byte only, so a valid character after a
// broken one is not swallowed: the bytes E2 82 41 read as two replacement characters and then "A".
char32_t next_code_point(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  std::size_t length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  // C0 and C1 could only begin overlong forms, and leads above F4 only values beyond 0x10FFFF, so
  // they go to the last branch along with stray continuation bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1Fu, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0Fu, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07u, minimum = 0x10000;
  } else {
    ++pos;
    return replacement_character;
  }
  if (text.size() - pos < length) {
    ++pos;
    return replacement_character;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const std::uint8_t next = byte(pos + i);
    if ((next & 0xC0u) != 0x80u) {
      ++pos;
      return replacement_character;
    }
    // Each further byte adds six bits: E2 80 94 builds 0x2, 0x80 and then 0x2014.
    value = (value << 6) | (next & 0x3Fu);
  }
  // `minimum` turns away overlong forms, such as E0 80 80 for zero. ED A0 80 decodes to 0xD800, a
  // surrogate, which UTF-8 does not allow.
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++pos;
    return replacement_character;
  }
  pos += length;
  return value;
}

std::size_t code_point_count(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) next_code_point(text, pos);
  return count;
}

std::size_t code_point_offset(std::string_view text, std::size_t index) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < index; ++i) {
    // An index equal to the number of characters gives the text's size; only a larger one gives
    // npos. For "ab", 2 gives 2 and 3 gives npos.
    if (pos >= text.size()) return std::string_view::npos;
    next_code_point(text, pos);
  }
  return pos;
}

bool is_white_space(char32_t c) {
  // The zero width space U+200B is not in the set, so trimming leaves it in place.
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

bool is_control_character(char32_t c) {
  return c <= 0x1F || (c >= 0x7F && c <= 0x9F);
}

bool is_letter_or_digit(char32_t c) {
  const auto mask = U_GET_GC_MASK(static_cast<UChar32>(c));
  // Every number category counts, Roman numeral characters included, but combining marks do not.
  return (mask & (U_GC_L_MASK | U_GC_N_MASK)) != 0;
}

// The result is a view into the caller's text and must not outlive it.
std::string_view trim_white_space(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t next = start;
    if (!is_white_space(next_code_point(text, next))) break;
    start = next;
  }
  return trim_white_space_end(text.substr(start));
}

std::string_view trim_white_space_end(std::string_view text) {
  // A last byte in ASCII is a character of its own, whatever comes before.
  if (!text.empty() && static_cast<unsigned char>(text.back()) < 0x80 &&
      !is_white_space(static_cast<unsigned char>(text.back()))) {
    return text;
  }
  // Decoded from the front: a UTF-8 sequence cannot be read backwards without
  // deciding again where a broken one starts.
  std::size_t end = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    // `end` stays just after the last character that is not white space, so text of nothing but
    // white space gives an empty view.
    if (!is_white_space(next_code_point(text, pos))) end = pos;
  }
  return text.substr(0, end);
}

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
  // Passing both ends makes texts of different lengths unequal. Letters beyond ASCII must match
  // byte for byte.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return map_ascii_case(x, CaseMapping::lower) == map_ascii_case(y, CaseMapping::lower);
  });
}

std::string upper_case(std::string_view text) {
  return map_case(text, CaseMapping::upper);
}

std::string lower_case(std::string_view text) {
  return map_case(text, CaseMapping::lower);
}

void append_utf8(std::string& out, char32_t c) {
  // The value is not checked, so surrogates and anything above 0x10FFFF are for the caller to keep
  // out. U+2014 takes the three-byte branch and gives E2 80 94.
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace brevane::core
