#pragma once
/// Character cues: how a cue prints (name and extensions), how a typed cue
/// splits into them, the name key that recognises a speaker again, returning
/// speakers with CONT'D, speeches and dual-dialogue pairs.
///
/// Texts are UTF-8. "White space" is Unicode White_Space; lengths count code
/// points; upper-casing is full Unicode upper-casing (the sharp s becomes SS)
/// without language-specific rules.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/element.hpp"

namespace brevane::core {

/// The longest valid extension, in code points.
inline constexpr std::size_t max_extension_length = 32;

/// The CONT'D extension as stored.
inline constexpr std::string_view contd_text = "CONT'D";

/// The CONT'D extension as printed after a cue.
inline constexpr std::string_view contd_marker = "(CONT'D)";

/// The standard extensions offered by cue auto-complete, in order. Any other
/// valid extension is allowed as well.
inline constexpr std::array<std::string_view, 11> standard_cue_extensions = {
    "V.O.",     "O.S.",      "O.C.",      "CONT'D", "PRE-LAP",  "ON PHONE",
    "FILTERED", "SUBTITLED", "ON SCREEN", "ON TV",  "ON RADIO",
};

/// The place of an element in dual dialogue (one byte: 0, 1, 2).
enum class DualSide : std::uint8_t {
  first = 0,   ///< an element of the left speech
  second = 1,  ///< an element of the right speech
  none = 2,
};

/// A typed cue split into the speaker's name and its extensions.
struct SplitCue {
  std::string name;
  std::vector<std::string> extensions;

  friend bool operator==(const SplitCue&, const SplitCue&) = default;
};

/// The cue as printed: the element's `text` trimmed, then for each extension
/// a blank (unless nothing precedes it) and the extension in parentheses,
/// exactly as stored. "MARA" with V.O. gives "MARA (V.O.)".
std::string character_cue_text(const ScreenplayElement& cue);

/// `character_cue_text` for a cue, the element's `text` unchanged otherwise.
/// Text ranges of every element count code points of this text.
std::string element_display_text(const ScreenplayElement& element);

/// The number of code points of `element_display_text(element)`.
std::size_t display_text_length(const ScreenplayElement& element);

/// True when `text` can be an extension: 1 to 32 code points, no white space
/// at either end, no parenthesis, no control character (U+0000..U+001F,
/// U+007F..U+009F).
bool is_valid_cue_extension(std::string_view text);

/// Splits a cue typed as one line: trailing "(...)" groups that are valid
/// extensions become the extensions, taken from the end and stopping at the
/// first group that is not one. Without any extension the name is the whole
/// text unchanged; otherwise it loses its trailing white space.
SplitCue split_cue_extensions(std::string_view text);

/// The key by which two cues name the same speaker: parenthesised parts and
/// "^" removed, white-space runs joined by one blank, trimmed, upper-cased.
/// "DR. (beat) WHO" gives "DR. WHO"; a cue that is only parentheses gives "".
std::string normalize_name(std::string_view text);

/// The cue a returning or continued speaker prints: the text trimmed and
/// upper-cased, with " (CONT'D)" appended unless it already ends with
/// "(CONT'D)"; an empty cue gives "(CONT'D)".
std::string cue_with_contd(std::string_view cue_text);

/// True when the cue already says CONT'D: an extension equal to "CONT'D"
/// after trimming (ASCII letters without regard to case), or "(CONT'D)" in
/// its upper-cased `text`.
bool cue_carries_contd(const ScreenplayElement& cue);

/// One flag per element: true for a cue whose speaker also spoke the last
/// cue with a non-empty key since the last scene heading or act boundary,
/// unless the cue already carries CONT'D.
std::vector<bool> returning_speakers(std::span<const ScreenplayElement> elements);

/// The index just after the speech that starts at `index`, or none. A speech
/// is a cue followed by dialogue, parenthetical and lyrics elements, at least
/// one of them dialogue or lyrics.
std::optional<std::size_t> speech_block_end(std::span<const ScreenplayElement> elements,
                                            std::size_t index);

/// One side per element: a speech followed directly by a speech whose cue is
/// flagged `dual_dialogue` forms a pair (first, second). Pairs are taken from
/// the start and never overlap; everything else is `none`.
std::vector<DualSide> dual_dialogue_sides(std::span<const ScreenplayElement> elements);

}  // namespace brevane::core
