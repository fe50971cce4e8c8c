/*
 * Draws breakdown sheets: a header, a row of scene details, a description, then boxes of entries
 * flowing down three columns. render_breakdown_pages walks the sheets, and render_sheet lays out
 * one sheet over as many pages as it needs. Most drawing helpers take the top of their block, and
 * those that return a float give the height where the next block can start, so the calls must run
 * from the top of the page down. All of them append to one PdfPageBuilder, whose line width and
 * colours carry over from call to call.
 */
#include "brevane/pdf/breakdown_sheet.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string>

#include "brevane/core/unicode_text.hpp"
#include "brevane/pagination/text_measure.hpp"
#include "brevane/pdf/sheet_text.hpp"

namespace brevane::pdf {

namespace {

// Also the left edge of everything framed here, the shared header and rows included.
constexpr float margin = 48;
constexpr float rule_grey = 0.62f;
constexpr float line_height = 11;
/// A box's frame (title band and padding) besides its lines.
constexpr float box_frame = 29;
/// Space between boxes in a column.
constexpr float box_gap = 8;
/// No box reaches below y = 62: a line fits while its baseline area stays
/// above this.
constexpr float lowest_lines_base = 91;
// Longer descriptions are cut to this many lines, the last ending in an ellipsis.
constexpr std::size_t description_lines = 3;

float chars(std::string_view text) {
  return static_cast<float>(core::code_point_count(text));
}

/// ⌊value⌋, 0 below 0, and then at least 1.
std::uint32_t char_budget(float value) {
  const float whole = std::floor(value);
  return whole >= 1 ? static_cast<std::uint32_t>(whole) : 1;
}

void outline(PdfPageBuilder& page, float x, float bottom, float width, float height) {
  page.operations.emplace_back(op::SetOutlineColour{rule_grey, rule_grey, rule_grey});
  page.operations.emplace_back(op::Rectangle{x, bottom, width, height, Paint::stroke});
}

void rule(PdfPageBuilder& page, PathPoint from, PathPoint to) {
  page.operations.emplace_back(op::SetOutlineColour{rule_grey, rule_grey, rule_grey});
  page.operations.emplace_back(op::Line{{from, to}, false});
}

/// The sheet's measures on one paper size.
struct SheetLayout {
  float page_width;
  float page_height;
  float content_width;
  float column_width;
  std::uint32_t entry_chars;
  std::uint32_t description_chars;

  explicit SheetLayout(const PageGeometry& geometry)
      : page_width(geometry.width),
        page_height(geometry.height),
        content_width(geometry.width - 2 * margin),
        column_width((content_width - 16) / 3),
        entry_chars(char_budget((column_width - 16) / 5.4f)),
        description_chars(char_budget((content_width - 10) / 5.4f)) {}

