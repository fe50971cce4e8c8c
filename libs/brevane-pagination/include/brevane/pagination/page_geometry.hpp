#pragma once
/// The page grid: rows of 12 pt below the top margin, character columns of
/// 7.2 pt, the layout of every element type on it, the fixed columns of dual
/// dialogue, where the generated continuation lines stand, and how many rows
/// a picture takes.
///
/// The paginator, the element line layout and the PDF renderer take every
/// measure from here, so the editor's page view, the PDF and the print-out
/// agree line for line. The user interface's pagination holds the same
/// numbers.

#include <array>
#include <cstdint>

#include "brevane/core/cues.hpp"
#include "brevane/core/element.hpp"
#include "brevane/core/element_format.hpp"
#include "brevane/core/element_type.hpp"
#include "brevane/core/settings.hpp"
#include "brevane/pagination/text_measure.hpp"

namespace brevane::pagination {

/// The paper of a page size, in points and millimetres.
struct PaperSize {
  float width_pt = 0;
  float height_pt = 0;
  float width_mm = 0;
  float height_mm = 0;

  friend bool operator==(const PaperSize&, const PaperSize&) = default;
};

/// Letter: 612 x 792 pt (215.9 x 279.4 mm); A4: 595.28 x 841.89 pt (210 x 297 mm).
PaperSize paper_size(core::PageSize page_size);

/// The page height in inches from which rows are counted: 11 for Letter,
/// 841.89 / 72 for A4.
double page_height_inches(core::PageSize page_size);

/// The most rows a page is given, whatever its margins: a bound for
/// documents that were never validated (negative or absurd margins).
inline constexpr std::uint32_t max_rows_per_page = 10'000;

/// Rows between the top and bottom margins: floor((height − top − bottom) ×
/// 72 / 12 + 1e-9), at least 1 (54 for Letter with 1-inch margins, 58 for A4).
std::uint32_t rows_per_page(core::PageSize page_size, const core::PageMargins& margins);

/// The rows content may fill: all of them, or two fewer when scenes are split
/// (the foot row holds "(CONTINUED)", and the head of the next page
/// "CONTINUED:"). Never below 3 with split scenes, so that a page opened with
/// a "CONTINUED:" head always has a row for content.
std::uint32_t usable_rows(std::uint32_t rows_per_page, bool split_scenes);

/// The measures of one element type on the page.
struct ElementLayout {
  core::Alignment alignment = core::Alignment::left;
  /// Right edge of right-aligned text: columns × 7.2 + indent.
  float right_x = 0;
  /// Characters per line: max(1, floor((right − left) × 10 + 1e-6)).
  std::uint32_t columns = 1;
  std::uint32_t space_before = 0;
  std::uint32_t space_after = 0;
  /// Blank rows between the lines of one element: line spacing − 1.
  std::uint32_t blank_rows = 0;
  /// Left edge of the column: left indent × 72.
  float indent = 0;
  bool uppercase = false;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool starts_new_page = false;
};

/// The layouts of all fourteen types, indexed by `element_type_index`.
using ElementLayouts = std::array<ElementLayout, core::element_type_count>;

/// The layout of a resolved format.
ElementLayout element_layout(const core::ResolvedElementFormat& format);

/// The layout of every type for a page size and a document's overrides.
ElementLayouts element_layouts(core::PageSize page_size,
                               const core::ElementFormatOverrides& overrides);

/// The layout of `type`.
inline const ElementLayout& layout_of(const ElementLayouts& layouts, core::ElementType type) {
  return layouts[core::element_type_index(type)];
}

/// Rows that must still fit below an element's first line for it to start on
/// a page: 2 for scene headings and new acts, 1 for cues, 0 otherwise.
std::uint32_t keep_with_rows(core::ElementType type);

/// Where a line of dual dialogue stands: x of its left edge and its columns.
struct DualMeasure {
  float x = 0;
  std::uint32_t columns = 0;
};

/// x of the left speech of a dual pair (1.5 in).
inline constexpr float dual_first_x = 108.0f;
/// x of the right speech of a dual pair (4.4 in).
inline constexpr float dual_second_x = 316.8f;

/// The fixed measure of `type` on `side` (not `none`): a cue 7 columns in and
/// 20 wide, a parenthetical 3 in and 22 wide, anything else 27 wide.
DualMeasure dual_measure(core::ElementType type, core::DualSide side);

/// x of "(CONTINUED)": 11 columns left of a point one inch from the paper's
/// right edge (460.8 on Letter).
float continued_foot_x(const PaperSize& paper);

/// x of "CONTINUED:" at the head of a page (1.5 in).
inline constexpr float continued_head_x = 108.0f;

/// True for the types that show a picture: action, shot, general text, centred.
bool shows_picture(core::ElementType type);

/// Rows a picture of `height_in` inches asks for: its height in tenths of a
/// row, rounded half away from zero, then taken up to whole rows; at least 1.
/// A height that is not a positive finite number asks for 1 row.
double wanted_picture_rows(float height_in);

/// Rows a picture is granted below `usable` rows when its element has
/// `text_lines` lines: min(wanted, max(1, usable − text_lines)).
std::uint32_t granted_picture_rows(double wanted, std::uint32_t usable, std::size_t text_lines);

/// A picture as drawn: its size in points and the x of its left edge.
struct PictureBox {
  float width = 0;
  float height = 0;
  float x = 0;
};

/// The drawn box of `image` in `granted` rows: scaled by the smallest of 1,
/// granted / wanted and the column width over the picture's width, so a
/// picture is only ever made smaller; placed by the layout's alignment.
PictureBox picture_box(const ElementLayout& layout, const core::ElementImage& image,
                       std::uint32_t granted);

}  // namespace brevane::pagination
