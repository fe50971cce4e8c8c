#include "brevane/core/cues.hpp"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/stringpiece.h>

#include <cstdint>
#include <limits>

namespace brevane::core {
namespace {

constexpr char32_t replacement_character = 0xFFFD;

// Decodes the code point at `text[pos]` and moves `pos` past it. Stored texts
// are valid UTF-8; should one not be, each byte of a broken sequence counts as
// one U+FFFD so that lengths stay defined and nothing is read past the end.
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
    value = (value << 6) | (next & 0x3Fu);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    ++pos;
    return replacement_character;
  }
  pos += length;
  return value;
}

// Unicode White_Space.
bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

bool is_control(char32_t c) {
  return c <= 0x1F || (c >= 0x7F && c <= 0x9F);
}

std::size_t code_point_count(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) next_code_point(text, pos);
  return count;
}

std::string_view trim_end(std::string_view text) {
  std::size_t end = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    if (!is_white_space(next_code_point(text, pos))) end = pos;
  }
  return text.substr(0, end);
}

std::string_view trim(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t next = pos;
    if (!is_white_space(next_code_point(text, next))) break;
    pos = next;
  }
  return trim_end(text.substr(pos));
}

// Full upper-casing with the root locale, so that no language's special rules
// (Turkish dotted i and the like) depend on the machine's settings.
std::string upper_case(std::string_view text) {
  std::string out;
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    // Beyond what ICU takes in one call; far beyond any cue. Keep ASCII rules.
    out.assign(text);
    for (char& c : out) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
  }
  out.reserve(text.size());
  icu::StringByteSink<std::string> sink(&out);
  UErrorCode status = U_ZERO_ERROR;
  icu::CaseMap::utf8ToUpper("", 0,
                            icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())),
                            sink, nullptr, status);
  if (U_FAILURE(status)) out.assign(text);
  return out;
}

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

bool is_speech_part(ElementType type) {
  return type == ElementType::dialogue || type == ElementType::parenthetical ||
         type == ElementType::lyrics;
}

}  // namespace

std::string character_cue_text(const ScreenplayElement& cue) {
  std::string text(trim(cue.text));
  for (const std::string& extension : cue.character_extensions) {
    if (!text.empty()) text.push_back(' ');
    text.push_back('(');
    text.append(extension);
    text.push_back(')');
  }
  return text;
}

std::string element_display_text(const ScreenplayElement& element) {
  if (element.type == ElementType::character) return character_cue_text(element);
  return element.text;
}

std::size_t display_text_length(const ScreenplayElement& element) {
  if (element.type == ElementType::character) return code_point_count(character_cue_text(element));
  return code_point_count(element.text);
}

bool is_valid_cue_extension(std::string_view text) {
  if (text.empty() || trim(text).size() != text.size()) return false;
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = next_code_point(text, pos);
    if (c == U'(' || c == U')' || is_control(c)) return false;
    if (++count > max_extension_length) return false;
  }
  return true;
}

SplitCue split_cue_extensions(std::string_view text) {
  std::string_view rest = text;
  std::vector<std::string> extensions;
  while (true) {
    rest = trim_end(rest);
    if (rest.empty() || rest.back() != ')') break;
    const std::size_t close = rest.size() - 1;
    const std::size_t open = close == 0 ? std::string_view::npos : rest.rfind('(', close - 1);
    if (open == std::string_view::npos) break;
    const std::string_view candidate = rest.substr(open + 1, close - open - 1);
    if (candidate.find(')') != std::string_view::npos || !is_valid_cue_extension(candidate)) break;
    extensions.emplace_back(candidate);
    rest = rest.substr(0, open);
  }
  if (extensions.empty()) return {std::string(text), {}};
  // Taken from the end, so they were collected in reverse.
  return {std::string(trim_end(rest)), {extensions.rbegin(), extensions.rend()}};
}

std::string normalize_name(std::string_view text) {
  std::string joined;
  bool pending_blank = false;
  std::size_t depth = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    const char32_t c = next_code_point(text, pos);
    if (c == U'(') {
      ++depth;
    } else if (c == U')') {
      if (depth > 0) --depth;
    } else if (c == U'^' || depth > 0) {
      // Dropped.
    } else if (is_white_space(c)) {
      pending_blank = !joined.empty();
    } else {
      if (pending_blank) joined.push_back(' ');
      pending_blank = false;
      joined.append(text.substr(start, pos - start));
    }
  }
  return upper_case(joined);
}

std::string cue_with_contd(std::string_view cue_text) {
  std::string text = upper_case(trim(cue_text));
  if (text.ends_with(contd_marker)) return text;
  if (text.empty()) return std::string(contd_marker);
  text.push_back(' ');
  text.append(contd_marker);
  return text;
}

bool cue_carries_contd(const ScreenplayElement& cue) {
  for (const std::string& extension : cue.character_extensions) {
    if (equals_ignoring_ascii_case(trim(extension), contd_text)) return true;
  }
  return upper_case(cue.text).find(contd_marker) != std::string::npos;
}

std::vector<bool> returning_speakers(std::span<const ScreenplayElement> elements) {
  std::vector<bool> flags(elements.size(), false);
  std::optional<std::string> last_key;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const ScreenplayElement& element = elements[i];
    if (element.type == ElementType::scene_heading || is_act_boundary(element.type)) {
      last_key.reset();
      continue;
    }
    if (element.type != ElementType::character) continue;
    std::string key = normalize_name(character_cue_text(element));
    // A cue without a speaker (empty or only parentheses) neither returns nor
    // interrupts the one before it.
    if (key.empty()) continue;
    flags[i] = last_key == key && !cue_carries_contd(element);
    last_key = std::move(key);
  }
  return flags;
}

std::optional<std::size_t> speech_block_end(std::span<const ScreenplayElement> elements,
                                            std::size_t index) {
  if (index >= elements.size() || elements[index].type != ElementType::character) {
    return std::nullopt;
  }
  bool spoken = false;
  std::size_t end = index + 1;
  for (; end < elements.size() && is_speech_part(elements[end].type); ++end) {
    if (elements[end].type != ElementType::parenthetical) spoken = true;
  }
  if (!spoken) return std::nullopt;
  return end;
}

std::vector<DualSide> dual_dialogue_sides(std::span<const ScreenplayElement> elements) {
  std::vector<DualSide> sides(elements.size(), DualSide::none);
  std::size_t i = 0;
  while (i < elements.size()) {
    const std::optional<std::size_t> first_end = speech_block_end(elements, i);
    if (!first_end) {
      ++i;
      continue;
    }
    const std::size_t j = *first_end;
    const std::optional<std::size_t> second_end = j < elements.size() && elements[j].dual_dialogue
                                                      ? speech_block_end(elements, j)
                                                      : std::nullopt;
    if (!second_end) {
      i = j;
      continue;
    }
    for (std::size_t k = i; k < j; ++k) sides[k] = DualSide::first;
    for (std::size_t k = j; k < *second_end; ++k) sides[k] = DualSide::second;
    i = *second_end;
  }
  return sides;
}

}  // namespace brevane::core
