/*
 * Builds the `TitlePage` section from one of two sources. Lines stored as written win and keep
 * their own indents; otherwise the fields are laid out on a row grid, grouped by row and written
 * one paragraph per row. A title page with neither gives an empty `Content`. The finished
 * `Content` then goes into a new section or takes the place of the one in the kept section.
 */
#include "export/export_title_page.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "brevane/core/element_format.hpp"
#include "brevane/core/title_lines.hpp"
#include "export/export_element_settings.hpp"
#include "export/export_text_runs.hpp"
#include "title_layout.hpp"

namespace brevane::fdx {
namespace {

// The page's geometry for laid-out fields.
struct TitleGeometry {
  double width = 8.5;
  double centre_left = 1.25;
  double centre_right = 7.25;
};

// On an 8.5 inch page this is (612 - 108 - 72) / 7.2 = 60 columns, so the centred block is 6
// inches wide and runs from 1.25 to 7.25. At 8.27 inches, 57.7 is cut to 57 columns, and the block
// runs from 1.285 to 6.985.
TitleGeometry title_geometry(core::PageSize page_size) {
  TitleGeometry geometry;
  geometry.width = core::page_width_inches(page_size);
  // Whole 1/10-inch columns between a 1.5 inch left and a 1 inch right margin.
  const double columns = std::floor((72 * geometry.width - 108 - 72) / 7.2);
  geometry.centre_left = (geometry.width - columns / 10) / 2;
  geometry.centre_right = geometry.centre_left + columns / 10;
  return geometry;
}

XmlElement written_line(const core::TitleLine& line, double width) {
  // The three steps keep the left edge on the page and the line at least an inch wide. A right
  // indent of 0.5 with a left indent of 3 first gives left 0, then pushes right out to 1.
  double right = std::min(line.right_indent.value_or(width - 1), width);
  const double left = std::max(std::min(line.left_indent.value_or(1), right - 1), 0.0);
  right = std::max(right, left + 1);
  XmlElement paragraph =
      new_formatted_paragraph(fdx_alignment_name(line.alignment), left, right, line.space_before);
  const std::vector<XmlAttribute> font = default_font_attributes();
  for (XmlElement& run : write_styled_runs(line.text, line.styles, {}, font)) {
    append_xml_child(paragraph, std::move(run));
  }
  return paragraph;
}

int place_rank(core::Alignment alignment) {
  switch (alignment) {
    case core::Alignment::center:
      return 0;
    case core::Alignment::left:
      return 1;
    case core::Alignment::right:
      return 2;
  }
  return 0;
}

// One row's texts by place.
struct RowGroup {
  std::uint64_t row = 0;
  const TitlePagePiece* center = nullptr;
  const TitlePagePiece* left = nullptr;
  const TitlePagePiece* right = nullptr;
};

// The groups hold pointers into `pieces`, so the vector must outlive them and must not be changed
// while they are in use.
std::vector<RowGroup> row_groups(std::vector<TitlePagePiece>& pieces) {
  // Sorting by row puts the pieces of a row side by side, which the single pass below relies on.
  // Comparing text and underline last makes the result independent of the order the layout
  // delivered the pieces in.
  std::stable_sort(pieces.begin(), pieces.end(),
                   [](const TitlePagePiece& a, const TitlePagePiece& b) {
                     if (a.row != b.row) return a.row < b.row;
                     const int pa = place_rank(a.alignment), pb = place_rank(b.alignment);
                     if (pa != pb) return pa < pb;
                     if (a.text != b.text) return a.text < b.text;
                     return a.underlined < b.underlined;
                   });
  std::vector<RowGroup> groups;
  for (const TitlePagePiece& piece : pieces) {
    if (groups.empty() || groups.back().row != piece.row) groups.push_back({piece.row});
    RowGroup& group = groups.back();
    const TitlePagePiece*& slot = piece.alignment == core::Alignment::center ? group.center
                                  : piece.alignment == core::Alignment::left ? group.left
                                                                             : group.right;
    // The first piece in sort order keeps the place: of two left texts "A" and "B" on one row, "A"
    // is used.
    if (!slot) slot = &piece;
  }
  return groups;
}

void append_laid_out_fields(XmlElement& content, const core::TitlePage& title_page,
                            const TitleGeometry& geometry, bool a4) {
  std::vector<TitlePagePiece> pieces = layout_title_page_text(title_page, a4);
  const std::vector<XmlAttribute> font = default_font_attributes();
  std::optional<std::uint64_t> previous;
  for (const RowGroup& group : row_groups(pieces)) {
    // Counts the empty rows in between: row 5 after row 2 gives 5 - (2 + 1) = 2. Rows rise from
    // group to group, so the unsigned subtraction cannot wrap.
    const std::uint64_t space = previous ? group.row - (*previous + 1) : group.row;
    previous = group.row;
    if (group.center) {
      XmlElement paragraph =
          new_formatted_paragraph("Center", geometry.centre_left, geometry.centre_right, space);
      core::CharacterStyle style;
      style.underline = group.center->underlined;
      append_xml_child(paragraph, write_text_run(group.center->text, style, font));
      append_xml_child(content, std::move(paragraph));
      // A centred text takes the row for itself; left and right texts of that row are not written.
      continue;
    }
    std::string text = group.left ? group.left->text : std::string();
    // The tab is written even when there is no left text, because it is what moves the right text
    // to the tab stop.
    if (group.right) text += '\t' + group.right->text;
    XmlElement paragraph = new_formatted_paragraph("Left", 1, geometry.width - 1, space);
    append_xml_child(paragraph, write_text_run(text, {}, font));
    // The stop sits on the paragraph's right indent, so the text after the tab ends at the right
    // margin.
    if (text.find('\t') != std::string::npos) {
      XmlElement stops{"Tabstops", {}, {}};
      append_xml_child(
          stops,
          XmlElement{
              "Tabstop", {{"Position", fdx_inches(geometry.width - 1)}, {"Type", "Right"}}, {}});
      append_xml_child(paragraph, std::move(stops));
    }
    append_xml_child(content, std::move(paragraph));
  }
}

}  // namespace

XmlElement write_title_page(const core::BrevaneDocument& document, std::optional<XmlElement> kept) {
  const core::TitlePage& title_page = document.project.title_page;
  const core::PageSize page_size = document.project.settings.page_size;
  const TitleGeometry geometry = title_geometry(page_size);
  XmlElement content{"Content", {}, {}};
  if (!title_page.as_written.empty()) {
    for (const core::TitleLine& line : title_page.as_written) {
      append_xml_child(content, written_line(line, geometry.width));
    }
  } else if (core::title_page_has_text(title_page)) {
    append_laid_out_fields(content, title_page, geometry, page_size == core::PageSize::a4);
  }
  if (!kept) {
    XmlElement section{"TitlePage", {}, {}};
    append_xml_child(section, std::move(content));
    return section;
  }
  XmlElement section = std::move(*kept);
  const auto old = std::find_if(
      section.children.begin(), section.children.end(),
      [](const XmlNode& node) { return node.is_element() && node.element->name == "Content"; });
  auto node = std::make_unique<XmlElement>(std::move(content));
  if (old != section.children.end()) {
    // Swapping the element inside its node keeps the `Content` at its old position among the
    // section's other children.
    old->element = std::move(node);
  } else {
    section.children.insert(section.children.begin(), XmlNode{std::move(node), {}});
  }
  return section;
}

}  // namespace brevane::fdx
