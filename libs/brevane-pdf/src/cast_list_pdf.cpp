/*
 * Sets out the cast list in two stages. Entries are first wrapped and given line numbers on their
 * page, starting a new page when one would not fit whole; those numbers then become page heights
 * and the text is drawn. Names run down the left, with descriptions in a column beside or beneath
 * them.
 */
#include "brevane/pdf/cast_list_pdf.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "brevane/core/cast_list.hpp"
#include "brevane/core/unicode_text.hpp"
#include "brevane/pagination/text_measure.hpp"
#include "brevane/pdf/page_builder.hpp"

namespace brevane::pdf {

namespace {

constexpr std::string_view heading = "CAST OF CHARACTERS";
// Must equal the length of `heading`, since centring relies on it.
constexpr std::uint32_t heading_length = 18;
constexpr std::uint32_t widest_name_column = 25;

// `line` counts from the entry's first line until the entry is placed, and from the top of the
// page afterwards.
struct CastLine {
  std::string text;
  std::uint64_t line = 0;
  float x = 0;
};

}  // namespace

std::vector<PdfPage> render_cast_list_pages(const core::BrevaneDocument& document,
                                            const PageGeometry& geometry, const FontSet& fonts) {
  const core::Project& project = document.project;
  const std::vector<core::CastListEntry> entries =
      core::build_cast_list(project.elements, project.characters, project.settings.cast_list_order);
  if (entries.empty()) return {};

  // Margins of 108 and 72, and 7.2 points for each 12-point character: a page 612 wide gives 432 /
  // 7.2 = 60 columns.
  const auto columns =
      static_cast<std::uint32_t>(std::max(1.0f, std::floor((geometry.width - 108 - 72) / 7.2f)));
  std::size_t longest = 0;
  for (const core::CastListEntry& entry : entries) {
    longest = std::max(longest, core::code_point_count(entry.name));
  }
  const auto name_column =
      static_cast<std::uint32_t>(std::min<std::size_t>(longest + 3, widest_name_column));
  const std::uint32_t description_width = columns > name_column ? columns - name_column : 0;

  std::vector<std::vector<CastLine>> pages(1);
  // Half the spare columns go to the left, at 3.6 points each: (60 - 18) * 3.6 = 151.2, so x is
  // 259.2.
  pages[0].push_back(
      {std::string(heading), 0,
       108 + (static_cast<float>(columns) - static_cast<float>(heading_length)) * 3.6f});
  std::uint64_t next = 3;
  for (const core::CastListEntry& entry : entries) {
    std::vector<CastLine> lines;
    std::uint64_t relative = 0;
    for (std::string& text : pagination::wrap_text(entry.name, columns)) {
      lines.push_back({std::move(text), relative++, 108});
    }
    // A profile's description, trimmed; an entry without a profile has none.
    if (!entry.description.empty()) {
      // With the column at its limit of 25, a name of 22 characters has its description beside it;
      // one of 23 has it on the lines below, at the same x.
      const bool beside = name_column >= core::code_point_count(entry.name) + 3;
      std::uint64_t line = beside ? 0 : relative;
      const float x = 108 + static_cast<float>(name_column) * 7.2f;
      for (std::string& text : pagination::wrap_text(entry.description, description_width)) {
        lines.push_back({std::move(text), line++, x});
      }
    }
    std::uint64_t height = 0;
    for (const CastLine& line : lines) height = std::max(height, line.line + 1);
    // An entry is kept whole. One taller than a page still goes on an empty page, because the test
    // for `next` above 0 stops a further break.
    if (next > 0 && next + height > geometry.lines_per_page) {
      pages.emplace_back();
      next = 0;
    }
    for (CastLine& line : lines) {
      line.line += next;
      pages.back().push_back(std::move(line));
    }
    // One blank line separates entries.
    next += height + 1;
  }

  std::vector<PdfPage> out;
  for (std::size_t index = 0; index < pages.size(); ++index) {
    PdfPageBuilder page{{}, &fonts};
    page.operations.emplace_back(op::SetLineWidth{0.6f});
    for (std::size_t i = 0; i < pages[index].size(); ++i) {
      const CastLine& line = pages[index][i];
      const float y = geometry.height - geometry.top - 12 * static_cast<float>(line.line);
      if (index == 0 && i == 0) draw_underline(page, line.x, y, line.text);
      draw_text(page, fonts.regular, 12, line.x, y, line.text);
    }
    out.push_back(PdfPage{std::move(page.operations), geometry.width_mm, geometry.height_mm});
  }
  return out;
}

}  // namespace brevane::pdf
