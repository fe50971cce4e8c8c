#pragma once
/// Element line layout: one element, or a stretch of its characters, turned
/// into the lines it prints as.
///
/// The layout takes the element's display text, prints a returning speaker's
/// cue with "(CONT'D)", upper-cases the text when the type's format says so
/// (the sharp s becomes SS), breaks it where locked pages begin, wraps it word
/// by word to the type's width, and gives every line its styles, revision
/// passes, page-lock labels, sentence starts, gap and x. Highlights travel
/// apart from the other styles, as runs (`highlights.hpp`).
///
/// Positions (`offset`, `inner_sentences`, the start and end arguments) count
/// characters of the laid-out text: the display text after upper-casing,
/// with the CONT'D suffix of a returning cue. For an element that is neither
/// upper-cased nor a returning cue they are the code-point offsets of its
/// text ranges.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "brevane/core/character_styles.hpp"
#include "brevane/core/cues.hpp"
#include "brevane/core/element.hpp"
#include "brevane/core/element_type.hpp"
#include "brevane/pagination/highlights.hpp"
#include "brevane/pagination/page_geometry.hpp"
#include "brevane/pagination/text_measure.hpp"

namespace brevane::pagination {

/// Where a laid-out line comes from.
enum class LaidOutLineKind : std::uint8_t {
  text = 0,           ///< a line of the element's text
  more = 1,           ///< "(MORE)" under a speech broken at a page foot
  continued_cue = 2,  ///< the repeated cue heading the page that continues a speech
};

/// One line of one element.
struct LaidOutLine {
  std::string text;
  /// The style of each character of `text`, highlights left out. Empty when
  /// the element has no style runs but highlights (and for generated lines).
  std::vector<core::CharacterStyle> styles;
  /// The highlighted runs of `text`, ascending, indexes into the layout
  /// context's `highlights`.
  std::vector<HighlightRun> highlights;
  /// Revision pass ids carried by the line's characters, ascending, once each.
  std::vector<std::uint32_t> revisions;
  /// Labels of the element's page locks that fall on this line.
  std::vector<std::string> locks;
  /// Positions strictly inside the line at which a sentence starts.
  std::vector<std::size_t> inner_sentences;
  /// Index of the element in the script.
  std::size_t element = 0;
  /// Number of the line within its element (0 for the first).
  std::size_t line = 0;
  /// Blank rows before the line.
  std::uint32_t gap = 0;
  /// Position at which the line starts.
  std::size_t offset = 0;
  /// Left edge of the text in points from the paper's left edge.
  float x = 0;
  /// A sentence starts at the line's first character.
  bool sentence_start = false;
  LaidOutLineKind kind = LaidOutLineKind::text;
  core::ElementType element_type = core::ElementType::action;
};

/// What the layout reads from the paginator: the type layouts and the
/// returning-speaker flag of every element. It also keeps working buffers,
/// so one context serves a whole pagination without reallocating.
struct LineLayoutContext {
  const ElementLayouts* layouts = nullptr;
  /// One flag per element; an element beyond the list counts as not returning.
  const std::vector<bool>* returning = nullptr;
  /// Highlight spans laid over the elements, or none; set with
  /// `use_highlight_overlay`.
  const HighlightOverlay* overlay = nullptr;
  /// The overlay's values as indexes into `highlights`.
  std::vector<std::uint32_t> overlay_ids;
  /// Every highlight value the laid-out lines name.
  HighlightTable highlights;

  // Working buffers of `append_element_lines`.
  std::vector<char32_t> chars;
  std::vector<std::uint32_t> sources;
  /// Per code point of the display text: 0, or 1 + its highlight's index.
  std::vector<std::uint32_t> highlight_of;
  std::vector<PositionRun> wrap_buffer;
  std::vector<std::size_t> breaks;
};

/// Lays `overlay` over the elements laid out with `context` from now on;
/// `overlay` must outlive that use.
void use_highlight_overlay(LineLayoutContext& context, const HighlightOverlay& overlay);

/// Appends to `out` the lines of `element` (index `index` in the script)
/// from position `start` up to `end` (the end of its text when none or
/// beyond it). The first line gets number `first_line` and gap `first_gap`,
/// later lines follow on with the type's blank rows. `side` lays the element
/// out in its dual-dialogue column; `none` for ordinary layout. Always
/// appends at least one line.
void append_element_lines(LineLayoutContext& context, std::size_t index,
                          const core::ScreenplayElement& element, std::size_t start,
                          std::optional<std::size_t> end, std::size_t first_line,
                          std::uint32_t first_gap, core::DualSide side,
                          std::vector<LaidOutLine>& out);

/// `append_element_lines` into a list of its own; never empty.
std::vector<LaidOutLine> element_lines(LineLayoutContext& context, std::size_t index,
                                       const core::ScreenplayElement& element, std::size_t start,
                                       std::optional<std::size_t> end, std::size_t first_line,
                                       std::uint32_t first_gap, core::DualSide side);

/// True when a sentence starts at `position` of `chars`: the character there
/// is not white space, the one before it is, and before that white space and
/// any closing marks (" ' ) ] ’ ”) stands ".", "!", "?" or "…". False at 0
/// and outside the text. Abbreviations are not recognised.
bool is_sentence_start(std::span<const char32_t> chars, std::size_t position);

}  // namespace brevane::pagination
