/*
 * Turns paper size, margins and element formats into the numbers that layout works with: rows of
 * 12 points, columns of fixed-width characters and edges in points, with inches multiplied by 72.
 * For pictures the functions chain: `wanted_picture_rows` turns a height into rows,
 * `granted_picture_rows` caps them by the room the text lines leave, and `picture_box` shrinks the
 * picture to that grant. No state is kept between calls.
 */
#include "brevane/pagination/page_geometry.hpp"

#include <algorithm>
#include <cmath>

namespace brevane::pagination {
namespace {

// A dimension the document cannot mean: not finite, zero or negative.
double usable_length(float inches) {
  return std::isfinite(inches) && inches > 0 ? static_cast<double>(inches) : 0.0;
}

}  // namespace

PaperSize paper_size(core::PageSize page_size) {
  if (page_size == core::PageSize::a4) return {595.28f, 841.89f, 210.0f, 297.0f};
  return {612.0f, 792.0f, 215.9f, 279.4f};
}

double page_height_inches(core::PageSize page_size) {
  return page_size == core::PageSize::a4 ? 841.89 / 72 : 11.0;
}

// Letter paper with one-inch margins gives (11 - 1 - 1) * 72 / 12 = 54 rows.
std::uint32_t rows_per_page(core::PageSize page_size, const core::PageMargins& margins) {
  // The tolerance keeps inch arithmetic such as 53.99999999 from losing a row.
  const double rows = std::floor(
      (page_height_inches(page_size) - margins.top - margins.bottom) * 72 / 12 + 0.000000001);
  // The negated test also catches NaN, and both bounds are checked before the cast, which is
  // undefined for a value out of range.
  if (!(rows >= 1)) return 1;
  if (rows >= max_rows_per_page) return max_rows_per_page;
  return static_cast<std::uint32_t>(rows);
}

std::uint32_t usable_rows(std::uint32_t rows_per_page, bool split_scenes) {
  if (!split_scenes) return rows_per_page;
  // 54 rows leave 52 and 6 leave 4; from 5 down the answer is 3.
  return rows_per_page > 5 ? rows_per_page - 2 : 3;
}

ElementLayout element_layout(const core::ResolvedElementFormat& format) {
  ElementLayout layout;
  layout.alignment = format.alignment;
  layout.columns = core::format_columns(format);
  layout.indent = static_cast<float>(format.left_indent * 72);
  layout.right_x = static_cast<float>(layout.columns * char_width_pt + layout.indent);
  layout.space_before = format.space_before;
  layout.space_after = format.space_after;
  // Spacings 0 and 1 both put no blank row between lines; 2 puts one.
  layout.blank_rows = format.line_spacing == 0 ? 0 : format.line_spacing - 1;
  layout.uppercase = format.uppercase;
  layout.bold = format.bold;
  layout.italic = format.italic;
  layout.underline = format.underline;
  layout.starts_new_page = format.starts_new_page;
  return layout;
}

ElementLayouts element_layouts(core::PageSize page_size,
                               const core::ElementFormatOverrides& overrides) {
  ElementLayouts layouts;
  for (core::ElementType type : core::all_element_types) {
    layouts[core::element_type_index(type)] =
        element_layout(core::resolve_element_format(page_size, overrides, type));
  }
  return layouts;
}

std::uint32_t keep_with_rows(core::ElementType type) {
  switch (type) {
    case core::ElementType::scene_heading:
    case core::ElementType::new_act:
      return 2;
    case core::ElementType::character:
      return 1;
    default:
      return 0;
  }
}

DualMeasure dual_measure(core::ElementType type, core::DualSide side) {
  const float base = side == core::DualSide::second ? dual_second_x : dual_first_x;
  switch (type) {
    case core::ElementType::character:
      return {base + 50.4f, 20};
    case core::ElementType::parenthetical:
      return {base + 21.6f, 22};
    default:
      return {base, 27};
  }
}

float continued_foot_x(const PaperSize& paper) {
  return static_cast<float>(static_cast<double>(paper.width_pt) - 72 - 79.2);
}

bool shows_picture(core::ElementType type) {
  return type == core::ElementType::action || type == core::ElementType::shot ||
         type == core::ElementType::general_text || type == core::ElementType::centered;
}

double wanted_picture_rows(float height_in) {
  // Rounding to tenths of a row first drops a slight excess: 2.005 inches is 12.03 rows and takes
  // 12, while 2.01 inches is 12.06, becomes 12.1 and takes 13.
  const double tenths = std::round(usable_length(height_in) * 6 * 10);
  return std::max(1.0, std::ceil(tenths / 10));
}

std::uint32_t granted_picture_rows(double wanted, std::uint32_t usable, std::size_t text_lines) {
  // Text that fills the page leaves room 0 instead of a wrapped unsigned value, and the limit
  // below still grants one row.
  const std::size_t room = text_lines < usable ? usable - text_lines : 0;
  const double limit = static_cast<double>(std::max<std::size_t>(1, room));
  return static_cast<std::uint32_t>(std::min(wanted, limit));
}

PictureBox picture_box(const ElementLayout& layout, const core::ElementImage& image,
                       std::uint32_t granted) {
  const double width = usable_length(image.width) * 72;
  const double height = usable_length(image.height) * 72;
  const double field = layout.columns * char_width_pt;
  // With 8 rows granted of 12 wanted, a height of 144 points shrinks to 96. The divisor is at
  // least 1, and the cap of 1.0 means a picture is never enlarged.
  double scale = std::min(1.0, granted / wanted_picture_rows(image.height));
  // One scale serves both sides, so the proportions hold; a width of 0 must not reach the
  // division.
  if (width > 0) scale = std::min(scale, field / width);
  PictureBox box;
  box.width = static_cast<float>(width * scale);
  box.height = static_cast<float>(height * scale);
  switch (layout.alignment) {
    case core::Alignment::left:
      box.x = layout.indent;
      break;
    case core::Alignment::right:
      box.x = static_cast<float>(layout.right_x - width * scale);
      break;
    case core::Alignment::center:
      box.x = static_cast<float>(layout.indent + (field - width * scale) / 2);
      break;
  }
  return box;
}

}  // namespace brevane::pagination
