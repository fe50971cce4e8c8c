/*
 * Builds, splits and compares character cues, and works out from the element order who speaks
 * again and which speeches stand side by side. `character_cue_text` joins name and extensions for
 * display, `split_cue_extensions` takes them apart, and `normalize_name` reduces a cue to the key
 * by which speakers are compared. `speech_block_end` gives dual dialogue its block limits.
 */
#include "brevane/core/cues.hpp"

#include "brevane/core/unicode_text.hpp"

namespace brevane::core {
namespace {

bool is_speech_part(ElementType type) {
  return type == ElementType::dialogue || type == ElementType::parenthetical ||
         type == ElementType::lyrics;
}

}  // namespace

// Blanks go only between parts, so a cue without a name starts directly with its first
// parenthesis.
std::string character_cue_text(const ScreenplayElement& cue) {
  std::string text(trim_white_space(cue.text));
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

// Parentheses are barred because `split_cue_extensions` relies on them as delimiters.
bool is_valid_cue_extension(std::string_view text) {
  if (text.empty() || trim_white_space(text).size() != text.size()) return false;
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = next_code_point(text, pos);
    if (c == U'(' || c == U')' || is_control_character(c)) return false;
    if (++count > max_extension_length) return false;
  }
  return true;
}

// Peels valid groups off the end until one fails: "ANNA (A) (B)" gives "ANNA" with A and B. In
// "ANNA (A(B))" the last group reads as "B)", so nothing is split.
SplitCue split_cue_extensions(std::string_view text) {
  std::string_view rest = text;
  std::vector<std::string> extensions;
  while (true) {
    rest = trim_white_space_end(rest);
    if (rest.empty() || rest.back() != ')') break;
    const std::size_t close = rest.size() - 1;
    // When only ")" is left, `close - 1` would wrap round, hence the separate case.
    const std::size_t open = close == 0 ? std::string_view::npos : rest.rfind('(', close - 1);
    if (open == std::string_view::npos) break;
    const std::string_view candidate = rest.substr(open + 1, close - open - 1);
    if (candidate.find(')') != std::string_view::npos || !is_valid_cue_extension(candidate)) break;
    extensions.emplace_back(candidate);
    rest = rest.substr(0, open);
  }
  // Without extensions the text comes back untouched, trailing blanks included.
  if (extensions.empty()) return {std::string(text), {}};
  // Taken from the end, so they were collected in reverse.
  return {std::string(trim_white_space_end(rest)), {extensions.rbegin(), extensions.rend()}};
}

// Drops parenthesized parts and "^", and folds inner White_Space to one blank: " Anna  Lee (V.O.)
// ^" becomes "ANNA LEE". An unclosed "(" drops everything after it.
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
      // A stray ")" is dropped without taking the depth below zero, where the unsigned value would
      // wrap.
      if (depth > 0) --depth;
    } else if (c == U'^' || depth > 0) {
      // Dropped.
    } else if (is_white_space(c)) {
      // The blank is only noted here and written before the next kept character, so none appears
      // at either end.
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
  std::string text = upper_case(trim_white_space(cue_text));
  if (text.ends_with(contd_marker)) return text;
  if (text.empty()) return std::string(contd_marker);
  text.push_back(' ');
  text.append(contd_marker);
  return text;
}

// Looks at the extensions first, then for the marker typed anywhere in the cue text itself.
bool cue_carries_contd(const ScreenplayElement& cue) {
  for (const std::string& extension : cue.character_extensions) {
    if (equals_ignoring_ascii_case(trim_white_space(extension), contd_text)) return true;
  }
  return upper_case(cue.text).find(contd_marker) != std::string::npos;
}

// Flags a cue whose speaker also had the previous cue, unless it already carries the marker.
// Action between the two doesn't matter, but a scene heading or act boundary starts afresh.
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
    // Updated even for unflagged cues, so a cue carrying the marker still counts as the previous
    // speaker.
    last_key = std::move(key);
  }
  return flags;
}

// Returns the index just past the speech. A cue at 4, a parenthetical at 5, dialogue at 6 and
// action at 7 give 7; a cue followed only by parentheticals gives none.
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
      // The element at `j` is tried again as a possible first side.
      i = j;
      continue;
    }
    for (std::size_t k = i; k < j; ++k) sides[k] = DualSide::first;
    for (std::size_t k = j; k < *second_end; ++k) sides[k] = DualSide::second;
    // Continues past the pair, so a third flagged cue can't join the second; four such blocks in a
    // row form two pairs.
    i = *second_end;
  }
  return sides;
}

}  // namespace brevane::core
