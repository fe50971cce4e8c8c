// Placing a speech (a cue with its parentheticals, dialogue and lyrics) and
// breaking it across pages: after a whole line with at least two lines of
// the broken element on each side, or inside a line where a sentence starts,
// with "(MORE)" at the foot and the repeated cue at the head of the next
// page. A speech that cannot break well moves to the next page whole, and
// one too long for any page is broken wherever it must.

#include <algorithm>
#include <optional>
#include <utility>

#include "pagination_state.hpp"

namespace brevane::pagination::detail {
namespace {

using core::ElementType;

// A break after line `after`; with `cut`, line `after` itself is cut there
// and `rest` holds the element's lines from the cut on.
struct SpeechBreak {
  std::size_t after = 0;
  std::optional<std::size_t> cut;
  std::vector<LaidOutLine> rest;
};

bool is_spoken_text(const LaidOutLine& line) {
  return line.kind == LaidOutLineKind::text &&
         (line.element_type == ElementType::dialogue || line.element_type == ElementType::lyrics);
}

std::size_t lines_of(const std::vector<LaidOutLine>& lines, std::size_t element, std::size_t from,
                     std::size_t to) {
  std::size_t count = 0;
  for (std::size_t i = from; i < to; ++i) count += lines[i].element == element ? 1 : 0;
  return count;
}

// Where the element's text handed to this speech part ends after position
// `from`: at its next page lock, since the line there opens a later part.
std::optional<std::size_t> part_end(const core::ScreenplayElement& element, std::size_t from) {
  std::optional<std::size_t> end;
  for (const core::PageLock& lock : element.page_locks) {
    if (lock.offset > from && (!end || lock.offset < *end)) end = lock.offset;
  }
  return end;
}

std::vector<LaidOutLine> lay_out_from(PaginationState& state, const LaidOutLine& line,
                                      std::size_t position) {
  const core::ScreenplayElement& element = state.elements[line.element];
  return element_lines(state.line_context, line.element, element, position,
                       part_end(element, position), line.line + 1, 0, core::DualSide::none);
}

// The break rule after line k. With whole sentences, a break inside a
// dialogue needs the next line to start a sentence, or a cut at a sentence
// start inside line k whose rest still makes two lines.
std::optional<SpeechBreak> allowed_break(PaginationState& state,
                                         const std::vector<LaidOutLine>& lines, std::size_t k,
                                         bool sentences) {
  const LaidOutLine& line = lines[k];
  if (!is_spoken_text(line)) return std::nullopt;
  if (lines[k + 1].element != line.element) return SpeechBreak{k, std::nullopt, {}};
  const std::size_t before = lines_of(lines, line.element, 0, k + 1);
  const std::size_t after = lines_of(lines, line.element, k + 1, lines.size());
  const bool whole_lines = before >= min_lines_each_side && after >= min_lines_each_side;
  if (!sentences) {
    if (whole_lines) return SpeechBreak{k, std::nullopt, {}};
    return std::nullopt;
  }
  if (whole_lines && lines[k + 1].sentence_start) return SpeechBreak{k, std::nullopt, {}};
  if (before < min_lines_each_side) return std::nullopt;
  for (auto it = line.inner_sentences.rbegin(); it != line.inner_sentences.rend(); ++it) {
    std::vector<LaidOutLine> rest = lay_out_from(state, line, *it);
    if (rest.size() >= min_lines_each_side) return SpeechBreak{k, *it, std::move(rest)};
  }
  return std::nullopt;
}

void place_run(PaginationState& state, std::vector<LaidOutLine>& lines, std::uint32_t first_gap) {
  state.row += first_gap;
  for (std::size_t j = 0; j < lines.size(); ++j) {
    if (j > 0) state.row += lines[j].gap;
    place_line(state, std::move(lines[j]));
  }
}

}  // namespace

void place_speech(PaginationState& state, std::vector<LaidOutLine>&& lines, std::size_t start) {
  std::vector<std::uint64_t>& need = state.speech_rows;
  while (true) {
    const bool empty = !page_has_content(state);
    const std::uint32_t first_gap = empty ? 0 : lines.front().gap;
    // need[k]: the rows taken up to and including line k.
    need.assign(lines.size(), 0);
    need[0] = std::uint64_t{first_gap} + 1;
    for (std::size_t k = 1; k < lines.size(); ++k) need[k] = need[k - 1] + lines[k].gap + 1;
    const std::uint64_t row = state.row;
    if (row + need.back() <= state.usable) {
      place_run(state, lines, first_gap);
      return;
    }

    // The lowest break the rules allow that leaves room for "(MORE)".
    const std::uint64_t more_rows = state.split_speeches ? 1 : 0;
    const auto fits = [&](std::size_t k) { return row + need[k] + more_rows <= state.usable; };
    const auto search = [&](bool sentences) -> std::optional<SpeechBreak> {
      for (std::size_t k = lines.size() - 1; k-- > 0;) {
        if (!fits(k)) continue;
        if (auto found = allowed_break(state, lines, k, sentences)) return found;
      }
      return std::nullopt;
    };
    std::optional<SpeechBreak> found = search(state.whole_sentences);
    if (!found && state.whole_sentences && empty) found = search(false);
    if (!found && empty) {
      for (std::size_t k = lines.size() - 1; k-- > 0;) {
        if (lines[k].kind == LaidOutLineKind::text && fits(k)) {
          found = SpeechBreak{k, std::nullopt, {}};
          break;
        }
      }
    }
    if (!found) {
      if (!empty) {
        start_new_page(state, state.in_scene);
        continue;
      }
      // Not even one line fits with the rules: place line by line.
      for (std::size_t j = 0; j < lines.size(); ++j) {
        if (j > 0 && page_has_content(state)) state.row += lines[j].gap;
        if (state.row >= state.usable) start_new_page(state, state.in_scene);
        place_line(state, std::move(lines[j]));
      }
      return;
    }

    const std::size_t k = found->after;
    std::vector<LaidOutLine> first;
    std::vector<LaidOutLine> rest;
    first.reserve(k + 1);
    if (found->cut) {
      const LaidOutLine& cut_line = lines[k];
      const std::size_t element = cut_line.element;
      for (std::size_t j = 0; j < k; ++j) first.push_back(std::move(lines[j]));
      append_element_lines(state.line_context, element, state.elements[element], cut_line.offset,
                           *found->cut, cut_line.line, cut_line.gap, core::DualSide::none, first);
      rest = std::move(found->rest);
      for (std::size_t j = k + 1; j < lines.size(); ++j) {
        if (lines[j].element != element) rest.push_back(std::move(lines[j]));
      }
    } else {
      for (std::size_t j = 0; j <= k; ++j) first.push_back(std::move(lines[j]));
      for (std::size_t j = k + 1; j < lines.size(); ++j) rest.push_back(std::move(lines[j]));
    }
    const std::size_t more_element = first.back().element;
    const std::size_t more_line = first.back().line;
    place_run(state, first, first_gap);
    rest.front().gap = 0;
    if (!state.split_speeches) {
      start_new_page(state, state.in_scene);
      lines = std::move(rest);
      continue;
    }
    LaidOutLine more;
    more.text = "(MORE)";
    more.kind = LaidOutLineKind::more;
    more.element = more_element;
    more.line = more_line;
    more.x = state.layout(ElementType::character).indent;
    more.element_type = ElementType::character;
    place_line(state, std::move(more));
    start_new_page(state, state.in_scene);
    lines = continued_cue_lines(state, start);
    for (LaidOutLine& line : rest) lines.push_back(std::move(line));
  }
}

}  // namespace brevane::pagination::detail
