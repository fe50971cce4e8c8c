// The paginator's walk over the elements: preparation, then for each element
// its own page break, a dual-dialogue pair, a speech, a picture or an
// ordinary element. Opening pages, page locks and line placement live in
// pagination_state.cpp; breaking speeches in split_speech.cpp.

#include "brevane/pagination/paginate.hpp"

#include <algorithm>
#include <utility>

#include "brevane/core/cues.hpp"
#include "brevane/core/page_labels.hpp"
#include "pagination_state.hpp"

namespace brevane::pagination {
namespace {

using core::DualSide;
using core::ElementType;
using detail::PaginationState;

// The labels are moved out and the line is left without locks, so a later search for lines with
// locks does not find it again.
std::vector<std::string> take_locks(LaidOutLine& line) {
  return std::exchange(line.locks, {});
}

// The gap at the top of a page: only a type whose format opens pages keeps
// its space before.
std::uint32_t top_of_page_gap(const PaginationState& state, ElementType type) {
  const ElementLayout& layout = state.layout(type);
  return layout.starts_new_page ? layout.space_before : 0;
}

// Places lines `from` up to but not including `to`, moving them out. The gap of the first is
// skipped, since the caller has already added it or the line opens a page.
void place_lines(PaginationState& state, std::vector<LaidOutLine>& lines, std::size_t from,
                 std::size_t to) {
  for (std::size_t j = from; j < to; ++j) {
    if (j > from) state.row += lines[j].gap;
    place_line(state, std::move(lines[j]));
  }
}

// Takes the open scene's heading off the foot of the page and puts it at the
// head of a new one, keeping its lines' spacing. Only for scripts without
// page locks, and only when something else stays on the page.
bool move_scene_heading(PaginationState& state) {
  if (state.has_page_locks || !state.in_scene) return false;
  std::vector<PageLine>& page = state.pages.back();
  std::size_t first = page.size();
  while (first > 0 && page[first - 1].kind == PageLineKind::text &&
         page[first - 1].element == state.scene_element) {
    --first;
  }
  if (first == page.size()) return false;
  const bool others =
      std::any_of(page.begin(), page.begin() + static_cast<std::ptrdiff_t>(first),
                  [](const PageLine& line) { return line.kind != PageLineKind::continued_head; });
  // A heading alone on its page would land on the same page again, and the loop in
  // `place_ordinary` could ask for the move without end.
  if (!others) return false;
  std::vector<PageLine> heading(std::make_move_iterator(page.begin() + first),
                                std::make_move_iterator(page.end()));
  page.erase(page.begin() + static_cast<std::ptrdiff_t>(first), page.end());
  // The heading's lines are erased first so the old page ends without them. No "(CONTINUED)" is
  // wanted, because the moved heading opens its own scene.
  detail::start_new_page(state, false);
  const std::uint32_t top = heading.front().row;
  for (PageLine& line : heading) {
    // Rows are shifted, not recounted: a heading on rows 50 and 52 lands on rows 0 and 2 of a page
    // starting at row 0.
    line.row = line.row - top + state.row;
    state.pages.back().push_back(std::move(line));
  }
  state.row = state.pages.back().back().row + 1;
  return true;
}

// Leaves what `gap_before` needs for the next element. It runs after the last line is placed,
// because opening a page clears the pending space.
void finish_element(PaginationState& state, ElementType type) {
  state.prev_type = type;
  state.pending_space_after = state.layout(type).space_after;
}

// Lays the element out, then works through its lines in rounds: `d` is the next line to place and
// `last_cut` the first line since the latest page break. A round places the rest of a segment, or
// fills the page and breaks it, or moves the element to a new page and tries again.
void place_ordinary(PaginationState& state, std::size_t index) {
  const core::ScreenplayElement& element = state.elements[index];
  const ElementType type = element.type;
  if (detail::forces_new_page(state, type)) {
    detail::start_new_page(state, detail::continues(state, type));
  }
  // The element's lines, in a list kept from element to element.
  std::vector<LaidOutLine>& lines = state.element_lines;
  lines.clear();
  append_element_lines(state.line_context, index, element, 0, std::nullopt, 0, 0, DualSide::none,
                       lines);
  if (std::vector<std::string> labels = take_locks(lines.front()); !labels.empty()) {
    detail::apply_page_locks(state, std::move(labels), detail::continues(state, type));
  }
  // Computed after the locks are applied, because a page opened for a lock clears the pending
  // space and counts as empty.
  const std::uint32_t gap = detail::page_has_content(state) ? detail::gap_before(state, type)
                                                            : top_of_page_gap(state, type);
  lines.front().gap = gap;
  // The first line needs its gap, its own row and the rows its type wants kept below it. With 54
  // usable rows, row 51, a gap of 1 and 2 rows to keep, 51 + 1 + 1 + 2 = 55 does not fit, so the
  // element starts a page and the gap is dropped.
  if (std::uint64_t{state.row} + gap + 1 + keep_with_rows(type) > state.usable) {
    detail::start_new_page(state, detail::continues(state, type));
  } else {
    state.row += gap;
  }

  const bool sentence_mode = state.whole_sentences && type == ElementType::action;
  // Moving the whole element makes sense only if something stays behind. After a heading it would
  // leave the heading alone at the foot, so that case goes through `move_scene_heading`.
  bool may_move_whole =
      detail::page_has_content(state) && state.prev_type != ElementType::scene_heading;
  std::size_t d = 0;
  std::size_t last_cut = 0;
  while (d < lines.size()) {
    if (d > 0 && !lines[d].locks.empty()) {
      detail::apply_page_locks(state, take_locks(lines[d]), state.in_scene);
      last_cut = d;
    }
    std::size_t segment_end = d + 1;
    while (segment_end < lines.size() && lines[segment_end].locks.empty()) ++segment_end;
    if (state.row >= state.usable) {
      detail::start_new_page(state, state.in_scene);
      last_cut = d;
      may_move_whole = false;
      continue;
    }
    // How many lines from d fit below the current row (line d always counts).
    const std::uint64_t room = state.usable - state.row;
    // Line d counts as one row without its gap. With 3 rows left and no gaps, `fit` ends at 3; a
    // gap of 1 before the second line leaves room for 2 lines.
    std::uint64_t used = 1;
    std::size_t fit = 1;
    while (d + fit < segment_end && used + lines[d + fit].gap + 1 <= room) {
      used += lines[d + fit].gap + 1;
      ++fit;
    }
    if (d + fit >= segment_end) {
      place_lines(state, lines, d, segment_end);
      d = segment_end;
      continue;
    }

    const std::size_t a = d + fit;
    // Line a is the first that does not fit. In sentence mode a break there must fall on a
    // sentence start and leave at least two lines above it since the last break.
    const bool acceptable =
        !sentence_mode || (lines[a].sentence_start && a - last_cut >= detail::min_lines_each_side);
    bool broke = false;
    if (!acceptable) {
      // The lowest sentence start above the first line that does not fit.
      for (std::size_t e = a; e-- > last_cut;) {
        const bool inside = !lines[e].inner_sentences.empty();
        if (!inside && !(e > last_cut && lines[e].sentence_start)) continue;
        if (e - last_cut + (inside ? 1 : 0) < detail::min_lines_each_side) break;
        place_lines(state, lines, d, e);
        if (!inside) {
          detail::start_new_page(state, state.in_scene);
          d = e;
        } else {
          // The line is cut at the last of its inner sentence starts. Its head is laid out again
          // from the same offset and stays here with the old line number and gap.
          const std::size_t cut = lines[e].inner_sentences.back();
          std::vector<LaidOutLine> part =
              element_lines(state.line_context, index, element, lines[e].offset, cut, lines[e].line,
                            lines[e].gap, DualSide::none);
          if (e > d) state.row += part.front().gap;
          place_line(state, std::move(part.front()));
          detail::start_new_page(state, state.in_scene);
          // Text after the cut wraps afresh, so the lines below are dropped and laid out again
          // from `cut`. Line e stays in the list as a spent entry, which keeps the indexes right,
          // and the numbering goes on from its line number plus one.
          lines.resize(e + 1);
          append_element_lines(state.line_context, index, element, cut, std::nullopt,
                               lines[e].line + 1, 0, DualSide::none, lines);
          d = e + 1;
        }
        broke = true;
        break;
      }
    }
    if (!broke) {
      // No sentence break was found. If nothing is placed yet, the element moves to a fresh page
      // as a whole; `may_move_whole` is then cleared, so this happens at most once.
      if (!acceptable && d == 0 && may_move_whole) {
        detail::start_new_page(state, detail::continues(state, type));
      } else if (!acceptable && d == 0 && state.prev_type == ElementType::scene_heading &&
                 move_scene_heading(state)) {
        // The move cleared the pending space, but the gap worked out earlier still separates the
        // text from its heading.
        state.row += gap;
      } else {
        place_lines(state, lines, d, a);
        detail::start_new_page(state, state.in_scene);
        d = a;
      }
    }
    last_cut = d;
    may_move_whole = false;
  }
  finish_element(state, type);
}

// A picture element: the picture takes whole rows, its text the rows below.
// Text that would run past the last usable row goes on to the next page, so
// nothing is ever drawn below the page's text area.
void place_picture(PaginationState& state, std::size_t index) {
  const core::ScreenplayElement& element = state.elements[index];
  const ElementType type = element.type;
  if (detail::forces_new_page(state, type)) {
    detail::start_new_page(state, detail::continues(state, type));
  }
  std::vector<LaidOutLine> lines =
      element_lines(state.line_context, index, element, 0, std::nullopt, 0, 0, DualSide::none);
  std::vector<std::string> labels;
  // Locks anywhere in the text are honoured before the picture, so a locked page begins above the
  // picture and not between its text lines.
  for (LaidOutLine& line : lines) {
    for (std::string& label : take_locks(line)) labels.push_back(std::move(label));
  }
  if (!labels.empty()) {
    detail::apply_page_locks(state, std::move(labels), detail::continues(state, type));
  }
  const double wanted = wanted_picture_rows(element.image->height);
  std::uint32_t granted = granted_picture_rows(wanted, state.usable, lines.size());
  const std::uint32_t gap = detail::page_has_content(state) ? detail::gap_before(state, type) : 0;
  if (std::uint64_t{state.row} + gap + granted + lines.size() > state.usable) {
    detail::start_new_page(state, detail::continues(state, type));
    // A page opened under a "CONTINUED:" head has two rows fewer.
    if (std::uint64_t{state.row} + granted + lines.size() > state.usable && granted > 1) {
      // The grant was made for a page with all its usable rows, so it is made again with the rows
      // left under the head.
      granted = granted_picture_rows(wanted, state.usable - state.row, lines.size());
    }
  } else {
    state.row += gap;
  }
  const PictureBox box = picture_box(state.layout(type), *element.image, granted);
  PageLine& picture = state.pages.back().emplace_back();
  picture.row = state.row;
  picture.element = index;
  picture.image = PageImage{element.image->id, box.width, box.height};
  picture.x = box.x;
  picture.kind = PageLineKind::picture;
  state.row += granted;
  for (LaidOutLine& line : lines) {
    if (state.row >= state.usable) detail::start_new_page(state, state.in_scene);
    place_line(state, std::move(line));
  }
  finish_element(state, type);
}

// A speech: its lines, split into parts where locked pages begin, each part
// placed by `place_speech`.
void place_speech_block(PaginationState& state, std::size_t start, std::size_t end) {
  std::vector<LaidOutLine>& items = state.speech_lines;
  items.clear();
  items.reserve(2 * (end - start) + 2);
  for (std::size_t k = start; k < end; ++k) {
    const std::size_t first = items.size();
    append_element_lines(state.line_context, k, state.elements[k], 0, std::nullopt, 0, 0,
                         DualSide::none, items);
    if (k > start) {
      items[first].gap =
          detail::gap_between(state, state.elements[k - 1].type, state.elements[k].type);
    }
  }
  if (std::vector<std::string> labels = take_locks(items.front()); !labels.empty()) {
    detail::apply_page_locks(state, std::move(labels), state.in_scene);
  }
  // Set after the locks are applied, since they may clear the pending space this reads.
  items.front().gap = detail::gap_before(state, ElementType::character);

  std::size_t part_start = 0;
  bool first_part = true;
  const std::size_t total = items.size();
  while (part_start < total) {
    std::size_t part_end = part_start + 1;
    while (part_end < total && items[part_end].locks.empty()) ++part_end;
    // The common case, no locked page inside the speech, places the lines
    // where they are.
    std::vector<LaidOutLine> locked_part;
    const bool whole = part_start == 0 && part_end == total;
    if (!whole) {
      locked_part.assign(std::make_move_iterator(items.begin() + part_start),
                         std::make_move_iterator(items.begin() + part_end));
    }
    std::vector<LaidOutLine>& part = whole ? items : locked_part;
    if (first_part) {
      detail::place_speech(state, std::move(part), start);
    } else {
      std::vector<std::string> labels = take_locks(part.front());
      part.front().gap = 0;
      const std::vector<PageLine>& page = state.pages.back();
      const bool spoken_last = !page.empty() && page.back().kind == PageLineKind::text &&
                               (state.elements[page.back().element].type == ElementType::dialogue ||
                                state.elements[page.back().element].type == ElementType::lyrics);
      // "(MORE)" goes only under spoken text. After a cue or a parenthetical, the locked page
      // opens without it and without a repeated cue.
      if (spoken_last && state.split_speeches && detail::page_has_content(state)) {
        LaidOutLine more;
        more.text = "(MORE)";
        more.kind = LaidOutLineKind::more;
        more.element = page.back().element;
        more.line = page.back().line;
        more.x = state.layout(ElementType::character).indent;
        more.element_type = ElementType::character;
        // Must come before the locks are applied, while the old page is still the current one;
        // afterwards the line would land on the locked page.
        place_line(state, std::move(more));
        detail::apply_page_locks(state, std::move(labels), state.in_scene);
        std::vector<LaidOutLine> lines = detail::continued_cue_lines(state, start);
        for (LaidOutLine& line : part) lines.push_back(std::move(line));
        detail::place_speech(state, std::move(lines), start);
      } else {
        detail::apply_page_locks(state, std::move(labels), state.in_scene);
        detail::place_speech(state, std::move(part), start);
      }
    }
    first_part = false;
    part_start = part_end;
  }
  finish_element(state, state.elements[end - 1].type);
}

// The first line's gap is 0 because the caller sets the space above the pair. `rows` is the height
// with gaps: three lines with gaps 0, 0 and 1 take 4 rows.
std::vector<LaidOutLine> lay_out_dual_side(PaginationState& state, std::size_t from, std::size_t to,
                                           DualSide side, std::uint64_t& rows) {
  std::vector<LaidOutLine> lines;
  for (std::size_t k = from; k < to; ++k) {
    const std::uint32_t gap =
        k == from ? 0
                  : detail::gap_between(state, state.elements[k - 1].type, state.elements[k].type);
    append_element_lines(state.line_context, k, state.elements[k], 0, std::nullopt, 0, gap, side,
                         lines);
  }
  rows = 0;
  for (const LaidOutLine& line : lines) rows += line.gap + 1;
  return lines;
}

// Two speeches side by side, never broken across pages. False when the pair
// is too tall for a page; the speeches are then placed one after the other.
bool place_dual_pair(PaginationState& state, std::size_t left, std::size_t right, std::size_t end) {
  std::uint64_t left_rows = 0;
  std::uint64_t right_rows = 0;
  std::vector<LaidOutLine> left_lines =
      lay_out_dual_side(state, left, right, DualSide::first, left_rows);
  std::vector<LaidOutLine> right_lines =
      lay_out_dual_side(state, right, end, DualSide::second, right_rows);
  const std::uint64_t rows = std::max(left_rows, right_rows);
  // Two rows are held back for a "CONTINUED:" head. The refusal comes before locks are taken or
  // lines placed, so the caller can still place both speeches singly.
  if (rows + (state.split_scenes ? 2 : 0) > state.usable) return false;

  std::vector<std::string> labels;
  for (auto* side : {&left_lines, &right_lines}) {
    for (LaidOutLine& line : *side) {
      for (std::string& label : take_locks(line)) labels.push_back(std::move(label));
    }
  }
  if (!labels.empty()) detail::apply_page_locks(state, std::move(labels), state.in_scene);
  const std::uint32_t gap =
      detail::page_has_content(state) ? detail::gap_before(state, ElementType::character) : 0;
  if (state.row + gap + rows > state.usable) {
    detail::start_new_page(state, state.in_scene);
  } else {
    state.row += gap;
  }
  const std::uint32_t top = state.row;
  for (auto* side : {&left_lines, &right_lines}) {
    std::uint32_t t = top;
    for (std::size_t j = 0; j < side->size(); ++j) {
      if (j > 0) t += (*side)[j].gap;
      // Both columns start at `top`, so the current row is set by hand for each line and goes back
      // up for the second side.
      state.row = t;
      place_line(state, std::move((*side)[j]));
      t += 1;
    }
  }
  // The pair ends below its taller side: from row 10, sides of 5 and 8 rows leave the row at 18.
  state.row = top + static_cast<std::uint32_t>(rows);
  finish_element(state, state.elements[end - 1].type);
  return true;
}

}  // namespace

PaginatedScript paginate(const std::vector<core::ScreenplayElement>& elements,
                         const core::DocumentSettings& settings, const HighlightOverlay* overlay) {
  // `state` refers to this list without owning it, so `carried` must outlive `state`.
  const std::optional<std::vector<core::ScreenplayElement>> carried =
      core::carry_page_locks(elements);
  PaginationState state(carried ? *carried : elements);
  const std::vector<core::ScreenplayElement>& list = state.elements;

  if (settings.continuations.returning_speaker) {
    state.returning = core::returning_speakers(list);
  } else {
    state.returning.assign(list.size(), false);
  }
  state.layouts = element_layouts(settings.page_size, settings.element_formats);
  // These point into `state` itself, so it must not be copied or moved while lines are laid out.
  state.line_context.layouts = &state.layouts;
  state.line_context.returning = &state.returning;
  if (overlay) use_highlight_overlay(state.line_context, *overlay);
  state.rows_per_page = rows_per_page(settings.page_size, settings.margins);
  state.usable = usable_rows(state.rows_per_page, settings.continuations.split_scenes);
  state.paper = paper_size(settings.page_size);
  state.split_speeches = settings.continuations.split_speeches;
  state.split_scenes = settings.continuations.split_scenes;
  state.whole_sentences = settings.whole_sentences;

  for (const core::ScreenplayElement& element : list) {
    if (element.page_locks.empty()) continue;
    if (!state.has_page_locks) {
      const auto earliest = std::min_element(
          element.page_locks.begin(), element.page_locks.end(),
          [](const core::PageLock& a, const core::PageLock& b) { return a.offset < b.offset; });
      state.first_lock_label = earliest->label;
      state.has_page_locks = true;
    }
    for (const core::PageLock& lock : element.page_locks) state.used_recent.push_back(lock.label);
  }
  state.pages.emplace_back();
  // The first page's label is made with count 1, the value `lock_counter` starts with, so the next
  // page made before a lock gets count 2.
  state.labels.push_back(state.has_page_locks
                             ? core::letters_before_label(state.first_lock_label, 1)
                             : std::string("1"));
  const std::vector<DualSide> sides = core::dual_dialogue_sides(list);

  std::size_t i = 0;
  while (i < list.size()) {
    const core::ScreenplayElement& element = list[i];
    if (element.starts_new_page && detail::page_has_content(state)) {
      detail::start_new_page(state, detail::continues(state, element.type));
    }
    if (sides[i] == DualSide::first) {
      const std::size_t right = core::speech_block_end(list, i).value_or(i + 1);
      const std::size_t end = core::speech_block_end(list, right).value_or(right + 1);
      // A pair that is too tall falls through: the left speech is placed alone by the steps below,
      // and the right one is reached in a later turn.
      if (place_dual_pair(state, i, right, end)) {
        i = end;
        continue;
      }
    }
    if (element.type == ElementType::character) {
      if (const std::optional<std::size_t> end = core::speech_block_end(list, i)) {
        place_speech_block(state, i, *end);
        i = *end;
        continue;
      }
    }
    if (element.image && shows_picture(element.type)) {
      place_picture(state, i);
    } else {
      place_ordinary(state, i);
    }
    ++i;
  }

  PaginatedScript script;
  script.pages = std::move(state.pages);
  script.labels = std::move(state.labels);
  script.highlight_values = std::move(state.line_context.highlights.values);
  script.rows_per_page = state.rows_per_page;
  script.paper = state.paper;
  // Margins become points at 72 to the unit, so 1.5 gives 108.
  script.top_margin_pt = static_cast<float>(settings.margins.top * 72);
  script.header_margin_pt = static_cast<float>(settings.margins.header * 72);
  script.footer_margin_pt = static_cast<float>(settings.margins.footer * 72);
  return script;
}

}  // namespace brevane::pagination
