/*
 * Lays out a table report as positioned text and rules, then turns the result into PDF drawing
 * operations. render_report_pages fits the columns, places title, subtitle and heading row, and
 * walks the sections row by row, while Layout holds the pages and the running height y. Heights
 * are measured from the bottom edge, so going down a page means subtracting. Page numbers are
 * added once the content is placed, because the total is not known earlier.
 */
#include "brevane/pdf/report_sheet.hpp"

#include <algorithm>
#include <cmath>

#include "brevane/core/unicode_text.hpp"
#include "brevane/pagination/text_measure.hpp"
#include "brevane/pdf/page_builder.hpp"
#include "brevane/pdf/sheet_text.hpp"

namespace brevane::pdf {

namespace {

constexpr float margin = 54;
// The height that table rows and footer lines are checked against before they are placed; the page
// number is written below it, at 32.4.
constexpr float lowest = 71.25f;
constexpr float pitch = 11.5f;
// The advance of one character at size 9 in a face 0.6 em wide, 9 × 0.6, matching the factor used
// for right alignment.
constexpr float char_width = 5.4f;

// A page before drawing: its text items, and the heights of horizontal rules that later run from
// margin to margin.
struct ReportPage {
  std::vector<ReportTextItem> items;
  std::vector<float> rules;
};

// ⌊width ÷ per_char⌋, at least 1, for widths of any size or sign.
std::uint32_t budget(float width, float per_char) {
  const double fits = std::floor(static_cast<double>(width) / per_char);
  // The negated comparison also catches not-a-number. A width of 504 at 5.4 a character gives 93;
  // the cap below keeps the cast in range.
  if (!(fits >= 1)) return 1;
  return fits > 1e6 ? 1'000'000u : static_cast<std::uint32_t>(fits);
}

// A column's weight: its width, at least 0.01 (not-a-number too).
double weight(float width) {
  // The upper cap keeps an infinite width from turning the shares in report_column_layout into
  // not-a-number.
  return width >= 0.01f ? std::min(static_cast<double>(width), 1e30) : 0.01;
}

std::vector<std::string> wrapped(std::string_view text, std::uint32_t width) {
  const std::string_view trimmed = core::trim_white_space(text);
  // Blank text gives no lines, so nothing is drawn for it; most_lines still counts a row of such
  // cells as one line high.
  if (trimmed.empty()) return {};
  return pagination::wrap_text(trimmed, width);
}

std::size_t most_lines(std::span<const std::vector<std::string>> cells) {
  std::size_t most = 1;
  for (const auto& cell : cells) most = std::max(most, cell.size());
  return most;
}

// The laying out of one report: the running baseline `y` and the pages.
struct Layout {
  // Held by reference, so the geometry must outlive the layout.
  const PageGeometry& geometry;
  std::vector<ReportColumnLayout> columns;
  std::vector<std::vector<std::string>> heading_cells{};
  // Starts with one page, as the methods below write to pages.back().
  std::vector<ReportPage> pages = std::vector<ReportPage>(1);
  float y = 0;

  // The heading row with its top at `top`, and its rule; y goes below it.
  void heading_row(float top) {
    draw_report_cells(columns, heading_cells, top, true, pages.back().items);
    // With one line the height is 14.5, which puts the rule 13 below top and y 17.5 below it.
    const float height = 3 + pitch * static_cast<float>(most_lines(heading_cells));
    pages.back().rules.push_back(top - height + 1.5f);
    y = top - height - 3;
  }

  // Later items land on the new page, since everything is added through pages.back(). The heading
  // row is repeated only when table rows follow.
  void new_page(bool with_heading_row) {
    pages.emplace_back();
    y = geometry.height - margin;
    if (with_heading_row) heading_row(y);
  }

