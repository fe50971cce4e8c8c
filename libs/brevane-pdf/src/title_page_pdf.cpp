/*
 * Lays out the title page and draws it in 12-point type on a grid of 7.2-point columns and
 * 12-point rows. If the page has as-written lines, they are wrapped within their own indents and
 * drawn with their styles, and the structured fields are left out. Otherwise the title, episode,
 * credit, authors and source are stacked and centred, and the contact and date go into the bottom
 * corners. Layout positions are measured from the top of the page and turned into PDF baselines,
 * which count from the bottom, when drawn.
 */
#include "brevane/pdf/title_page_pdf.hpp"

#include <algorithm>
#include <cmath>

#include "brevane/core/character_styles.hpp"
#include "brevane/core/unicode_text.hpp"
#include "brevane/pagination/text_measure.hpp"
#include "brevane/pdf/page_builder.hpp"
#include "brevane/pdf/styled_line.hpp"
#include "brevane/pdf/text_fit.hpp"

namespace brevane::pdf {

namespace {

constexpr float advance = 7.2f;

// Takes inches at ten characters to the inch, so 1.0 to 7.5 gives 65. The small addition keeps a
// difference that lands a hair under a whole number from losing a column. The result stays between
// 1 and 1,000,000.
std::uint32_t columns_between(double left, double right) {
  const double columns = std::floor((right - left) * 10 + 0.000001);
  return columns < 1 ? 1u : static_cast<std::uint32_t>(std::min(columns, 1e6));
}

/// The as-written lines as page lines, rows counted from 1 in below the top;
/// their highlight runs name values in `highlights`.
std::vector<pagination::PageLine> as_written_lines(const core::TitlePage& title_page,
                                                   core::PageSize page_size,
                                                   pagination::HighlightTable& highlights) {
  const double page_width = page_size == core::PageSize::a4 ? 595.28 / 72 : 8.5;
  std::vector<pagination::PageLine> out;
  std::uint64_t row = 0;
  for (const core::TitleLine& title_line : title_page.as_written) {
    row += title_line.space_before;
    // right_indent is used as a position from the page's left edge, in inches, and not as a
    // distance from the right one. Without it the line ends one inch before the right edge, at 7.5
    // on Letter.
    const double right = std::min(title_line.right_indent.value_or(page_width - 1), page_width);
    double left = title_line.left_indent.value_or(1.0);
    // Keeps the left edge on the page and, where it can, an inch before the right one. For a right
    // edge of 0.5 the left becomes 0 and the width below is taken as one inch, so a line has at
    // least ten columns.
    left = std::max(std::min(left, right - 1), 0.0);
    const std::uint32_t columns = columns_between(left, std::max(left + 1, right));

    std::vector<char32_t> chars;
    pagination::append_code_points(title_line.text, chars);
    const std::vector<core::CharacterStyle> styles =
        core::character_styles(title_line.styles, chars.size());
    for (const pagination::WrappedLine& piece : pagination::wrap_chars(chars, columns)) {
      pagination::PageLine line;
      // A piece holds positions in the unwrapped text, which is how each character finds its style
      // again after wrapping.
      for (std::size_t position : piece) {
        pagination::append_utf8(line.text, chars[position]);
        core::CharacterStyle style =
            position < styles.size() ? styles[position] : core::CharacterStyle{};
        // Must run before the style is pushed: line.styles.size() is then this character's index
        // in the page line, and the style has not yet been moved from.
        if (style.highlight) {
          pagination::add_highlighted_char(line.highlights,
                                           static_cast<std::uint32_t>(line.styles.size()),
                                           pagination::highlight_id(highlights, *style.highlight));
        }
        line.styles.push_back(std::move(style));
      }
      // The columns left free, or 0 if the piece is wider than the measure. A centred piece of 20
      // characters in 60 columns has 40 free and moves right by 40 * 7.2 / 2 = 144 points.
      const double slack =
          std::max<double>(0, static_cast<double>(columns) - static_cast<double>(piece.size()));
      double x = left * 72;
      if (title_line.alignment == core::Alignment::center) x += slack * 7.2 * 0.5;
      if (title_line.alignment == core::Alignment::right) x += slack * 7.2;
      line.x = static_cast<float>(x);
      // Rows are summed in 64 bits and capped here, so a huge space_before cannot wrap round to
      // the top of the page.
      line.row = static_cast<std::uint32_t>(std::min<std::uint64_t>(row, UINT32_MAX));
      out.push_back(std::move(line));
      ++row;
    }
  }
  return out;
}

enum class Block { title, episode, credit, authors, source };

// Drops blank authors from both ends but keeps those in between as blank lines. The views point
// into `authors`.
std::vector<std::string_view> author_lines(const std::vector<std::string>& authors) {
  std::vector<std::string_view> lines;
  for (const std::string& author : authors) lines.push_back(core::trim_white_space_end(author));
  const auto blank = [](std::string_view text) { return text.empty(); };
  while (!lines.empty() && blank(lines.back())) lines.pop_back();
  const auto first = std::find_if_not(lines.begin(), lines.end(), blank);
  lines.erase(lines.begin(), first);
  return lines;
}

std::vector<PlacedTitleLine> structured_lines(const core::TitlePage& title_page,
                                              const PageGeometry& geometry) {
  // The text area runs from 108 points to 72 before the right edge, which on Letter is 432 points
  // or 60 columns.
  const auto columns =
      static_cast<std::uint32_t>(std::max(1.0f, std::floor((geometry.width - 108 - 72) / 7.2f)));
  // Kept in a variable because the title block below holds views into it.
  const std::string title = core::upper_case(title_page.title);
  const std::pair<Block, std::vector<std::string_view>> blocks[] = {
      {Block::title, text_block_lines(title)},
      {Block::episode, text_block_lines(title_page.episode)},
      {Block::credit, text_block_lines(title_page.credit)},
      {Block::authors, author_lines(title_page.authors)},
      {Block::source, text_block_lines(title_page.source)},
  };
  std::vector<PlacedTitleLine> out;
  std::uint64_t row = 0;
  std::optional<Block> last;
  for (const auto& [block, lines] : blocks) {
    if (lines.empty()) continue;
    if (last) {
      const bool close =
          block == Block::episode || (block == Block::authors && *last == Block::credit);
      // One more than the blank lines wanted, since `row` stands on a used line. After a one-line
      // title on row 0 a credit goes to row 4, and the authors under it to row 6.
      row += 1 + (close ? 1 : 3);
    }
    // `row` ends on the block's last line, so the gap counts blank lines
    // between blocks: one under the title for the episode and under the
    // credit for the authors, three otherwise.
    bool first_piece = true;
    for (const std::string& piece : wrap_block_lines(lines, columns)) {
      if (!first_piece) ++row;
      first_piece = false;
      const float n = static_cast<float>(core::code_point_count(piece));
      const float x = 108 + std::max(0.0f, (static_cast<float>(columns) - n) * advance * 0.5f);
      const bool underline = block == Block::title && title_page.underline_title &&
                             !core::trim_white_space(piece).empty();
      // The first line stands 288 points, or four inches, below the top edge.
      out.push_back({piece, x, 288 + 12 * static_cast<float>(row), underline});
    }
    last = block;
  }
  place_corner_block(geometry.width, geometry.height, title_page.contact, 35, CornerSide::left,
                     out);
  place_corner_block(geometry.width, geometry.height, title_page.date, 25, CornerSide::right, out);
  return out;
}

}  // namespace

// Removes each line's leading white space before wrapping, so that centred and right-aligned lines
// are placed by their visible text.
std::vector<std::string> wrap_block_lines(const std::vector<std::string_view>& lines,
                                          std::uint32_t columns) {
  std::vector<std::string> pieces;
  for (std::string_view line : lines) {
    std::size_t pos = 0;
    while (pos < line.size()) {
      // Reads ahead with a copy, so `pos` stays on the first character that is not white space.
      std::size_t next = pos;
      if (!core::is_white_space(core::next_code_point(line, next))) break;
      pos = next;
    }
    for (std::string& piece : pagination::wrap_text(line.substr(pos), columns)) {
      pieces.push_back(std::move(piece));
    }
  }
  return pieces;
}

// Builds the block up from the bottom margin, so more lines push its top higher. On Letter three
// lines get the tops 684, 696 and 708, and the last line is at 708 whatever their number.
void place_corner_block(float page_width, float page_height, std::string_view text,
                        std::uint32_t columns, CornerSide side, std::vector<PlacedTitleLine>& out) {
  const std::vector<std::string> pieces = wrap_block_lines(text_block_lines(text), columns);
  const std::size_t k = pieces.size();
  for (std::size_t i = 0; i < k; ++i) {
    const float n = static_cast<float>(core::code_point_count(pieces[i]));
    // On the right each line ends at the margin by its own length: ten characters on Letter start
    // at 612 - 72 - 72 = 468.
    const float x = side == CornerSide::left ? 72 : page_width - 72 - advance * n;
    out.push_back({pieces[i], x, page_height - 72 - 12 * static_cast<float>(k - i), false});
  }
}

PdfPage render_title_page_pdf(const core::BrevaneDocument& document, const PageGeometry& geometry,
                              const FontSet& fonts) {
  const core::TitlePage& title_page = document.project.title_page;
  PdfPageBuilder page{{}, &fonts};
  page.operations.emplace_back(op::SetLineWidth{0.6f});
  if (!title_page.as_written.empty()) {
    pagination::HighlightTable highlights;
    // The lines are built in full before the loop starts, so highlights.values already holds the
    // values that their runs refer to.
    for (const pagination::PageLine& line :
         as_written_lines(title_page, document.project.settings.page_size, highlights)) {
      draw_page_line(page, line, highlights.values,
                     geometry.height - 72 - 12 * static_cast<float>(line.row));
    }
  } else {
    for (const PlacedTitleLine& line : structured_lines(title_page, geometry)) {
      const float baseline = geometry.height - line.top;
      if (line.underline) draw_underline(page, line.x, baseline, line.text);
      draw_text(page, fonts.regular, 12, line.x, baseline, line.text);
    }
  }
  return PdfPage{std::move(page.operations), geometry.width_mm, geometry.height_mm};
}

}  // namespace brevane::pdf
