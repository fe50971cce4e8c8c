/*
 * Lays index cards out six to a page, in two columns and three rows, filled row by row. One card
 * size is worked out from the page and shared by every card; draw_card then places title, rule and
 * synopsis downwards from the card's top edge and the footer upwards from its bottom edge. The
 * footer is therefore gathered before the synopsis, which is clipped to the lines left between
 * them.
 */
#include "brevane/pdf/index_card_sheet.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "brevane/core/unicode_text.hpp"
#include "brevane/pdf/page_builder.hpp"
#include "brevane/pdf/sheet_text.hpp"
#include "brevane/pdf/text_fit.hpp"

namespace brevane::pdf {

namespace {

constexpr float margin = 36;
constexpr float gap = 18;
constexpr float inset = 12;
constexpr float pitch = 12;
constexpr float size = 10;

struct CardGeometry {
  float width = 0;
  float height = 0;
  std::uint32_t chars = 0;
};

// Rounds down to a count. The negated test also sends NaN to 0, and the cap keeps the cast within
// range.
std::uint32_t whole(double value) {
  if (!(value >= 0)) return 0;
  return value > 1e6 ? 1'000'000u : static_cast<std::uint32_t>(std::floor(value));
}

void draw_card(PdfPageBuilder& page, const IndexCardRequest& card, const CardGeometry& geometry,
               float x, float top) {
  const FontSet& fonts = *page.fonts;
  const float bottom = top - geometry.height;
  // A colour that does not parse leaves the card without its band. The band comes before the
  // outline, so the stroke lies over its edge.
  if (card.color) {
    if (const auto colour = parse_colour_rgb(*card.color)) {
      page.operations.emplace_back(op::SetFillColour{colour->red, colour->green, colour->blue});
      page.operations.emplace_back(op::Rectangle{x, top - 8, geometry.width, 8, Paint::fill});
    }
  }
  page.operations.emplace_back(op::SetOutlineColour{0.55f, 0.55f, 0.55f});
  page.operations.emplace_back(
      op::Rectangle{x, bottom, geometry.width, geometry.height, Paint::stroke});
  page.operations.emplace_back(op::SetFillColour{0, 0, 0});

  std::string title = core::upper_case(core::trim_white_space(card.heading));
  if (!card.number.empty()) title = card.number + " " + title;
  auto title_lines = wrap_and_clip(title, geometry.chars, 2);
  // The wrapper collapses blank runs, so the two blanks after the number are
  // put back afterwards, where the first line still has room for them.
  const std::string lead = card.number + " ";
  // The title must go on past the number on this line, and the line must be shorter than the
  // limit, or the added blank would push it over.
  if (!card.number.empty() && !title_lines.empty() && title_lines[0].starts_with(lead) &&
      title_lines[0].size() > lead.size() &&
      core::code_point_count(title_lines[0]) < geometry.chars) {
    title_lines[0].insert(lead.size(), " ");
  }
  float baseline = top - 28;
  for (const std::string& line : title_lines) {
    draw_text(page, fonts.regular, size, x + inset, baseline, line);
    baseline -= pitch;
  }
  page.operations.emplace_back(op::SetOutlineColour{0.8f, 0.8f, 0.8f});
  // `baseline` is already one pitch below the last title line, so the rule lies 6.6 points under
  // that line's baseline.
  page.operations.emplace_back(op::Line{
      {{x + inset, baseline + 5.4f}, {x + geometry.width - inset, baseline + 5.4f}}, false});

  std::vector<std::string> footer;
  const std::string_view details = core::trim_white_space(card.details);
  if (!details.empty()) footer.push_back(truncate_with_dots(details, geometry.chars));
  if (!card.characters.empty()) {
    std::string joined;
    for (const std::string& name : card.characters) {
      if (!joined.empty()) joined += ", ";
      joined += name;
    }
    footer.push_back(truncate_with_dots(joined, geometry.chars));
  }

  float line_y = baseline - 7.2f;
  // On a card 228 points high with one title line and two footer lines, line_y is top - 47.2 and
  // the footer's limit top - 192, so 144.8 / 12 gives 12 lines. A negative room becomes 0 in
  // whole().
  const double room =
      (line_y - (bottom + inset + pitch * static_cast<float>(footer.size()))) / pitch;
  for (const std::string& line : wrap_and_clip(card.synopsis, geometry.chars, whole(room))) {
    draw_text(page, fonts.italic, size, x + inset, line_y, line);
    line_y -= pitch;
  }

  page.operations.emplace_back(op::SetFillColour{0.4f, 0.4f, 0.4f});
  // The first entry is the lowest, so the details stand below the characters.
  for (std::size_t i = 0; i < footer.size(); ++i) {
    draw_text(page, fonts.regular, size, x + inset, bottom + inset + pitch * static_cast<float>(i),
              footer[i]);
  }
  page.operations.emplace_back(op::SetFillColour{0, 0, 0});
}

}  // namespace

std::vector<PdfPage> render_index_card_pages(std::span<const IndexCardRequest> cards,
                                             const PageGeometry& geometry, const FontSet& fonts) {
  CardGeometry card;
  card.width = (geometry.width - 2 * margin - gap) / 2;
  card.height = (geometry.height - 2 * margin - 2 * gap) / 3;
  // Counts 6 points for a character: on a page 612 wide a card is 261 wide, and (261 - 24) / 6 =
  // 39.5 gives 39 characters.
  card.chars = whole((static_cast<double>(card.width) - 2 * inset) / 6);

  std::vector<PdfPage> pages;
  // Rounds up, so seven cards reserve two pages.
  pages.reserve((cards.size() + 5) / 6);
  for (std::size_t first = 0; first < cards.size(); first += 6) {
    PdfPageBuilder page{{}, &fonts};
    page.operations.emplace_back(op::SetLineWidth{0.75f});
    const std::size_t end = std::min(cards.size(), first + 6);
    for (std::size_t i = first; i < end; ++i) {
      // Within a page, the card at index 5 falls in column 1, row 2, the bottom right.
      const auto column = static_cast<float>((i - first) % 2);
      const auto row = static_cast<float>((i - first) / 2);
      draw_card(page, cards[i], card, margin + column * (card.width + gap),
                geometry.height - margin - row * (card.height + gap));
    }
    pages.push_back(PdfPage{std::move(page.operations), geometry.width_mm, geometry.height_mm});
  }
  return pages;
}

}  // namespace brevane::pdf
