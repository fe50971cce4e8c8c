#pragma once
// The order in which the characters of one drawn line appear: grapheme
// clusters, the runs of the Unicode bidirectional algorithm (ICU's ubidi)
// in visual order, and the characters that draw nothing of their own.

#include <cstddef>
#include <string_view>
#include <vector>

namespace brevane::pdf {

/// A stretch of the line's code points [start, end), drawn left to right or
/// right to left.
struct DirectionalRun {
  std::size_t start = 0;
  std::size_t end = 0;
  bool right_to_left = false;
};

/// True for a default-ignorable code point (ZWNJ, ZWJ, variation
/// selectors, bidi controls and other format characters): it steers
/// shaping but draws no glyph.
bool is_default_ignorable(char32_t c);

/// True when `text` holds a right-to-left letter or a bidi control, so its
/// runs need reordering.
bool needs_reordering(std::u32string_view text);

/// The runs of `text` in visual order, left to right. The paragraph level
/// comes from the line's first strong character (left to right when it has
/// none). Text ICU cannot take gives one left-to-right run.
std::vector<DirectionalRun> visual_runs(std::u32string_view text);

/// The code point index where each grapheme cluster of `text` starts, in
/// order, followed by `text.size()`.
std::vector<std::size_t> grapheme_bounds(std::u32string_view text);

}  // namespace brevane::pdf
