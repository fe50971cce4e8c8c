#include "brevane/core/element_format.hpp"

#include <algorithm>
#include <cmath>

namespace brevane::core {
namespace {

// How a type's column sits on the page. Only columns that reach the right
// edge of the text area (page width less one inch) depend on the page size.
enum class Span : std::uint8_t {
  fixed,       // left and right as given
  to_edge,     // left as given, right at the edge
  transition,  // the 2.4-inch column ending at the edge
};

struct BuiltIn {
  Span span;
  double left;
  double right;
  Alignment alignment;
  std::uint32_t before;
  std::uint32_t after;
  bool uppercase;
  bool bold;
  bool italic;
  bool underline;
  bool starts_new_page;
};

constexpr double transition_width = 2.4;
constexpr std::uint32_t max_spacing = 9;

// Rows in ordinal order of `ElementType`; the follow-on type comes from the
// element type table.
constexpr std::array<BuiltIn, element_type_count> built_ins = {{
    // span, left, right, alignment, before, after, upper, bold, italic, underline, new page
    {Span::to_edge, 1.5, 0, Alignment::left, 2, 1, true, true, false, false, false},
    {Span::to_edge, 1.5, 0, Alignment::left, 1, 1, false, false, false, false, false},
    {Span::fixed, 3.5, 6.3, Alignment::left, 2, 0, true, false, false, false, false},
    {Span::fixed, 2.5, 6.0, Alignment::left, 0, 1, false, false, false, false, false},
    {Span::fixed, 3.0, 5.4, Alignment::left, 0, 0, false, false, false, false, false},
    {Span::transition, 0, 0, Alignment::right, 2, 1, true, false, false, false, false},
    {Span::to_edge, 1.5, 0, Alignment::left, 2, 1, true, true, false, false, false},
    {Span::to_edge, 1.5, 0, Alignment::left, 1, 1, false, false, false, false, false},
    {Span::to_edge, 1.5, 0, Alignment::center, 0, 1, true, true, false, true, true},
    {Span::to_edge, 1.5, 0, Alignment::center, 2, 1, true, true, false, true, false},
    {Span::fixed, 2.5, 6.0, Alignment::left, 0, 1, false, false, true, false, false},
    {Span::to_edge, 1.5, 0, Alignment::center, 1, 1, false, false, false, false, false},
    {Span::to_edge, 1.5, 0, Alignment::center, 2, 1, true, false, false, false, false},
    {Span::to_edge, 1.5, 0, Alignment::center, 2, 1, true, false, false, true, false},
}};

}  // namespace

double page_width_inches(PageSize page_size) {
  return page_size == PageSize::a4 ? 595.28 / 72 : 8.5;
}

ResolvedElementFormat default_element_format(ElementType type, PageSize page_size) {
  const BuiltIn& row = built_ins[element_type_index(type)];
  const double right_edge = page_width_inches(page_size) - 1;
  ResolvedElementFormat format;
  switch (row.span) {
    case Span::fixed:
      format.left_indent = row.left;
      format.right_indent = row.right;
      break;
    case Span::to_edge:
      format.left_indent = row.left;
      format.right_indent = right_edge;
      break;
    case Span::transition:
      format.left_indent = right_edge - transition_width;
      format.right_indent = right_edge;
      break;
  }
  format.alignment = row.alignment;
  format.space_before = row.before;
  format.space_after = row.after;
  format.uppercase = row.uppercase;
  format.bold = row.bold;
  format.italic = row.italic;
  format.underline = row.underline;
  format.starts_new_page = row.starts_new_page;
  format.line_spacing = 1;
  format.next_element = next_element_type(type);
  return format;
}

ResolvedElementFormat resolve_element_format(PageSize page_size,
                                             const ElementFormat& override_format,
                                             ElementType type) {
  const ElementFormat& o = override_format;
  ResolvedElementFormat format = default_element_format(type, page_size);

  // Right first, against the page width itself; then left inside [0, right − 1];
  // then right again so the column is at least one inch wide.
  double right =
      std::min(o.right_indent.value_or(format.right_indent), page_width_inches(page_size));
  double left = std::max(std::min(o.left_indent.value_or(format.left_indent), right - 1), 0.0);
  right = std::max(right, left + 1);
  format.left_indent = left;
  format.right_indent = right;

  format.space_before = std::min(o.space_before.value_or(format.space_before), max_spacing);
  format.space_after = std::min(o.space_after.value_or(format.space_after), max_spacing);
  format.alignment = o.alignment.value_or(format.alignment);
  format.uppercase = o.uppercase.value_or(format.uppercase);
  format.bold = o.bold.value_or(format.bold);
  format.italic = o.italic.value_or(format.italic);
  format.underline = o.underline.value_or(format.underline);
  format.starts_new_page = o.starts_new_page.value_or(format.starts_new_page);
  format.next_element = o.next_element.value_or(format.next_element);
  format.line_spacing = std::clamp<std::uint32_t>(o.line_spacing.value_or(1), 1, 3);
  return format;
}

ResolvedElementFormat resolve_element_format(PageSize page_size,
                                             const ElementFormatOverrides& overrides,
                                             ElementType type) {
  auto found = overrides.find(type);
  if (found == overrides.end()) return default_element_format(type, page_size);
  return resolve_element_format(page_size, found->second, type);
}

std::uint32_t format_columns(const ResolvedElementFormat& format) {
  // The tolerance absorbs binary rounding: (4.3 − 1.2) × 10 is 30.999999999999996.
  const double columns = std::floor((format.right_indent - format.left_indent) * 10 + 0.000001);
  if (!(columns >= 1)) return 1;
  // Resolved columns are at most a page wide, but guard the conversion anyway.
  if (columns >= 4294967295.0) return 4294967295u;
  return static_cast<std::uint32_t>(columns);
}

std::uint32_t wrap_limit(std::uint32_t columns) {
  return columns == 4294967295u ? columns : columns + 1;
}

}  // namespace brevane::core
