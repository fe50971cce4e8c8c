/*
 * Appends the drawing operations for text, tag marks and sheet footers to a page under
 * construction. The other text helpers go through draw_text, which paints in whatever fill colour
 * is current, so those that change the colour set it before and return it to black after. Widths
 * are estimated from the number of code points, at 0.6 of the font size each, which holds for a
 * fixed-pitch face of that width.
 */
#include "brevane/pdf/page_builder.hpp"

#include <algorithm>
#include <string>

#include "brevane/core/unicode_text.hpp"

namespace brevane::pdf {

namespace {

float chars(std::string_view text) {
  return static_cast<float>(core::code_point_count(text));
}

const FontSet& fonts_of(const PdfPageBuilder& page) {
  // A page built without fonts uses one default set, shared by all such pages and alive for the
  // whole program.
  static const FontSet standard;
  return page.fonts ? *page.fonts : standard;
}

op::SetFillColour black_fill() {
  return {0, 0, 0};
}

}  // namespace

void draw_text(PdfPageBuilder& page, FontFace face, float size, float x, float y,
               std::string_view text) {
  page.operations.emplace_back(op::BeginText{});
  page.operations.emplace_back(op::SetTextPosition{x, y});
  page.operations.emplace_back(op::SetFont{face, size});
  page.operations.emplace_back(op::ShowText{std::string(text)});
  page.operations.emplace_back(op::EndText{});
}

void draw_text_run(PdfPageBuilder& page, float x, float y, float size, bool bold, bool grey,
                   std::string_view text) {
  if (text.empty()) return;
  const float shade = grey ? 0.42f : 0.0f;
  page.operations.emplace_back(op::SetFillColour{shade, shade, shade});
  const RunFace run = run_face(fonts_of(page), bold, false);
  draw_text(page, run.face, size, x, y, text);
  // A face that has to be drawn twice gets a second copy 0.35 points to the right, which thickens
  // the strokes.
  if (run.drawn_twice) draw_text(page, run.face, size, x + 0.35f, y, text);
  page.operations.emplace_back(black_fill());
}

void draw_underline(PdfPageBuilder& page, float x, float y, std::string_view text) {
  // 7.2 is 0.6 of 12 points, so the line fits text set at size 12: five characters give 36 points.
  page.operations.emplace_back(op::Line{{{x, y - 2}, {x + chars(text) * 7.2f, y - 2}}, false});
}

// Strokes use the outline colour and line width already set, so call draw_tag_mark unless the
// caller sets them itself. The asterisk changes the fill colour and leaves it changed; a highlight
// adds nothing here.
void add_tag_mark_shape(PdfPageBuilder& page, TagMarkShape shape, const RgbColour& colour, float x,
                        float y, float width) {
  const float x2 = x + width;
  switch (shape) {
    case TagMarkShape::highlight:
      break;
    case TagMarkShape::circle: {
      // A capsule: straight top and bottom, half circles (quarter-circle
      // Béziers) at the ends.
      const float left = x - 2.5f, right = x2 + 2.5f, bottom = y - 3, top = y + 9;
      // The height is always 12, so the radius is at most 6. A mark 5 wide makes a capsule 10
      // wide, and the radius drops to 5 so the two ends do not overlap.
      const float r = std::min((right - left) / 2, (top - bottom) / 2);
      // The usual distance of the control points for drawing a quarter circle as one cubic Bézier.
      const float k = 0.5522848f * r;
      // Runs clockwise from the top left and ends on its first point. Points flagged true are
      // control points, two before the end point of each quarter circle.
      page.operations.emplace_back(op::Line{{{left + r, top},
                                             {right - r, top},
                                             {right - r + k, top, true},
                                             {right, top - r + k, true},
                                             {right, top - r},
                                             {right, bottom + r - k, true},
                                             {right - r + k, bottom, true},
                                             {right - r, bottom},
                                             {left + r, bottom},
                                             {left + r - k, bottom, true},
                                             {left, bottom + r - k, true},
                                             {left, bottom + r},
                                             {left, top - r + k, true},
                                             {left + r - k, top, true},
                                             {left + r, top}},
                                            true});
      break;
    }
    case TagMarkShape::asterisk: {
      page.operations.emplace_back(op::SetFillColour{colour.red, colour.green, colour.blue});
      const FontSet& fonts = fonts_of(page);
      draw_text(page, fonts.bold.value_or(fonts.regular), 9, x2, y + 4, "*");
      break;
    }
    case TagMarkShape::box:
      page.operations.emplace_back(op::Rectangle{x - 1.5f, y - 3, width + 3, 12, Paint::stroke});
      break;
    case TagMarkShape::underline:
      page.operations.emplace_back(op::Line{{{x, y - 2.2f}, {x2, y - 2.2f}}, false});
      break;
  }
}

void draw_tag_mark(PdfPageBuilder& page, TagMarkShape shape, const RgbColour& colour, float x,
                   float y, float width) {
  page.operations.emplace_back(op::SetOutlineColour{colour.red, colour.green, colour.blue});
  page.operations.emplace_back(op::SetLineWidth{0.9f});
  add_tag_mark_shape(page, shape, colour, x, y, width);
  // Width 1 and black are set outright, whatever was in force before, so a caller that draws with
  // other values has to set them again.
  page.operations.emplace_back(op::SetLineWidth{1});
  page.operations.emplace_back(black_fill());
  page.operations.emplace_back(op::SetOutlineColour{0, 0, 0});
}

void draw_label_value(PdfPageBuilder& page, float top, float x, std::string_view label,
                      std::string_view value, float width) {
  const float baseline = top - 21;
  draw_text_run(page, x, baseline, 9, true, true, label);
  // The added 1 is a blank after the label: "Date:" takes 6 * 5.4 = 32.4 points, and the value is
  // fitted to what remains of `width`.
  const float estimate = (chars(label) + 1) * 9 * 0.6f;
  draw_text_run(page, x + estimate, baseline, 10, true, false,
                fit_text_to_width(value, width - estimate, 10));
}

void finish_sheet_page(const PageGeometry& geometry, std::uint32_t sheet_number,
                       std::uint32_t sheet_count, PdfPageBuilder& page,
                       std::vector<PdfPage>& pages) {
  const std::string footer =
      "Sheet " + std::to_string(sheet_number) + " of " + std::to_string(sheet_count);
  // Ends the footer 48 points from the right edge: "Sheet 1 of 2" is 12 characters of 4.8 points,
  // so on a page 612 wide it starts at 506.4.
  draw_text_run(page, geometry.width - 48 - chars(footer) * 8 * 0.6f, 44, 8, false, true, footer);
  pages.push_back(PdfPage{std::move(page.operations), geometry.width_mm, geometry.height_mm});
  // A moved-from vector has no guaranteed content; clearing it lets the caller build the next
  // sheet with the same builder.
  page.operations.clear();
}

}  // namespace brevane::pdf
