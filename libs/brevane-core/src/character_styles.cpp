/*
 * Spreads style runs and revision marks over vectors with one entry per code point. Both kinds of
 * range are clipped by `covered` and then applied in list order, so where single values overlap
 * the later range wins.
 */
#include "brevane/core/character_styles.hpp"

#include <algorithm>

#include "brevane/core/cues.hpp"

namespace brevane::core {
namespace {

// The code points [from, end) a run covers within a text of `count` code
// points, with end <= count; empty when the run lies outside the text or is
// empty itself.
struct Covered {
  std::size_t from;
  std::size_t end;
};

// Clips before narrowing to `size_t`, so large stored offsets can't wrap. With a count of 5, the
// range 3 to 10 becomes [3, 5), and 7 to 10 becomes empty.
Covered covered(std::uint64_t from, std::uint64_t to, std::size_t count) {
  const std::uint64_t end = std::min<std::uint64_t>(to, count);
  if (from >= end) return {0, 0};
  return {static_cast<std::size_t>(from), static_cast<std::size_t>(end)};
}

}  // namespace

// Flags are only ever switched on, so overlapping bold and italic runs combine, while color and
// highlight hold the value of the last run covering the position.
std::vector<CharacterStyle> character_styles(std::span<const TextStyle> runs, std::size_t count) {
  std::vector<CharacterStyle> styles(count);
  for (const TextStyle& run : runs) {
    const Covered span = covered(run.from, run.to, count);
    for (std::size_t i = span.from; i < span.end; ++i) {
      CharacterStyle& style = styles[i];
      switch (run.style) {
        case TextStyleKind::bold:
          style.bold = true;
          break;
        case TextStyleKind::italic:
          style.italic = true;
          break;
        case TextStyleKind::underline:
          style.underline = true;
          break;
        case TextStyleKind::strikethrough:
          style.strikethrough = true;
          break;
        case TextStyleKind::color:
          style.color = run.value;
          break;
        case TextStyleKind::highlight:
          style.highlight = run.value;
          break;
      }
    }
  }
  return styles;
}

std::vector<CharacterStyle> element_character_styles(const ScreenplayElement& element) {
  // Uses the display length, so the positions of a character cue extend over its parenthesized
  // extensions.
  return character_styles(element.styles, display_text_length(element));
}

// Positions without a mark stay `nullopt`, which keeps them distinct from set number 0.
std::vector<std::optional<std::uint32_t>> character_revision_sets(
    std::span<const RevisionMark> marks, std::size_t count) {
  std::vector<std::optional<std::uint32_t>> sets(count);
  for (const RevisionMark& mark : marks) {
    const Covered span = covered(mark.from, mark.to, count);
    std::fill(sets.begin() + static_cast<std::ptrdiff_t>(span.from),
              sets.begin() + static_cast<std::ptrdiff_t>(span.end), mark.set);
  }
  return sets;
}

}  // namespace brevane::core
