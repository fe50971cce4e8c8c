#pragma once
// The working state of one pagination and the operations that move it
// forward: opening pages (with CONTINUED lines and labels), page locks,
// placing lines and the gaps between elements. Internal to the paginator:
// paginate.cpp walks the elements, split_speech.cpp places speeches.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "brevane/core/element.hpp"
#include "brevane/core/element_type.hpp"
#include "brevane/core/settings.hpp"
#include "brevane/pagination/line_layout.hpp"
#include "brevane/pagination/page_geometry.hpp"
#include "brevane/pagination/paginate.hpp"

namespace brevane::pagination::detail {

/// Fewest lines of a broken element on either side of a page break.
inline constexpr std::size_t min_lines_each_side = 2;

struct PaginationState {
  /// The elements after locks at element ends were carried on.
  const std::vector<core::ScreenplayElement>& elements;
  std::vector<bool> returning;
  ElementLayouts layouts;
  LineLayoutContext line_context;
  /// The lines of the ordinary element being placed; kept to reuse its room.
  std::vector<LaidOutLine> element_lines;
  /// The lines of the speech being placed, and the rows they take up to each
  /// line; kept for the same reason.
  std::vector<LaidOutLine> speech_lines;
  std::vector<std::uint64_t> speech_rows;

  std::uint32_t rows_per_page = 1;
  std::uint32_t usable = 1;
  PaperSize paper;

  std::vector<std::vector<PageLine>> pages;
  std::vector<std::string> labels;

  std::string first_lock_label;
  /// Labels known to be in use at the last locked page.
  std::set<std::string, std::less<>> used_snapshot;
  /// Labels put in use since then, in order. Together with the snapshot this
  /// is the list of used labels; keeping the recent ones apart makes a new
  /// snapshot an insertion of a few labels instead of a copy of all.
  std::vector<std::string> used_recent;
  std::optional<std::string> last_lock_label;

  std::uint32_t row = 0;
  std::uint32_t pending_space_after = 0;
  bool in_scene = false;
  std::size_t scene_element = 0;
  std::uint32_t scene_continuations = 0;
  std::uint64_t lock_counter = 1;
  bool last_was_locked = false;

  bool split_speeches = true;
  bool split_scenes = false;
  bool whole_sentences = true;
  bool has_page_locks = false;
  std::optional<core::ElementType> prev_type;

  explicit PaginationState(const std::vector<core::ScreenplayElement>& list) : elements(list) {}

  const ElementLayout& layout(core::ElementType type) const { return layout_of(layouts, type); }
};

/// The current page holds a line other than "CONTINUED:" heads.
bool page_has_content(const PaginationState& state);

/// A page break inside an element of `type` continues the open scene: a scene
/// is open and the type neither opens nor closes one.
bool continues(const PaginationState& state, core::ElementType type);

/// Ends the current page (with "(CONTINUED)" when `continues` and scenes are
/// split) and opens the next one (with its "CONTINUED:" head and label). A
/// page without content is kept: the row goes back to its first free row.
void start_new_page(PaginationState& state, bool continues);

/// Honours the page locks whose `labels` fall on the next line to place: a
/// locked page begins there, and the labels of locked pages that vanished are
/// folded into their neighbours.
void apply_page_locks(PaginationState& state, std::vector<std::string> labels, bool continues);

/// Puts `line` on the current page at the current row and moves one row down;
/// a scene heading's first line opens its scene, an act boundary closes it.
void place_line(PaginationState& state, LaidOutLine&& line);

/// Appends a line the paginator makes itself ("(CONTINUED)", "CONTINUED:").
void push_generated_line(PaginationState& state, std::string text, float x, std::uint32_t row,
                         std::size_t element, PageLineKind kind);

/// Blank rows between two elements of one speech or dual side.
std::uint32_t gap_between(const PaginationState& state, core::ElementType previous,
                          core::ElementType type);

/// Blank rows before an element of `type` that follows the previous element.
std::uint32_t gap_before(const PaginationState& state, core::ElementType type);

/// The type's format opens a new page here.
bool forces_new_page(const PaginationState& state, core::ElementType type);

/// The lines of the repeated cue "NAME (CONT'D)" for the speech whose cue is
/// element `start`.
std::vector<LaidOutLine> continued_cue_lines(PaginationState& state, std::size_t start);

/// Places the lines of a speech, breaking it across pages with "(MORE)" and
/// the repeated cue where it does not fit; `start` is the cue's index.
/// `lines` is used up.
void place_speech(PaginationState& state, std::vector<LaidOutLine>&& lines, std::size_t start);

}  // namespace brevane::pagination::detail
