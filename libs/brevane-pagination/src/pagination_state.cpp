/*
 * Keeps the current page, row, scene and label in step while lines are placed. Placing a line
 * appends it to the last page at the current row and moves the row down; opening a page ends the
 * last one, makes a label and adds the scene continuation lines. Page locks build on that and then
 * replace the made label. The page and label lists must grow together, and the pending space is
 * cleared at a page top so that gaps are not carried across a break.
 */
#include "pagination_state.hpp"

#include <algorithm>
#include <utility>

#include "brevane/core/cues.hpp"
#include "brevane/core/page_labels.hpp"
#include "brevane/pagination/text_measure.hpp"

namespace brevane::pagination::detail {
namespace {

using core::ElementType;

PageLineKind page_kind(LaidOutLineKind kind) {
  switch (kind) {
    case LaidOutLineKind::more:
      return PageLineKind::more;
    case LaidOutLineKind::continued_cue:
      return PageLineKind::continued_cue;
    case LaidOutLineKind::text:
      break;
  }
  return PageLineKind::text;
}

// The two pairs that sit closer than their formats' spacing: a
// parenthetical after dialogue or lyrics, and lyrics after lyrics.
bool joins_tightly(ElementType previous, ElementType type) {
  return (type == ElementType::parenthetical &&
          (previous == ElementType::dialogue || previous == ElementType::lyrics)) ||
         (type == ElementType::lyrics && previous == ElementType::lyrics);
}

void add_used_label(PaginationState& state, const std::string& label) {
  state.used_recent.push_back(label);
}

// Must run before the page is added: without locks, 3 pages give "4". With locks, labels follow
// the last locked one by a running count; until a lock is reached, they are made to come before
// the first lock's label.
std::string next_label(PaginationState& state) {
  if (!state.has_page_locks) return std::to_string(state.pages.size() + 1);
  state.lock_counter += 1;
  std::string label = state.last_lock_label
                          ? core::letters_after_label(*state.last_lock_label, state.lock_counter,
                                                      state.used_snapshot)
                          : core::letters_before_label(state.first_lock_label, state.lock_counter);
  add_used_label(state, label);
  return label;
}

}  // namespace

bool page_has_content(const PaginationState& state) {
  for (const PageLine& line : state.pages.back()) {
    if (line.kind != PageLineKind::continued_head) return true;
  }
  return false;
}

bool continues(const PaginationState& state, ElementType type) {
  return state.in_scene && type != ElementType::scene_heading && !core::is_act_boundary(type);
}

void start_new_page(PaginationState& state, bool continues_scene) {
  state.pending_space_after = 0;
  const std::vector<PageLine>& page = state.pages.back();
  if (page.empty()) {
    state.row = 0;
    return;
  }
  // Below a head, row 0 holds the head and row 1 stays blank, so text starts at row 2. No page is
  // added, which avoids a page with nothing but a head.
  if (!page_has_content(state)) {
    state.row = 2;
    return;
  }
  state.row = 0;
  const bool continued = continues_scene && state.split_scenes && state.in_scene;
  if (continued) {
    // Pushed while the finished page is still the last one. It goes to the page's bottom row
    // whatever row the text ended on.
    push_generated_line(state, "(CONTINUED)", continued_foot_x(state.paper),
                        state.rows_per_page - 1, state.scene_element, PageLineKind::continued_foot);
  }
  state.labels.push_back(next_label(state));
  // A page holds at most a line a row; reserving that spares the regrowth,
  // and giving back what the finished page left unused lets the next page
  // take its room, so a pagination touches little more memory than its
  // lines fill.
  state.pages.back().shrink_to_fit();
  state.pages.emplace_back().reserve(std::min<std::uint32_t>(state.rows_per_page, 80));
  state.last_was_locked = false;
  if (continued) {
    // The first continuation shows no number; the second reads "CONTINUED: (2)". The count
    // restarts at a scene heading.
    state.scene_continuations += 1;
    std::string head = "CONTINUED:";
    if (state.scene_continuations > 1) {
      head += " (" + std::to_string(state.scene_continuations) + ")";
    }
    push_generated_line(state, std::move(head), continued_head_x, 0, state.scene_element,
                        PageLineKind::continued_head);
    state.row = 2;
  }
}

void apply_page_locks(PaginationState& state, std::vector<std::string> labels,
                      bool continues_scene) {
  // `labels` must not be empty. Of "5", "6", "7" the last names the page that begins here; the
  // others are locked pages that vanished, and "6" is merged into the label of the page before.
  std::string last = std::move(labels.back());
  labels.pop_back();
  std::vector<std::string>& rest = labels;
  if (page_has_content(state)) {
    if (!rest.empty()) {
      state.labels.back() = core::merge_page_labels(state.labels.back(), rest.back());
    }
    // Content on the current page means a page is surely added, along with a made label at the end
    // of `used_recent`, which the next step removes.
    start_new_page(state, continues_scene);
    // The page takes the lock's label, not the one made for it.
    state.used_recent.pop_back();
    state.labels.back() = last;
  } else {
    // The empty page already had a locked label that is about to be replaced, so that label counts
    // as vanished too and is folded in.
    if (state.last_was_locked) rest.insert(rest.begin(), state.labels.back());
    if (rest.empty()) {
      state.labels.back() = last;
    } else if (state.labels.size() >= 2) {
      std::string& previous = state.labels[state.labels.size() - 2];
      previous = core::merge_page_labels(previous, rest.back());
      state.labels.back() = last;
    } else {
      // With no earlier page to take them, the vanished labels join this page's own: "1", "2", "3"
      // merge as "1" and "3".
      state.labels.back() = core::merge_page_labels(rest.front(), last);
    }
    state.pending_space_after = 0;
  }
  state.last_was_locked = true;
  state.last_lock_label = state.labels.back();
  // `next_label` raises the count before use, so the first label made after this lock gets count
  // 1.
  state.lock_counter = 0;
  for (std::string& label : state.used_recent) state.used_snapshot.insert(std::move(label));
  state.used_recent.clear();
}

void place_line(PaginationState& state, LaidOutLine&& line) {
  if (line.kind == LaidOutLineKind::text) {
    if (line.element_type == ElementType::scene_heading && line.line == 0) {
      state.in_scene = true;
      state.scene_element = line.element;
      state.scene_continuations = 0;
    } else if (core::is_act_boundary(line.element_type)) {
      state.in_scene = false;
    }
  }
  PageLine& placed = state.pages.back().emplace_back();
  placed.text = std::move(line.text);
  placed.styles = std::move(line.styles);
  placed.highlights = std::move(line.highlights);
  placed.revisions = std::move(line.revisions);
  placed.row = state.row;
  placed.element = line.element;
  placed.line = line.line;
  placed.x = line.x;
  placed.kind = page_kind(line.kind);
  if (line.kind == LaidOutLineKind::text || line.kind == LaidOutLineKind::continued_cue) {
    const ElementLayout& layout = state.layout(line.element_type);
    placed.bold = layout.bold;
    placed.italic = layout.italic;
    placed.underline = layout.underline;
  }
  state.row += 1;
}

// Leaves the current row alone, so a caller that puts a line at the top has to move the row
// itself.
void push_generated_line(PaginationState& state, std::string text, float x, std::uint32_t row,
                         std::size_t element, PageLineKind kind) {
  PageLine& line = state.pages.back().emplace_back();
  line.text = std::move(text);
  line.row = row;
  line.element = element;
  line.x = x;
  line.kind = kind;
}

std::uint32_t gap_between(const PaginationState& state, ElementType previous, ElementType type) {
  const std::uint32_t blank = state.layout(previous).blank_rows;
  if (joins_tightly(previous, type)) return blank;
  // The larger of the two spaces counts, not their sum: space 1 after and 2 before, with no blank
  // rows, give 2.
  return blank + std::max(state.layout(previous).space_after, state.layout(type).space_before);
}

std::uint32_t gap_before(const PaginationState& state, ElementType type) {
  const std::uint32_t before = state.layout(type).space_before;
  if (!state.prev_type) return std::max(state.pending_space_after, before);
  const std::uint32_t blank = state.layout(*state.prev_type).blank_rows;
  if (joins_tightly(*state.prev_type, type)) return blank;
  // Unlike `gap_between`, this uses the pending space, which a page break has set to zero.
  return blank + std::max(state.pending_space_after, before);
}

bool forces_new_page(const PaginationState& state, ElementType type) {
  // An element right after a new act stays on the act's page even if its format opens pages.
  return state.layout(type).starts_new_page && page_has_content(state) &&
         state.prev_type != ElementType::new_act;
}

std::vector<LaidOutLine> continued_cue_lines(PaginationState& state, std::size_t start) {
  const ElementLayout& layout = state.layout(ElementType::character);
  std::vector<char32_t> chars;
  append_code_points(core::cue_with_contd(core::character_cue_text(state.elements[start])), chars);
  std::vector<LaidOutLine> lines;
  for (const WrappedLine& positions : wrap_chars(chars, layout.columns + 1)) {
    LaidOutLine& line = lines.emplace_back();
    for (std::size_t p : positions) append_utf8(line.text, chars[p]);
    line.element = start;
    line.line = lines.size() - 1;
    line.x = layout.indent;
    line.kind = LaidOutLineKind::continued_cue;
    line.element_type = ElementType::character;
  }
  return lines;
}

}  // namespace brevane::pagination::detail
