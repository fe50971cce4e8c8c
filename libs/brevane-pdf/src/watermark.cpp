/*
 * Draws a grey text along the diagonal of each page, rising from the lower left. The text is
 * turned into outlines once, then scaled, rotated and centred for the page's size, and the
 * operations go in right after the content marker, ahead of the page's content. As PDF paints in
 * order, that content covers the watermark.
 */
#include "brevane/pdf/watermark.hpp"

#include <algorithm>
#include <cmath>

#include "brevane/core/unicode_text.hpp"

namespace brevane::pdf {

namespace {

constexpr float watermark_grey = 0.76f;
constexpr float millimetre = 72.0f / 25.4f;

}  // namespace

std::vector<PdfOp> watermark_operations(const TextOutlines& shape, const FontSet& fonts,
                                        float width, float height) {
  const double w = width, h = height;
  const double diagonal = std::sqrt(w * w + h * h);
  // Aims at a text as long as 72 % of the diagonal, within the two size limits. Letter's diagonal
  // is about 1001 points, so a shape 3 ems wide asks for a size of about 240. The lower bound on
  // the width avoids a division by zero.
  const double f = std::min<double>(
      watermark_max_size,
      std::max<double>(watermark_min_size, 0.72 * diagonal / std::max<double>(shape.width, 0.6)));
  const double length = shape.width * f;
  const double a = std::atan2(h, w);
  const double cos_a = std::cos(a), sin_a = std::sin(a);
  // Goes back half the text's length from the page's centre along the baseline, then 0.35 em at
  // right angles below it, so that the letters and not their baseline lie across the centre.
  const double x0 = w / 2 - cos_a * length / 2 + sin_a * 0.35 * f;
  const double y0 = h / 2 - sin_a * length / 2 - cos_a * 0.35 * f;
  const auto out = [](double v) { return static_cast<float>(v); };

  std::vector<PdfOp> ops;
  // Saved and restored around the drawing, so the grey and the line settings do not reach the
  // content that follows.
  ops.emplace_back(op::SaveState{});
  ops.emplace_back(op::SetFillColour{watermark_grey, watermark_grey, watermark_grey});
  if (!shape.contours.empty()) {
    ops.emplace_back(op::SetOutlineColour{watermark_grey, watermark_grey, watermark_grey});
    // The outline is stroked in the fill's grey, which makes the letters slightly heavier in
    // proportion to their size.
    ops.emplace_back(op::SetLineWidth{out(0.018 * f)});
    ops.emplace_back(op::SetLineJoin{});
    ops.emplace_back(op::SetLineCap{});
    op::Polygon polygon{{}, Paint::fill_stroke, true};
    polygon.rings.reserve(shape.contours.size());
    for (const auto& contour : shape.contours) {
      auto& ring = polygon.rings.emplace_back();
      ring.reserve(contour.size());
      for (const OutlinePoint& p : contour) {
        const double px = p.x * f, py = p.y * f;
        ring.push_back(
            {out(x0 + cos_a * px - sin_a * py), out(y0 + sin_a * px + cos_a * py), p.control});
      }
    }
    ops.emplace_back(std::move(polygon));
  } else {
    ops.emplace_back(op::BeginText{});
    ops.emplace_back(op::SetFont{fonts.bold.value_or(fonts.regular), out(f)});
    // The same rotation and starting point as for the outlines, given as a text matrix.
    ops.emplace_back(
        op::SetTextMatrix{out(cos_a), out(sin_a), out(-sin_a), out(cos_a), out(x0), out(y0)});
    ops.emplace_back(op::ShowText{shape.text});
    ops.emplace_back(op::EndText{});
  }
  ops.emplace_back(op::RestoreState{});
  return ops;
}

void insert_after_content_marker(PdfPage& page, std::span<const PdfOp> operations) {
  auto at = std::find_if(page.operations.begin(), page.operations.end(), [](const PdfOp& op) {
    const auto* marker = std::get_if<op::Marker>(&op);
    return marker && marker->name == content_marker;
  });
  // Without a marker the operations go to the very start of the page.
  at = at == page.operations.end() ? page.operations.begin() : at + 1;
  page.operations.insert(at, operations.begin(), operations.end());
}

void draw_watermark(std::vector<PdfPage>& pages, const FontSet& fonts, std::string_view text) {
  const std::string_view trimmed = core::trim_white_space(text);
  if (trimmed.empty() || pages.empty()) return;
  const TextOutlines shape = text_outlines(fonts.heading, trimmed);
  // Pages of one size share their operations; a sheet turned to landscape
  // gets its own along its own diagonal.
  float last_width = -1, last_height = -1;
  std::vector<PdfOp> ops;
  for (PdfPage& page : pages) {
    const float width = page.width_mm * millimetre, height = page.height_mm * millimetre;
    if (width != last_width || height != last_height) {
      ops = watermark_operations(shape, fonts, width, height);
      last_width = width;
      last_height = height;
    }
    insert_after_content_marker(page, ops);
  }
}

}  // namespace brevane::pdf
