#pragma once
/// The report sheet: a table the page prepared (title, subtitle, column
/// headings, sections of rows, footer lines) laid out on pages of the
/// document's paper in 9-point monospaced text, the column headings repeated
/// at the top of every page, a section's heading repeated with
/// " (continued)" where its rows go on after a page break, and on reports of
/// two or more pages the line "{title} · Page k of n" at each page's foot.
/// Every cell arrives as text; nothing is read from the document.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "brevane/pdf/export_options.hpp"
#include "brevane/pdf/fonts.hpp"
#include "brevane/pdf/pdf_ops.hpp"

namespace brevane::pdf {

/// True when the report has columns and at least one row.
bool report_has_rows(const ReportRequest& report);

/// One column placed on the page.
struct ReportColumnLayout {
  float x = 0;
  float width = 0;
  /// Characters of 9-point text that fit the column, at least 1.
  std::uint32_t chars = 1;
  bool align_right = false;
};

/// The columns of `columns` across a page `page_width` pt wide: 54 pt
/// margins, 8 pt gutters, each width a weight of at least 0.01, but no column
/// narrower than the longest word of its heading while those words fit.
std::vector<ReportColumnLayout> report_column_layout(std::span<const ReportColumnRequest> columns,
                                                     float page_width);

/// One text to draw on a report page.
struct ReportTextItem {
  std::string text;
  float x = 0;
  float y = 0;
  float size = 9;
  bool bold = false;
  bool grey = false;
};

/// Adds the lines of one row: column i's line d at baseline
/// top − 7.2 − 11.5 d in 9 pt, from the column's left edge, or ending at its
/// right edge for a right-aligned column. Cells beyond the columns are
/// ignored.
void draw_report_cells(std::span<const ReportColumnLayout> columns,
                       std::span<const std::vector<std::string>> cells, float top, bool bold,
                       std::vector<ReportTextItem>& items);

/// The pages of `report`, which has columns and at least one row.
std::vector<PdfPage> render_report_pages(const ReportRequest& report, const PageGeometry& geometry,
                                         const FontSet& fonts);

}  // namespace brevane::pdf
