/*
 * Checks the watermark at two levels. watermark_operations turns one text into a group of
 * operations for a page size in points, drawn as text when there are no contours and as a polygon
 * otherwise. draw_watermark trims the text and inserts that group into each page, after the first
 * content marker or at the front when there is none. Operations are looked up by index, so a
 * change in their order shifts the numbers used here.
 */
#include "brevane/pdf/watermark.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

namespace brevane::pdf {
namespace {

// Page sizes are in millimetres here: 215.9 by 279.4 is Letter, the 612 by 792 pt used in the
// calculations below.
PdfPage letter_page(std::vector<PdfOp> ops) {
  return {std::move(ops), 215.9f, 279.4f};
}

const op::Marker content{std::string(content_marker)};

TEST(Watermark, OneCharacterOnLetterIsDrawnAt84RightAfterTheFirstMarker) {
  std::vector<PdfPage> pages = {
      letter_page({op::Rectangle{}, content, op::ShowText{"body"}, content, op::ShowText{"more"}})};
  draw_watermark(pages, FontSet{}, "  X \n");
  const auto& ops = pages[0].operations;
  // Eight operations go in after index 1, so they fill indexes 2 to 9 and the old index 2, "body",
  // moves to 10.
  ASSERT_EQ(ops.size(), 5u + 8u);
  EXPECT_EQ(ops[1], PdfOp(content));
  EXPECT_EQ(ops[2], PdfOp(op::SaveState{}));
  EXPECT_EQ(ops[5], PdfOp(op::SetFont{StandardFont::courier_bold, 84}));
  EXPECT_EQ(ops[7], PdfOp(op::ShowText{"X"}));  // trimmed
  EXPECT_EQ(ops[9], PdfOp(op::RestoreState{}));
  EXPECT_EQ(ops[10], PdfOp(op::ShowText{"body"}));
  EXPECT_EQ(ops[11], PdfOp(content));  // the second marker gets nothing
  EXPECT_EQ(ops[12], PdfOp(op::ShowText{"more"}));

  const auto matrix = std::get<op::SetTextMatrix>(ops[6]);
  const double a = std::atan2(792.0, 612.0);
  EXPECT_NEAR(matrix.a, std::cos(a), 1e-6);
  EXPECT_NEAR(matrix.b, std::sin(a), 1e-6);
  // The middle of the text, 0.35 em above its baseline, at the centre.
  const double length = 0.6 * 84;
  // From the page centre (306, 396) the start goes back half the length, 25.2 pt, along the text,
  // then 0.35 * 84 = 29.4 pt down at right angles to it.
  EXPECT_NEAR(matrix.e, 306 - std::cos(a) * length / 2 + std::sin(a) * 0.35 * 84, 1e-3);
  EXPECT_NEAR(matrix.f, 396 - std::sin(a) * length / 2 - std::cos(a) * 0.35 * 84, 1e-3);
}

TEST(Watermark, SizeBoundsPlacementAndPageDirection) {
  // At 16 pt this text is 120 * 16 = 1920 pt long, far beyond the diagonal of about 1001 pt: the
  // lower bound wins over fitting the page.
  const TextOutlines long_text{std::string(200, 'W'), {}, 120};
  const auto small = watermark_operations(long_text, FontSet{}, 612, 792);
  EXPECT_EQ(std::get<op::SetFont>(small[3]).size, 16);  // never below 16

  // A landscape page runs along its own diagonal.
  const TextOutlines word{"DRAFT", {}, 3};
  const auto landscape = watermark_operations(word, FontSet{}, 792, 612);
  EXPECT_NEAR(std::get<op::SetTextMatrix>(landscape[4]).b, std::sin(std::atan2(612.0, 792.0)),
              1e-6);

  // No marker: the watermark goes first, below everything.
  std::vector<PdfPage> pages = {letter_page({op::ShowText{"body"}})};
  draw_watermark(pages, FontSet{}, "DRAFT");
  EXPECT_EQ(pages[0].operations.front(), PdfOp(op::SaveState{}));
  EXPECT_EQ(pages[0].operations.back(), PdfOp(op::ShowText{"body"}));

  std::vector<PdfPage> untouched = {letter_page({op::ShowText{"body"}})};
  // Nothing is left after trimming, so not even an empty save and restore pair is added.
  draw_watermark(untouched, FontSet{}, " \t ");
  EXPECT_EQ(untouched[0].operations.size(), 1u);
}

TEST(Watermark, OutlinesBecomeOnePolygonTakenToThePage) {
  const TextOutlines shape{
      "I", {{{0, 0}, {0.1f, 0}, {0.1f, 0.7f, true}, {0.1f, 0.7f, true}, {0, 0.7f}}}, 0.3f};
  const auto ops = watermark_operations(shape, FontSet{}, 612, 792);
  ASSERT_EQ(ops.size(), 8u);
  // The outline stroke grows with the size: 0.018 em at 84 pt is about 1.5 pt.
  EXPECT_EQ(ops[3], PdfOp(op::SetLineWidth{0.018f * 84}));
  // The polygon's points are already in page coordinates, turned and scaled, so the slope of the
  // diagonal shows in the differences between them.
  const auto& polygon = std::get<op::Polygon>(ops[6]);
  EXPECT_EQ(polygon.paint, Paint::fill_stroke);
  ASSERT_EQ(polygon.rings.at(0).size(), 5u);
  EXPECT_TRUE(polygon.rings[0][2].control);
  // Point (0.1, 0) em: 8.4 pt along the diagonal from the start point.
  const double a = std::atan2(792.0, 612.0);
  EXPECT_NEAR(polygon.rings[0][1].x - polygon.rings[0][0].x, std::cos(a) * 8.4, 1e-3);
  EXPECT_NEAR(polygon.rings[0][1].y - polygon.rings[0][0].y, std::sin(a) * 8.4, 1e-3);
}

}  // namespace
}  // namespace brevane::pdf
