// Element line layout in stages, each a function of its own, which
// `append_element_lines` runs in this order: `column_for`,
// `lay_out_characters`, `mark_characters`, `find_lock_breaks`,
// `wrap_segments` (each line made by `append_wrapped_line` from
// `fill_line_text`, `fill_line_marks` and `line_x`), `mark_sentence_starts`
// and `attach_page_locks`. The user interface's lineLayout.ts has the same
// stages under the same names, less those of text, styles and marks.

#include "brevane/pagination/line_layout.hpp"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>

#include "brevane/core/unicode_text.hpp"
#include "brevane/pagination/text_measure.hpp"

namespace brevane::pagination {
namespace {

// A laid-out character that comes from no code point of the display text:
// the CONT'D suffix, or a continued cue that replaced the typed one.
constexpr std::uint32_t no_source = std::numeric_limits<std::uint32_t>::max();

// Full upper-case mapping of one code point, which may give several (the
// sharp s gives SS). ASCII is answered here; the rest goes to ICU through
// core. Mapping per code point equals mapping the whole text, as the root
// locale's upper-casing depends on no context.
void append_upper(char32_t c, std::vector<char32_t>& out) {
  if (c < 0x80) {
    out.push_back(c >= U'a' && c <= U'z' ? c - 0x20 : c);
    return;
  }
  std::string one;
  append_utf8(one, c);
  append_code_points(core::upper_case(one), out);
}

bool is_sentence_closer(char32_t c) {
  return c == U'"' || c == U'\'' || c == U')' || c == U']' || c == U'\u2019' || c == U'\u201D';
}

bool is_sentence_end(char32_t c) {
  // "!", "." and "?" are the bits of one mask; above "?" only the ellipsis.
  constexpr std::uint64_t ends =
      (std::uint64_t{1} << U'!') | (std::uint64_t{1} << U'.') | (std::uint64_t{1} << U'?');
  return c <= U'?' ? ((ends >> c) & 1) != 0 : c == U'\u2026';
}

// Eight bytes of ASCII text at `at`, as one word.
std::uint64_t word_at(const char* at) {
  std::uint64_t word = 0;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// A word whose high bit is set in each byte of `word` that is zero, and
// perhaps in bytes above one that is: exact about whether any byte is zero.
std::uint64_t zero_bytes(std::uint64_t word) {
  return (word - 0x0101010101010101u) & ~word & 0x8080808080808080u;
}

// Every byte below 0x80, read eight at a time.
bool is_ascii(std::string_view text) {
  std::uint64_t any = 0;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) any |= word_at(text.data() + i);
  for (; i < text.size(); ++i) any |= static_cast<unsigned char>(text[i]);
  return (any & 0x8080808080808080u) == 0;
}

// The first position in [q, end) holding an end mark, or `end`. When the
// characters are also at hand as ASCII `bytes`, eight at a time are passed
// over while none of them is ".", "!" or "?": most characters end no
// sentence.
std::size_t next_sentence_end(const char32_t* chars, const char* bytes, std::size_t q,
                              std::size_t end) {
  if (bytes) {
    constexpr std::uint64_t ones = 0x0101010101010101u;
    while (q + 8 <= end) {
      const std::uint64_t word = word_at(bytes + q);
      if ((zero_bytes(word ^ (ones * '.')) | zero_bytes(word ^ (ones * '!')) |
           zero_bytes(word ^ (ones * '?'))) != 0) {
        break;
      }
      q += 8;
    }
  }
  while (q < end && !is_sentence_end(chars[q])) ++q;
  return q;
}

bool has_sentence_data(core::ElementType type) {
  return type == core::ElementType::action || type == core::ElementType::dialogue;
}

// What `lay_out_characters` found besides the characters themselves.
struct CharacterCount {
  /// Code points of the display text.
  std::size_t count = 0;
  /// The laid-out characters are the display text's, neither upper-cased nor
  /// given a CONT'D.
  bool verbatim = false;
};

// Fills `chars` (and, when styles or revisions must be followed, `sources`)
// with the laid-out characters of the element, in one pass over its display
// text.
CharacterCount lay_out_characters(LineLayoutContext& context, std::size_t index,
                                  const core::ScreenplayElement& element,
                                  const ElementLayout& layout, std::string_view display,
                                  bool tracked) {
  std::vector<char32_t>& chars = context.chars;
  std::vector<std::uint32_t>& sources = context.sources;
  chars.clear();
  sources.clear();
  std::size_t count = 0;
  if (!layout.uppercase) {
    append_code_points(display, chars);
    count = chars.size();
    if (tracked) {
      for (std::size_t i = 0; i < count; ++i) sources.push_back(static_cast<std::uint32_t>(i));
    }
  } else {
    chars.reserve(display.size());
    for (std::size_t pos = 0; pos < display.size(); ++count) {
      const auto byte = static_cast<unsigned char>(display[pos]);
      if (byte < 0x80) {
        chars.push_back(byte >= 'a' && byte <= 'z' ? byte - 0x20u : byte);
        ++pos;
      } else {
        append_upper(core::next_code_point(display, pos), chars);
      }
      if (tracked) sources.resize(chars.size(), static_cast<std::uint32_t>(count));
    }
  }

  const bool returning = element.type == core::ElementType::character &&
                         context.returning != nullptr && index < context.returning->size() &&
                         (*context.returning)[index];
  if (!returning) return {count, !layout.uppercase};
  std::string printed = core::cue_with_contd(display);
  if (layout.uppercase) printed = core::upper_case(printed);
  std::vector<char32_t> printed_chars;
  append_code_points(printed, printed_chars);
  if (printed_chars.size() >= chars.size() &&
      std::equal(chars.begin(), chars.end(), printed_chars.begin())) {
    // The typed characters keep their styles; the suffix has none.
    chars.insert(chars.end(), printed_chars.begin() + static_cast<std::ptrdiff_t>(chars.size()),
                 printed_chars.end());
    if (tracked) sources.resize(chars.size(), no_source);
  } else {
    // A cue whose format keeps its case still prints CONT'D in capitals, so
    // the typed characters and their styles are replaced.
    chars = std::move(printed_chars);
    if (tracked) sources.assign(chars.size(), no_source);
  }
  return {count, false};
}

bool is_highlight(const core::TextStyle& run) {
  return run.style == core::TextStyleKind::highlight;
}

// The styles of the display text's code points with highlights left out;
// empty when the element has no other style runs.
std::vector<core::CharacterStyle> styles_without_highlights(const core::ScreenplayElement& element,
                                                            std::size_t count) {
  const auto highlights = std::count_if(element.styles.begin(), element.styles.end(), is_highlight);
  if (highlights == 0) return core::character_styles(element.styles, count);
  if (static_cast<std::size_t>(highlights) == element.styles.size()) return {};
  std::vector<core::TextStyle> others;
  std::copy_if(element.styles.begin(), element.styles.end(), std::back_inserter(others),
               [](const core::TextStyle& run) { return !is_highlight(run); });
  return core::character_styles(others, count);
}

void fill_highlight(std::vector<std::uint32_t>& highlight_of, std::uint64_t from, std::uint64_t to,
                    std::uint32_t id) {
  const std::uint64_t end = std::min<std::uint64_t>(to, highlight_of.size());
  if (from >= end) return;
  std::fill(highlight_of.begin() + static_cast<std::ptrdiff_t>(from),
            highlight_of.begin() + static_cast<std::ptrdiff_t>(end), id);
}

// Fills `context.highlight_of` for the element's `count` display code points
// from its highlight runs, then the overlay's spans: the last one over a code
// point wins, and a run without a value clears it. Left empty when nothing
// highlights the element.
void find_highlights(LineLayoutContext& context, const core::ScreenplayElement& element,
                     std::span<const HighlightSpan> overlay, std::size_t count) {
  std::vector<std::uint32_t>& highlight_of = context.highlight_of;
  highlight_of.clear();
  if (overlay.empty() && std::none_of(element.styles.begin(), element.styles.end(), is_highlight)) {
    return;
  }
  highlight_of.assign(count, 0);
  for (const core::TextStyle& run : element.styles) {
    if (!is_highlight(run)) continue;
    const std::uint32_t id = run.value ? highlight_id(context.highlights, *run.value) + 1 : 0;
    fill_highlight(highlight_of, run.from, run.to, id);
  }
  for (const HighlightSpan& span : overlay) {
    if (span.value >= context.overlay_ids.size()) continue;
    fill_highlight(highlight_of, span.from, span.to, context.overlay_ids[span.value] + 1);
  }
}

// The width, alignment and left edge an element is set in: its type's, or
// for one side of a dual-dialogue pair that side's column, left-aligned.
struct ElementColumn {
  std::uint32_t columns = 0;
  core::Alignment alignment = core::Alignment::left;
  float left_x = 0;
};

ElementColumn column_for(const ElementLayout& layout, core::ElementType type, core::DualSide side) {
  if (side == core::DualSide::none) return {layout.columns, layout.alignment, layout.indent};
  const DualMeasure measure = dual_measure(type, side);
  return {measure.columns, core::Alignment::left, measure.x};
}

std::span<const HighlightSpan> overlay_spans_of(const LineLayoutContext& context,
                                                std::size_t index) {
  if (context.overlay && index < context.overlay->spans.size()) {
    return context.overlay->spans[index];
  }
  return {};
}

// What the characters of the display text carry besides their code point,
// each indexed by display code point; empty when the element has none. The
// highlights are in `LineLayoutContext::highlight_of`.
struct CharacterMarks {
  std::vector<core::CharacterStyle> styles;
  std::vector<std::optional<std::uint32_t>> passes;
};

CharacterMarks mark_characters(LineLayoutContext& context, const core::ScreenplayElement& element,
                               std::span<const HighlightSpan> overlay, std::size_t display_count) {
  CharacterMarks marks;
  // Highlights are kept apart as runs: a highlight value (a tag mark's
  // description is longer than a short string) is not copied per character.
  if (!element.styles.empty()) {
    marks.styles = styles_without_highlights(element, core::display_text_length(element));
  }
  find_highlights(context, element, overlay, display_count);
  if (!element.revisions.empty()) {
    marks.passes = core::character_revision_sets(element.revisions, display_count);
  }
  return marks;
}

// Fills `breaks` with the positions strictly inside [from, stop) where a
// locked page begins, ascending and once each: each begins a segment
// wrapped by itself, so a locked page always starts on a new line.
void find_lock_breaks(std::vector<std::size_t>& breaks, const core::ScreenplayElement& element,
                      std::size_t from, std::size_t stop) {
  breaks.clear();
  for (const core::PageLock& lock : element.page_locks) {
    if (lock.offset > from && lock.offset < stop) breaks.push_back(lock.offset);
  }
  std::sort(breaks.begin(), breaks.end());
  breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
}

// Everything a wrapped line is made from, fixed for the whole element.
struct LineSource {
  std::span<const char32_t> chars;
  /// The characters as bytes, one each, when they are ASCII text typed as it
  /// prints (the display text itself); null otherwise.
  const char* bytes = nullptr;
  /// Display code point of each laid-out character; filled only when marks
  /// are followed.
  std::span<const std::uint32_t> sources;
  const CharacterMarks& marks;
  std::span<const std::uint32_t> highlight_of;
  const ElementLayout& layout;
  ElementColumn column;
  std::size_t index = 0;
  core::ElementType type = core::ElementType::action;
  /// Where the element's lines begin in the output list.
  std::size_t first = 0;
  std::size_t first_line = 0;
  std::uint32_t first_gap = 0;
};

// Calls `visit(i, p)` for each position `p` of a line's runs, `i` counting
// the line's characters.
template <class Visit>
void for_each_position(std::span<const PositionRun> runs, Visit&& visit) {
  std::size_t i = 0;
  for (const PositionRun& run : runs) {
    for (std::size_t p = run.from; p < run.to; ++p) visit(i++, p);
  }
}

void fill_line_text(std::string& text, const LineSource& source, std::span<const PositionRun> runs,
                    std::size_t length) {
  // ASCII text typed as it prints is copied from the element's own bytes.
  if (source.bytes) {
    if (runs.size() == 1) {
      text.assign(source.bytes + runs.front().from, length);
      return;
    }
    text.reserve(length);
    for (const PositionRun& run : runs) text.append(source.bytes + run.from, run.to - run.from);
    return;
  }
  // Other lines are mostly ASCII too, narrowed run by run; a line with any
  // other character is written again as UTF-8.
  const char32_t* const chars = source.chars.data();
  text.resize(length);
  char* narrow = text.data();
  char32_t widest = 0;
  for (const PositionRun& run : runs) {
    const char32_t* const stretch = chars + run.from;
    const std::size_t count = run.to - run.from;
    for (std::size_t i = 0; i < count; ++i) widest |= stretch[i];
    for (std::size_t i = 0; i < count; ++i) narrow[i] = static_cast<char>(stretch[i]);
    narrow += count;
  }
  if (widest < 0x80) return;
  text.clear();
  for_each_position(runs, [&](std::size_t, std::size_t p) { append_utf8(text, chars[p]); });
}

void fill_line_marks(LaidOutLine& line, const LineSource& source, std::span<const PositionRun> runs,
                     std::size_t length) {
  const std::span<const std::uint32_t> sources = source.sources;
  if (!source.marks.styles.empty()) {
    line.styles.reserve(length);
    for_each_position(runs, [&](std::size_t, std::size_t p) {
      const std::uint32_t from = sources[p];
      line.styles.push_back(from == no_source ? core::CharacterStyle{} : source.marks.styles[from]);
    });
  }
  if (!source.highlight_of.empty()) {
    for_each_position(runs, [&](std::size_t i, std::size_t p) {
      const std::uint32_t from = sources[p];
      const std::uint32_t id = from == no_source ? 0 : source.highlight_of[from];
      if (id != 0) add_highlighted_char(line.highlights, static_cast<std::uint32_t>(i), id - 1);
    });
  }
  if (!source.marks.passes.empty()) {
    for_each_position(runs, [&](std::size_t, std::size_t p) {
      const std::uint32_t from = sources[p];
      if (from != no_source && source.marks.passes[from]) {
        line.revisions.push_back(*source.marks.passes[from]);
      }
    });
    std::sort(line.revisions.begin(), line.revisions.end());
    line.revisions.erase(std::unique(line.revisions.begin(), line.revisions.end()),
                         line.revisions.end());
  }
}

float line_x(const ElementLayout& layout, const ElementColumn& column, std::size_t length) {
  const double count = static_cast<double>(length);
  switch (column.alignment) {
    case core::Alignment::left:
      break;
    case core::Alignment::right:
      return static_cast<float>(layout.right_x - char_width_pt * count);
    case core::Alignment::center:
      return static_cast<float>(layout.indent +
                                char_width_pt / 2 * std::max(0.0, column.columns - count));
  }
  return column.left_x;
}

// One wrapped line of the element, from its first position `offset` and the
// runs of its `length` characters.
void append_wrapped_line(const LineSource& source, std::size_t offset,
                         std::span<const PositionRun> runs, std::size_t length,
                         std::vector<LaidOutLine>& out) {
  const std::size_t number = out.size() - source.first;
  LaidOutLine& line = out.emplace_back();
  fill_line_text(line.text, source, runs, length);
  fill_line_marks(line, source, runs, length);
  line.element = source.index;
  line.line = source.first_line + number;
  line.gap = number == 0 ? source.first_gap : source.layout.blank_rows;
  line.offset = offset;
  line.kind = LaidOutLineKind::text;
  line.element_type = source.type;
  line.x = line_x(source.layout, source.column, length);
}

// Wraps [from, stop) segment by segment, a new segment at each break.
void wrap_segments(const LineSource& source, std::span<const std::size_t> breaks, std::size_t from,
                   std::size_t stop, std::vector<PositionRun>& wrap_buffer,
                   std::vector<LaidOutLine>& out) {
  const auto emit = [&](std::size_t offset, std::span<const PositionRun> runs, std::size_t length) {
    append_wrapped_line(source, offset, runs, length, out);
  };
  const std::uint32_t width = source.column.columns + 1;
  std::size_t segment = from;
  for (std::size_t next : breaks) {
    wrap_range(source.chars, segment, next, width, wrap_buffer, emit, source.bytes);
    segment = next;
  }
  wrap_range(source.chars, segment, stop, width, wrap_buffer, emit, source.bytes);
}

// Sets each line's sentence start and the sentence starts inside it, for the
// types whose lines the page breaking reads them from. A sentence starts
// after an end mark, closing marks and white space, so only the word after
// each end mark is tried, not every position.
void mark_sentence_starts(std::span<const char32_t> chars, const char* bytes, std::size_t first,
                          std::size_t stop, std::vector<LaidOutLine>& out) {
  for (std::size_t i = first; i < out.size(); ++i) {
    out[i].sentence_start = is_sentence_start(chars, out[i].offset);
  }
  const std::size_t end = std::min(stop, chars.size());
  // An end mark before the first line may start a sentence inside it.
  std::size_t q = std::min(out[first].offset, end);
  while (q > 0 && (is_space_char(chars[q - 1]) || is_sentence_closer(chars[q - 1]))) --q;
  if (q > 0) --q;
  std::size_t line = first;
  for (; q < end; ++q) {
    q = next_sentence_end(chars.data(), bytes, q, end);
    if (q == end) break;
    std::size_t p = q + 1;
    while (p < end && is_sentence_closer(chars[p])) ++p;
    if (p == end || !is_space_char(chars[p])) continue;
    while (p < end && is_space_char(chars[p])) ++p;
    if (p == end) break;
    while (line + 1 < out.size() && out[line + 1].offset <= p) ++line;
    if (p > out[line].offset && is_sentence_start(chars, p)) out[line].inner_sentences.push_back(p);
    q = p - 1;
  }
}

// Gives each page lock that falls in [from, stop) to the line it falls on,
// in the order of their offsets. A range from the start also takes the locks
// at its end, and an empty element its lock at 0.
void attach_page_locks(const core::ScreenplayElement& element, std::size_t from, std::size_t stop,
                       std::size_t first, std::vector<LaidOutLine>& out) {
  const std::size_t limit = from == 0 ? std::max<std::size_t>(stop, 1) : stop;
  std::vector<const core::PageLock*> falling;
  for (const core::PageLock& lock : element.page_locks) {
    const bool inside = from == 0 ? lock.offset < limit : lock.offset > from && lock.offset < stop;
    if (inside) falling.push_back(&lock);
  }
  std::stable_sort(falling.begin(), falling.end(),
                   [](const auto* a, const auto* b) { return a->offset < b->offset; });
  for (const core::PageLock* lock : falling) {
    std::size_t target = first;
    for (std::size_t i = first; i < out.size() && out[i].offset <= lock->offset; ++i) target = i;
    out[target].locks.push_back(lock->label);
  }
}

}  // namespace

void use_highlight_overlay(LineLayoutContext& context, const HighlightOverlay& overlay) {
  context.overlay = &overlay;
  context.overlay_ids.clear();
  for (const std::string& value : overlay.values) {
    context.overlay_ids.push_back(highlight_id(context.highlights, value));
  }
}

void append_element_lines(LineLayoutContext& context, std::size_t index,
                          const core::ScreenplayElement& element, std::size_t start,
                          std::optional<std::size_t> end, std::size_t first_line,
                          std::uint32_t first_gap, core::DualSide side,
                          std::vector<LaidOutLine>& out) {
  const ElementLayout& layout = layout_of(*context.layouts, element.type);
  const ElementColumn column = column_for(layout, element.type, side);

  // Only a cue's display text differs from its stored text.
  const bool cue = element.type == core::ElementType::character;
  const std::string cue_text = cue ? core::character_cue_text(element) : "";
  const std::string_view display = cue ? std::string_view(cue_text) : element.text;
  const std::span<const HighlightSpan> overlay = overlay_spans_of(context, index);
  const bool tracked = !element.styles.empty() || !element.revisions.empty() || !overlay.empty();
  const CharacterCount laid_out =
      lay_out_characters(context, index, element, layout, display, tracked);
  const std::size_t display_count = laid_out.count;
  const CharacterMarks marks = mark_characters(context, element, overlay, display_count);
  const bool ascii = is_ascii(display);

  const std::span<const char32_t> chars = context.chars;
  const std::size_t stop = end && *end < chars.size() ? *end : chars.size();
  const std::size_t from = std::min(start, stop);
  find_lock_breaks(context.breaks, element, from, stop);

  const std::size_t first = out.size();
  // A fresh list is sized for the lines the text will make; a list being
  // appended to grows by itself.
  if (first == 0) out.reserve(chars.size() / (column.columns + 1) + 2);
  const LineSource source{chars,
                          ascii && laid_out.verbatim ? display.data() : nullptr,
                          context.sources,
                          marks,
                          context.highlight_of,
                          layout,
                          column,
                          index,
                          element.type,
                          first,
                          first_line,
                          first_gap};
  wrap_segments(source, context.breaks, from, stop, context.wrap_buffer, out);
  if (has_sentence_data(element.type)) mark_sentence_starts(chars, source.bytes, first, stop, out);
  if (!element.page_locks.empty()) attach_page_locks(element, from, stop, first, out);
}

std::vector<LaidOutLine> element_lines(LineLayoutContext& context, std::size_t index,
                                       const core::ScreenplayElement& element, std::size_t start,
                                       std::optional<std::size_t> end, std::size_t first_line,
                                       std::uint32_t first_gap, core::DualSide side) {
  std::vector<LaidOutLine> lines;
  append_element_lines(context, index, element, start, end, first_line, first_gap, side, lines);
  return lines;
}

bool is_sentence_start(std::span<const char32_t> chars, std::size_t position) {
  if (position == 0 || position >= chars.size()) return false;
  if (is_space_char(chars[position]) || !is_space_char(chars[position - 1])) return false;
  std::size_t q = position - 1;
  while (q > 0 && is_space_char(chars[q])) --q;
  while (q > 0 && is_sentence_closer(chars[q])) --q;
  return is_sentence_end(chars[q]);
}

}  // namespace brevane::pagination