  // The step of 8 beyond the column width is the gap; the two gaps make up the 16 taken off in
  // column_width.
  float column_x(std::size_t column) const {
    return margin + static_cast<float>(column) * (column_width + 8);
  }
};

/// The key in a box's title band: the category's mark beside "abc", or a
/// swatch of its highlight.
void draw_box_key(PdfPageBuilder& page, const BreakdownBoxRequest& box, float kx, float ky) {
  // A colour that cannot be read falls back to grey, so the key is still drawn.
  const RgbColour colour = parse_colour_rgb(box.color).value_or(RgbColour{0.6f, 0.6f, 0.6f});
  switch (box.mark) {
    case core::TagMarkShape::highlight: {
      // Keeps 55 percent of the colour's distance from white, so a channel of 0 becomes 0.45 and
      // the full-strength outline stands out against the swatch.
      const auto light = [](float c) { return 1 - 0.55f * (1 - c); };
      page.operations.emplace_back(
          op::SetFillColour{light(colour.red), light(colour.green), light(colour.blue)});
      page.operations.emplace_back(op::Rectangle{kx, ky - 2.5f, 20, 9.5f, Paint::fill});
      page.operations.emplace_back(op::SetOutlineColour{colour.red, colour.green, colour.blue});
      page.operations.emplace_back(op::Rectangle{kx, ky - 2.5f, 20, 9.5f, Paint::stroke});
      // Back to black, or the box's title and lines, drawn after the key, would take on the
      // swatch's colour.
      page.operations.emplace_back(op::SetFillColour{0, 0, 0});
      break;
    }
    case core::TagMarkShape::asterisk:
      draw_text_run(page, kx + 2, ky, 8, false, true, "abc");
      draw_tag_mark(page, box.mark, colour, kx + 2, ky - 1.5f, 14.4f);
      break;
    case core::TagMarkShape::circle:
    case core::TagMarkShape::box:
    case core::TagMarkShape::underline:
      draw_text_run(page, kx + 2.5f, ky + 0.5f, 8, false, true, "abc");
      draw_tag_mark(page, box.mark, colour, kx + 3.5f, ky - 1, 13);
      break;
  }
}

/// One piece of a box: its frame, key and title, and `lines`.
void draw_box_piece(PdfPageBuilder& page, const SheetLayout& layout, const BreakdownBoxRequest& box,
                    std::span<const std::string> lines, float x, float top) {
  // A split box repeats its frame, key and title on every piece, so each part can be read alone.
  // The height must match what render_sheet takes off the column.
  const float width = layout.column_width;
  const float height = box_frame + line_height * static_cast<float>(lines.size());
  outline(page, x, top - height, width, height);
  rule(page, {x, top - 17}, {x + width, top - 17});
  draw_box_key(page, box, x + width - 26, top - 12);
  // The same width that start_page sets, so the next frame is stroked at 0.6 whatever the key
  // used.
  page.operations.emplace_back(op::SetLineWidth{0.6f});
  // The 44 covers 6 points of padding on the left and 38 on the right, where the key begins 26
  // from the edge, leaving 12 points between title and key.
  const std::string title = fit_text_to_width(core::upper_case(box.name), width - 44, 8);
  draw_text_run(page, x + 6, top - 11.5f, 8, true, false, title);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    draw_text_run(page, x + 6, top - 31 - line_height * static_cast<float>(i), 9, false, false,
                  lines[i]);
  }
}

/// Draws the description box from `top` and returns its bottom.
float draw_description(PdfPageBuilder& page, const SheetLayout& layout, std::string_view synopsis,
                       float top) {
  std::vector<std::string> lines = pagination::wrap_text(synopsis, layout.description_chars);
  const std::size_t shown = std::min(lines.size(), description_lines);
  // An empty synopsis keeps the height of one line, 20 + 11 = 31. Five wrapped lines show three,
  // at 20 + 33 = 53.
  const float height = lines.empty() ? 31 : 20 + line_height * static_cast<float>(shown);
  outline(page, margin, top - height, layout.content_width, height);
  draw_text_run(page, 53, top - 9, 7, true, true, "DESCRIPTION");
  if (lines.size() > description_lines) {
    std::string& last = lines[description_lines - 1];
    // Trailing space is trimmed first, so the ellipsis sits directly against the last word.
    last = std::string(core::trim_white_space_end(last)) + "\u2026";
  }
  for (std::size_t i = 0; i < shown; ++i) {
    draw_text_run(page, 53, top - 9 - line_height * static_cast<float>(i + 1), 9, false, false,
                  lines[i]);
  }
  return top - height;
}

/// Lays out one sheet (its first page and any continuation pages).
void render_sheet(const BreakdownRequest& request, const SheetLayout& layout,
                  const PageGeometry& geometry, const FontSet& fonts, std::uint32_t number,
                  std::uint32_t count, std::vector<PdfPage>& pages) {
  // `number` counts from 1, as printed in the heading, so it must lie between 1 and the number of
  // sheets.
  const BreakdownSheetRequest& sheet = request.sheets[number - 1];
  const float width = layout.content_width;
  PdfPageBuilder page{{}, &fonts};
  // Begins the first page and every continuation alike, and returns the height below the header.
  // The same `page` is used again after finish_sheet_page.
  const auto start_page = [&](bool continued) {
    page.operations.emplace_back(op::SetLineWidth{0.6f});
    return draw_breakdown_sheet_header(page, request, sheet.length, number, width,
                                       layout.page_height, continued);
  };

  float y = start_page(false);
  // The fractions add up to 1, so the five cells fill the row exactly.
  y = draw_box_row(page, y, width,
                   {{"SCENE #", sheet.scene_number, 0.12f},
                    {"SET", sheet.location, 0.43f},
                    {"INT/EXT", sheet.int_ext, 0.13f},
                    {"D/N", sheet.time, 0.14f},
                    {"SCRIPT PAGES", sheet.pages, 0.18f}});
  float start = draw_description(page, layout, sheet.synopsis, y - 8) - 10;

  bool any_lines = false;
  std::array<float, 3> columns = {start, start, start};
  BoxEntries boxes{sheet.boxes, layout.entry_chars};
  while (const std::optional<BoxEntryLines> next = next_box_entry_lines(boxes)) {
    any_lines = true;
    const BreakdownBoxRequest& box = *next->box;
    // A view into `next`, which lives for the whole pass of the outer loop; taking pieces off the
    // front copies no text.
    std::span<const std::string> left(next->lines);
    while (!left.empty()) {
      // The highest column; the first of equals is the leftmost.
      const std::size_t column = static_cast<std::size_t>(
          std::max_element(columns.begin(), columns.end()) - columns.begin());
      const float top = columns[column];
      // Lines that fit with the frame above y = 62. From a top of 135, (135 - 91) / 11 gives 4,
      // and the box ends at 135 - 29 - 44 = 62. If the highest column has no space, the lower ones
      // have none either.
      const float room = std::floor((top - lowest_lines_base) / line_height);
      const std::size_t fits = room > 0 ? static_cast<std::size_t>(room) : 0;
      // An empty column takes a single line; under another box a piece
      // needs three lines (or the rest) to be worth starting there.
      const std::size_t needed = top >= start ? 1 : std::min<std::size_t>(3, left.size());
      if (fits < needed) {
        finish_sheet_page(geometry, number, count, page, pages);
        start = start_page(true);
        columns = {start, start, start};
        // The same lines are tried again on the new page. An empty column asks for a single line,
        // so this moves on as long as the header leaves `start` at 102 or higher.
        continue;
      }
      const std::size_t k = std::min(fits, left.size());
      draw_box_piece(page, layout, box, left.first(k), layout.column_x(column), top);
      // The next box in this column starts a gap below this piece.
      columns[column] = top - (box_frame + line_height * static_cast<float>(k)) - box_gap;
      left = left.subspan(k);
    }
  }
  // No page break can have happened in this case, so the note goes on the sheet's first page.
  if (!any_lines) {
    draw_text_run(page, margin, start - 14, 10, false, true, "Nothing is tagged in this scene.");
  }
  finish_sheet_page(geometry, number, count, page, pages);
}

}  // namespace