  // Leaves y alone: callers lower it themselves by the height they have used.
  void text(std::string line, float size, bool bold, bool grey, float baseline) {
    pages.back().items.push_back({std::move(line), margin, baseline, size, bold, grey});
  }
};

}  // namespace

bool report_has_rows(const ReportRequest& report) {
  if (report.columns.empty()) return false;
  return std::any_of(report.sections.begin(), report.sections.end(),
                     [](const ReportSectionRequest& section) { return !section.rows.empty(); });
}

// The width of the longest word of a column heading, which the column must not be narrower
// than: a heading breaks between its words, never inside one.
double heading_word_width(std::string_view label) {
  std::size_t longest = 0;
  std::size_t start = 0;
  while (start <= label.size()) {
    const std::size_t end = std::min(label.find(' ', start), label.size());
    longest = std::max(longest, core::code_point_count(label.substr(start, end - start)));
    // When no further space is found, end is the label's size, so start moves past it and the loop
    // stops; an empty label takes one pass and counts 0.
    start = end + 1;
  }
  // The extra 0.01 keeps rounding from costing a character in budget: seven characters give 37.81,
  // which divided by 5.4 still floors to 7.
  return static_cast<double>(longest) * char_width + 0.01;
}

std::vector<ReportColumnLayout> report_column_layout(std::span<const ReportColumnRequest> columns,
                                                     float page_width) {
  std::vector<ReportColumnLayout> out;
  if (columns.empty()) return out;
  // What remains after both margins and a gap of 8 between neighbours: three columns on a page 612
  // wide share 612 - 108 - 16 = 488.
  const double space =
      static_cast<double>(page_width) - 2 * margin - 8.0 * static_cast<double>(columns.size() - 1);
  // Widths by weight; a column whose share is narrower than its heading's longest word gets that
  // word's width, and the others share what is left by weight again. When even the words do not
  // fit side by side, the weights alone decide.
  std::vector<double> least(columns.size());
  double least_total = 0;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    least[i] = heading_word_width(core::trim_white_space(columns[i].label));
    least_total += least[i];
  }
  std::vector<bool> pinned(columns.size(), false);
  std::vector<double> widths(columns.size());
  // Pinning a column shrinks the share of the others and may push another below its word, so
  // shares are dealt again until a round pins nothing. Pins are never undone, so the loop ends.
  // With space 100, weights 1 and 9 and least widths 20 and 30, the first round gives 10 and 90,
  // the first column is pinned at 20, and the second round gives the other 80.
  for (bool changed = true; changed;) {
    changed = false;
    double free_space = space;
    double free_weight = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (pinned[i])
        free_space -= least[i];
      else
        free_weight += weight(columns[i].width);
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
      // The division happens only for an unpinned column, whose weight of at least 0.01 is part of
      // free_weight, so the divisor is not 0.
      widths[i] = pinned[i] ? least[i] : weight(columns[i].width) * free_space / free_weight;
      if (!pinned[i] && widths[i] < least[i] && least_total <= space) {
        pinned[i] = true;
        changed = true;
      }
    }
  }
  double x = margin;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    out.push_back({static_cast<float>(x), static_cast<float>(widths[i]),
                   budget(static_cast<float>(widths[i]), char_width), columns[i].align_right});
    x += widths[i] + 8;
  }
  return out;
}

void draw_report_cells(std::span<const ReportColumnLayout> columns,
                       std::span<const std::vector<std::string>> cells, float top, bool bold,
                       std::vector<ReportTextItem>& items) {
  // A row may have fewer or more cells than there are columns; the surplus on either side is
  // passed over.
  const std::size_t count = std::min(columns.size(), cells.size());
  for (std::size_t i = 0; i < count; ++i) {
    const ReportColumnLayout& column = columns[i];
    for (std::size_t d = 0; d < cells[i].size(); ++d) {
      const std::string& line = cells[i][d];
      float x = column.x;
      if (column.align_right) {
        // Each wrapped line is aligned by itself: in a column at 54 that is 100 wide, ten
        // characters take 54, so the line starts at 100.
        x = column.x + column.width - static_cast<float>(core::code_point_count(line)) * 9 * 0.6f;
      }
      // top is the upper edge of the row, so the first baseline lies 7.2 below it and each further
      // line one pitch lower.
      items.push_back({line, x, top - 7.2f - pitch * static_cast<float>(d), 9, bold, false});
    }
  }
}

