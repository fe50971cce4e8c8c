#include "brevane/pdf/styled_line.hpp"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "brevane/pagination/text_measure.hpp"
#include "brevane/pdf/text_fit.hpp"

namespace brevane::pdf {

namespace {

constexpr float advance = 7.2f;

const core::CharacterStyle& style_at(const pagination::PageLine& line, std::size_t index) {
  static const core::CharacterStyle plain;
  return index < line.styles.size() ? line.styles[index] : plain;
}

std::string text_of(const std::vector<char32_t>& chars, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to; ++i) pagination::append_utf8(text, chars[i]);
  return text;
}

/// True when two characters' text is drawn alike. Highlights play no part:
/// backgrounds and tag marks are drawn apart from the text, so a tagged word
/// stays inside its line's text run.
bool same_text_style(const core::CharacterStyle& a, const core::CharacterStyle& b) {
  return a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
         a.strikethrough == b.strikethrough && a.color == b.color;
}

RgbColour colour_or_black(const std::optional<std::string>& value) {
  if (value) {
    if (auto colour = parse_colour_rgb(*value)) return *colour;
  }
  return {};
}

void draw_run(PdfPageBuilder& page, const pagination::PageLine& line,
              const std::vector<char32_t>& chars, std::size_t from, std::size_t to, float y) {
  const core::CharacterStyle& style = style_at(line, from);
  const float n = static_cast<float>(to - from);
  const float x = line.x + static_cast<float>(from) * advance;
  const RgbColour colour = colour_or_black(style.color);
  page.operations.emplace_back(op::SetFillColour{colour.red, colour.green, colour.blue});
  static const FontSet standard;
  const FontSet& fonts = page.fonts ? *page.fonts : standard;
  const RunFace face = run_face(fonts, style.bold || line.bold, style.italic || line.italic);
  const std::string text = text_of(chars, from, to);
  draw_text(page, face.face, 12, x, y, text);
  if (face.drawn_twice) draw_text(page, face.face, 12, x + 0.35f, y, text);
  const bool underline = style.underline || line.underline;
  if (underline || style.strikethrough) {
    page.operations.emplace_back(op::SetOutlineColour{colour.red, colour.green, colour.blue});
  }
  if (underline) draw_underline(page, x, y, text);
  if (style.strikethrough) {
    page.operations.emplace_back(op::Line{{{x, y + 3.6f}, {x + advance * n, y + 3.6f}}, false});
  }
}

/// The value a run names, or none for an index past the table.
const std::string* value_of(const pagination::HighlightRun& run,
                            std::span<const std::string> values) {
  return run.value < values.size() ? &values[run.value] : nullptr;
}

/// A filled rectangle behind every run of characters whose highlight is a
/// colour, all before the line's text so no background covers a glyph.
void draw_backgrounds(PdfPageBuilder& page, const pagination::PageLine& line,
                      std::span<const std::string> values, std::size_t count, float y) {
  for (const pagination::HighlightRun& run : line.highlights) {
    const std::size_t end = std::min<std::size_t>(run.to, count);
    const std::string* value = value_of(run, values);
    if (!value || run.from >= end) continue;
    if (auto fill = parse_colour_rgb(*value)) {
      page.operations.emplace_back(op::SetFillColour{fill->red, fill->green, fill->blue});
      page.operations.emplace_back(
          op::Rectangle{line.x + static_cast<float>(run.from) * advance, y - 3,
                        advance * static_cast<float>(end - run.from), 12, Paint::fill, true});
    }
  }
}

/// The shape and colour of a tag-mark highlight value, or none.
struct TagMark {
  TagMarkShape shape;
  RgbColour colour;
};

std::optional<TagMark> tag_mark_of(std::string_view value) {
  if (!value.starts_with(tag_mark_prefix)) return std::nullopt;
  const std::string_view rest = value.substr(tag_mark_prefix.size());
  const std::size_t colon = rest.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view shape_name = rest.substr(0, colon);
  TagMarkShape shape;
  if (shape_name == "circle") {
    shape = TagMarkShape::circle;
  } else if (shape_name == "asterisk") {
    shape = TagMarkShape::asterisk;
  } else if (shape_name == "box") {
    shape = TagMarkShape::box;
  } else if (shape_name == "underline") {
    shape = TagMarkShape::underline;
  } else {
    return std::nullopt;
  }
  auto colour = parse_colour_rgb(rest.substr(colon + 1));
  if (!colour) return std::nullopt;
  return TagMark{shape, *colour};
}

/// The shape of every run whose highlight describes a tag mark, around the
/// run's characters with white space at both ends left out. A script page
/// carries thousands of marks, so a line's marks share one saved state
/// (restoring it brings back the black colours and the page's line width),
/// count from the line's start on its baseline, which keeps their numbers
/// short, and set an outline colour only where it changes.
void draw_tag_marks(PdfPageBuilder& page, const pagination::PageLine& line,
                    std::span<const std::string> values, const std::vector<char32_t>& chars,
                    float y) {
  bool saved = false;
  std::optional<RgbColour> outline;
  for (const pagination::HighlightRun& run : line.highlights) {
    const std::string* value = value_of(run, values);
    if (!value) continue;
    const std::optional<TagMark> mark = tag_mark_of(*value);
    if (!mark) continue;
    std::size_t first = run.from;
    std::size_t last = std::min<std::size_t>(run.to, chars.size());
    while (first < last && pagination::is_space_char(chars[first])) ++first;
    while (last > first && pagination::is_space_char(chars[last - 1])) --last;
    if (first == last) continue;
    if (!saved) {
      page.operations.emplace_back(op::SaveState{});
      page.operations.emplace_back(op::Translate{line.x, y});
      page.operations.emplace_back(op::SetLineWidth{0.9f});
      saved = true;
    }
    if (mark->shape != TagMarkShape::asterisk && outline != mark->colour) {
      page.operations.emplace_back(
          op::SetOutlineColour{mark->colour.red, mark->colour.green, mark->colour.blue});
      outline = mark->colour;
    }
    add_tag_mark_shape(page, mark->shape, mark->colour, static_cast<float>(first) * advance, 0,
                       static_cast<float>(last - first) * advance);
  }
  if (saved) page.operations.emplace_back(op::RestoreState{});
}

}  // namespace

void draw_page_line(PdfPageBuilder& page, const pagination::PageLine& line,
                    std::span<const std::string> highlight_values, float y) {
  std::vector<char32_t> chars;
  pagination::append_code_points(line.text, chars);
  if (!line.highlights.empty()) draw_backgrounds(page, line, highlight_values, chars.size(), y);
  std::size_t start = 0;
  for (std::size_t i = 1; i <= chars.size(); ++i) {
    if (i == chars.size() || !same_text_style(style_at(line, i), style_at(line, start))) {
      draw_run(page, line, chars, start, i, y);
      start = i;
    }
  }
  page.operations.emplace_back(op::SetFillColour{0, 0, 0});
  page.operations.emplace_back(op::SetOutlineColour{0, 0, 0});
  if (!line.highlights.empty()) draw_tag_marks(page, line, highlight_values, chars, y);
}

}  // namespace brevane::pdf