// Each box takes its fraction of `width`, and its value is fitted to that share less 5 points on
// both sides: at 516 wide, 0.12 gives 61.9 and leaves 51.9 for text. Dividers are drawn from the
// second box on, as the frame supplies the outer edges. Returns the row's bottom.
float draw_box_row(PdfPageBuilder& page, float top, float width, const std::vector<RowBox>& boxes) {
  outline(page, margin, top - 28, width, 28);
  float x = margin;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const RowBox& box = boxes[i];
    if (i > 0) rule(page, {x, top}, {x, top - 28});
    draw_text_run(page, x + 5, top - 9, 7, true, true, box.label);
    draw_text_run(page, x + 5, top - 22, 10, true, false,
                  fit_text_to_width(box.value, box.fraction * width - 10, 10));
    x += box.fraction * width;
  }
  return top - 28;
}

float draw_breakdown_sheet_header(PdfPageBuilder& page, const BreakdownRequest& request,
                                  std::string_view length, std::uint32_t sheet_number, float width,
                                  float height, bool continued) {
  const float top = height - margin;
  outline(page, margin, top - 34, width, 34);
  const std::string heading = "BREAKDOWN SHEET #" + std::to_string(sheet_number);
  draw_text_run(page, 54, top - 22, 14, false, false, heading);
  if (continued) {
    // Placed 8 points after the heading, whose width is 0.6 of 14 points for each character: with
    // 18 characters, as for sheet 1, that is 54 + 8 + 151.2 = 213.2.
    draw_text_run(page, 54 + 8 + chars(heading) * 14 * 0.6f, top - 21, 9, false, true,
                  "(continued)");
  }
  draw_label_value(page, top, margin + 0.5f * width, "Page Count:", length, 0.24f * width);
  draw_label_value(page, top, margin + 0.76f * width, "Date:", request.date, 0.23f * width);
  // The title row starts 8 points under the 34-point heading frame and is followed by 8 more, so
  // the result is 78 below `top`; on a page 792 high that is 666.
  return draw_box_row(page, top - 42, width, {{"PROJECT TITLE", request.title, 1}}) - 8;
}

std::vector<PdfPage> render_breakdown_pages(const BreakdownRequest& request,
                                            const PageGeometry& geometry, const FontSet& fonts) {
  std::vector<PdfPage> pages;
  const SheetLayout layout(geometry);
  const auto count = static_cast<std::uint32_t>(request.sheets.size());
  // Every sheet starts on a new page, and a request without sheets gives no pages.
  for (std::uint32_t number = 1; number <= count; ++number) {
    render_sheet(request, layout, geometry, fonts, number, count, pages);
  }
  return pages;
}

}  // namespace brevane::pdf