std::vector<PdfPage> render_report_pages(const ReportRequest& report, const PageGeometry& geometry,
                                         const FontSet& fonts) {
  const float W = geometry.width;
  const float H = geometry.height;
  Layout layout{.geometry = geometry, .columns = report_column_layout(report.columns, W)};
  const std::uint32_t table_budget = budget(W - 2 * margin, char_width);

  // Title and subtitle, on the first page only.
  const std::string_view title = core::trim_white_space(report.title);
  // Characters are 8.4 wide here because the title is set at size 14: 14 × 0.6.
  const auto title_lines = pagination::wrap_text(title, budget(W - 2 * margin, 8.4f));
  for (std::size_t i = 0; i < title_lines.size(); ++i) {
    layout.text(title_lines[i], 14, true, false,
                H - margin - 11.2f - 18.2f * static_cast<float>(i));
  }
  layout.y = H - margin - 18.2f * static_cast<float>(title_lines.size());
  for (std::string& line :
       pagination::wrap_text(core::trim_white_space(report.subtitle), table_budget)) {
    if (line.empty()) continue;
    layout.text(std::move(line), 9, false, true, layout.y - 7.2f);
    layout.y -= pitch;
  }

  // Must be filled before the first heading_row, which reads these cells, as does each new page
  // that repeats the row. Indexing layout.columns is in range because report_column_layout returns
  // one entry per requested column.
  for (std::size_t i = 0; i < report.columns.size(); ++i) {
    layout.heading_cells.push_back(wrapped(report.columns[i].label, layout.columns[i].chars));
  }
  layout.heading_row(layout.y - pitch);

  // Reused for every row: each cell is overwritten below, and a cell missing from a short row
  // becomes empty, so nothing carries over from the row before.
  std::vector<std::vector<std::string>> cells(layout.columns.size());
  for (const ReportSectionRequest& section : report.sections) {
    if (section.rows.empty()) continue;
    const std::vector<std::string> heading = wrapped(section.heading, table_budget);
    std::vector<std::string> continued = heading;
    if (!continued.empty()) continued.back() += " (continued)";
    const float heading_height =
        heading.empty() ? 0 : 3 + pitch * static_cast<float>(heading.size());
    for (std::size_t r = 0; r < section.rows.size(); ++r) {
      const std::vector<std::string>& row = section.rows[r];
      for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i] =
            i < row.size() ? wrapped(row[i], layout.columns[i].chars) : std::vector<std::string>{};
      }
      const float row_height = 3 + pitch * static_cast<float>(most_lines(cells));
      const bool first = r == 0;
      // Null for a row in the middle of a section, which then gets no heading unless a page break
      // comes before it.
      const std::vector<std::string>* shown = first ? &heading : nullptr;
      // The first row is measured together with its section heading, so a heading is not left
      // alone at the foot of a page. At y = 90 with 14.5 for each, 61 is too low and both move on;
      // a later row would end at 75.5 and stay.
      if (layout.y - (row_height + (first ? heading_height : 0)) < lowest) {
        layout.new_page(true);
        if (!first) shown = &continued;
      }
      if (shown && !shown->empty()) {
        for (const std::string& line : *shown) {
          layout.text(line, 9, true, false, layout.y - 7.2f);
          layout.y -= pitch;
        }
        layout.y -= 3;
      }
      draw_report_cells(layout.columns, cells, layout.y, false, layout.pages.back().items);
      layout.y -= row_height;
    }
    layout.y -= 5.75f;
  }

  // Footer lines, on a page of their own when they do not fit.
  std::vector<std::string> footer;
  WrappedLines footer_lines{report.footer, table_budget};
  while (auto line = next_wrapped_line(footer_lines)) footer.push_back(std::move(*line));
  if (!footer.empty()) {
    // The added line of height makes room for the gap under the rule. No heading row is wanted on
    // the new page, since no table rows follow.
    if (layout.y - pitch * static_cast<float>(footer.size() + 1) < lowest) layout.new_page(false);
    layout.pages.back().rules.push_back(layout.y);
    for (std::size_t i = 0; i < footer.size(); ++i) {
      // The first baseline lies 13.2 below the rule, 6 more than the usual 7.2, to keep the text
      // clear of it.
      layout.text(footer[i], 9, false, false, layout.y - 13.2f - pitch * static_cast<float>(i));
    }
  }

  const std::size_t count = layout.pages.size();
  // A report of a single page gets no page number.
  if (count >= 2) {
    for (std::size_t k = 0; k < count; ++k) {
      std::string line = std::string(title) + " \u00b7 Page " + std::to_string(k + 1) + " of " +
                         std::to_string(count);
      const float x = (W - margin) - static_cast<float>(core::code_point_count(line)) * 9 * 0.6f;
      layout.pages[k].items.push_back({std::move(line), x, 32.4f, 9, false, true});
    }
  }

  std::vector<PdfPage> out;
  out.reserve(count);
  const RunFace bold = run_face(fonts, true, false);
  for (ReportPage& page : layout.pages) {
    PdfPageBuilder builder{{}, &fonts};
    // Set anew for each page, as every page has its own list of operations.
    builder.operations.emplace_back(op::SetLineWidth{0.6f});
    builder.operations.emplace_back(op::SetOutlineColour{0.6f, 0.6f, 0.6f});
    for (float y : page.rules) {
      builder.operations.emplace_back(op::Line{{{margin, y}, {W - margin, y}}, false});
    }
    for (const ReportTextItem& item : page.items) {
      if (item.text.empty()) continue;  // a blank title keeps its place but draws nothing
      const float shade = item.grey ? 0.4f : 0.0f;
      // Set before every item, because grey and black items are mixed on a page.
      builder.operations.emplace_back(op::SetFillColour{shade, shade, shade});
      const FontFace face = item.bold ? bold.face : fonts.regular;
      draw_text(builder, face, item.size, item.x, item.y, item.text);
      // When drawn_twice is set, the heavier look comes from a second copy shifted 0.35 to the
      // right.
      if (item.bold && bold.drawn_twice) {
        draw_text(builder, face, item.size, item.x + 0.35f, item.y, item.text);
      }
    }
    out.push_back(PdfPage{std::move(builder.operations), geometry.width_mm, geometry.height_mm});
  }
  return out;
}

}  // namespace brevane::pdf
