#include "brevane/pagination/line_layout.hpp"

#include <algorithm>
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
  return c == U'.' || c == U'!' || c == U'?' || c == U'\u2026';
}

bool has_sentence_data(core::ElementType type) {
  return type == core::ElementType::action || type == core::ElementType::dialogue;
}

// Fills `chars` (and, when styles or revisions must be followed, `sources`)
// with the laid-out characters of the element, in one pass over its display
// text; gives the number of code points of that text.
std::size_t lay_out_characters(LineLayoutContext& context, std::size_t index,
                               const core::ScreenplayElement& element, const ElementLayout& layout,
                               std::string_view display, bool tracked) {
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
  if (!returning) return count;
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
  return count;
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
  std::uint32_t columns = layout.columns;
  core::Alignment alignment = layout.alignment;
  float left_x = layout.indent;
  if (side != core::DualSide::none) {
    const DualMeasure measure = dual_measure(element.type, side);
    columns = measure.columns;
    alignment = core::Alignment::left;
    left_x = measure.x;
  }

  // Only a cue's display text differs from its stored text.
  const std::string cue_text =
      element.type == core::ElementType::character ? core::character_cue_text(element) : "";
  const std::string_view display =
      element.type == core::ElementType::character ? std::string_view(cue_text) : element.text;
  std::span<const HighlightSpan> overlay;
  if (context.overlay && index < context.overlay->spans.size()) {
    overlay = context.overlay->spans[index];
  }
  const bool tracked = !element.styles.empty() || !element.revisions.empty() || !overlay.empty();
  const std::size_t display_count =
      lay_out_characters(context, index, element, layout, display, tracked);
  // Highlights are kept apart as runs: a highlight value (a tag mark's
  // description is longer than a short string) is not copied per character.
  std::vector<core::CharacterStyle> styles;
  if (!element.styles.empty()) {
    styles = styles_without_highlights(element, core::display_text_length(element));
  }
  find_highlights(context, element, overlay, display_count);
  std::vector<std::optional<std::uint32_t>> passes;
  if (!element.revisions.empty()) {
    passes = core::character_revision_sets(element.revisions, display_count);
  }

  const std::vector<char32_t>& chars = context.chars;
  const std::size_t stop = end && *end < chars.size() ? *end : chars.size();
  const std::size_t from = std::min(start, stop);

  // Each locked page begins a segment of its own, wrapped by itself, so a
  // locked page always starts on a new line.
  std::vector<std::size_t>& breaks = context.breaks;
  breaks.clear();
  for (const core::PageLock& lock : element.page_locks) {
    if (lock.offset > from && lock.offset < stop) breaks.push_back(lock.offset);
  }
  std::sort(breaks.begin(), breaks.end());
  breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());

  const std::size_t first = out.size();
  // A fresh list is sized for the lines the text will make; a list being
  // appended to grows by itself.
  if (first == 0) out.reserve(chars.size() / (columns + 1) + 2);
  const auto emit = [&](std::size_t offset, std::span<const std::size_t> positions) {
    LaidOutLine& line = out.emplace_back();
    line.text.resize(positions.size());
    std::size_t ascii = 0;
    while (ascii < positions.size() && chars[positions[ascii]] < 0x80) {
      line.text[ascii] = static_cast<char>(chars[positions[ascii]]);
      ++ascii;
    }
    line.text.resize(ascii);
    for (std::size_t i = ascii; i < positions.size(); ++i) {
      append_utf8(line.text, chars[positions[i]]);
    }
    if (!styles.empty()) {
      line.styles.reserve(positions.size());
      for (std::size_t p : positions) {
        const std::uint32_t source = context.sources[p];
        line.styles.push_back(source == no_source ? core::CharacterStyle{} : styles[source]);
      }
    }
    if (!context.highlight_of.empty()) {
      for (std::size_t i = 0; i < positions.size(); ++i) {
        const std::uint32_t source = context.sources[positions[i]];
        const std::uint32_t id = source == no_source ? 0 : context.highlight_of[source];
        if (id != 0) add_highlighted_char(line.highlights, static_cast<std::uint32_t>(i), id - 1);
      }
    }
    if (!passes.empty()) {
      for (std::size_t p : positions) {
        const std::uint32_t source = context.sources[p];
        if (source != no_source && passes[source]) line.revisions.push_back(*passes[source]);
      }
      std::sort(line.revisions.begin(), line.revisions.end());
      line.revisions.erase(std::unique(line.revisions.begin(), line.revisions.end()),
                           line.revisions.end());
    }
    const bool is_first = out.size() - 1 == first;
    line.element = index;
    line.line = first_line + (out.size() - 1 - first);
    line.gap = is_first ? first_gap : layout.blank_rows;
    line.offset = offset;
    line.kind = LaidOutLineKind::text;
    line.element_type = element.type;
    const double count = static_cast<double>(positions.size());
    switch (alignment) {
      case core::Alignment::left:
        line.x = left_x;
        break;
      case core::Alignment::right:
        line.x = static_cast<float>(layout.right_x - char_width_pt * count);
        break;
      case core::Alignment::center:
        line.x =
            static_cast<float>(layout.indent + char_width_pt / 2 * std::max(0.0, columns - count));
        break;
    }
  };
  std::size_t segment = from;
  for (std::size_t next : breaks) {
    wrap_range(chars, segment, next, columns + 1, context.wrap_buffer, emit);
    segment = next;
  }
  wrap_range(chars, segment, stop, columns + 1, context.wrap_buffer, emit);

  if (has_sentence_data(element.type)) {
    for (std::size_t i = first; i < out.size(); ++i) {
      LaidOutLine& line = out[i];
      const std::size_t limit = i + 1 < out.size() ? out[i + 1].offset : stop;
      line.sentence_start = is_sentence_start(chars, line.offset);
      for (std::size_t p = line.offset + 1; p < limit; ++p) {
        // Most positions fail at once: only a word after white space can start one.
        if (!is_space_char(chars[p - 1]) || is_space_char(chars[p])) continue;
        if (is_sentence_start(chars, p)) line.inner_sentences.push_back(p);
      }
    }
  }

  if (!element.page_locks.empty()) {
    const std::size_t limit = from == 0 ? std::max<std::size_t>(stop, 1) : stop;
    std::vector<const core::PageLock*> falling;
    for (const core::PageLock& lock : element.page_locks) {
      const bool inside =
          from == 0 ? lock.offset < limit : lock.offset > from && lock.offset < stop;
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
