/*
 * Checks how glyph outlines are collected and laid out as text. The first tests drive
 * GlyphOutlineBuilder by hand through its move, line, curve and close callbacks; the others call
 * text_outlines with a real font, with bytes that are no font and with none. Widths are in em, and
 * a result without contours still carries a width.
 */
#include "brevane/pdf/text_outlines.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace brevane::pdf {
namespace {

constexpr const char* heading_font = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";

// Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value; a file that
// cannot be opened is reported and gives an empty vector.
std::vector<std::uint8_t> read_all(const char* path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path << " (installed by scripts/bootstrap)";
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GlyphOutlineBuilder, QuadraticSegmentsBecomeCubic) {
  GlyphOutlineBuilder builder;
  move_to(builder, 0, 0);
  quad_to(builder, 1, 1, 2, 0);
  ASSERT_EQ(builder.contours.size(), 1u);
  const auto& contour = builder.contours[0];
  ASSERT_EQ(contour.size(), 4u);
  // Each cubic control lies two thirds of the way from its end point to the quadratic control: 0 +
  // 2/3 * 1 = 0.6667 and 2 - 2/3 * 1 = 1.3333.
  EXPECT_NEAR(contour[1].x, 0.6667, 1e-4);
  EXPECT_NEAR(contour[1].y, 0.6667, 1e-4);
  EXPECT_NEAR(contour[2].x, 1.3333, 1e-4);
  EXPECT_NEAR(contour[2].y, 0.6667, 1e-4);
  EXPECT_TRUE(contour[1].control && contour[2].control);
  EXPECT_EQ(contour[3], (OutlinePoint{2, 0, false}));
}

TEST(GlyphOutlineBuilder, ScalesShiftsAndCloses) {
  GlyphOutlineBuilder builder;
  line_to(builder, 5, 5);  // no contour yet: ignored
  close(builder);
  EXPECT_TRUE(builder.contours.empty());
  // Points are scaled first and then shifted in x, so (2, 2) becomes (2 * 0.5 + 1, 2 * 0.5) = (2,
  // 1).
  builder.scale = 0.5f;
  builder.x_offset = 1;
  move_to(builder, 0, 0);
  line_to(builder, 2, 0);
  curve_to(builder, 2, 2, 0, 2, 0, 4);
  close(builder);
  close(builder);  // already back at the start: nothing more
  const std::vector<OutlinePoint> expected = {{1, 0, false}, {2, 0, false}, {2, 1, true},
                                              {1, 1, true},  {1, 2, false}, {1, 0, false}};
  EXPECT_EQ(builder.contours.at(0), expected);
}

TEST(TextOutlines, FallsBackToCharacterWidths) {
  const auto none = text_outlines(std::nullopt, "DRAFT");
  EXPECT_TRUE(none.contours.empty());
  // Five characters at 0.6 em each.
  EXPECT_FLOAT_EQ(none.width, 3.0f);
  const std::vector<std::uint8_t> garbage = {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'};
  EXPECT_TRUE(text_outlines(garbage, "AB").contours.empty());

  const auto heading = read_all(heading_font);
  const auto unmapped = text_outlines(heading, "A\U0001F600B");
  // One character without a glyph drops the outlines of the whole text, A and B included. The
  // width then counts three characters, not the six UTF-8 bytes.
  EXPECT_TRUE(unmapped.contours.empty());
  EXPECT_FLOAT_EQ(unmapped.width, 3 * 0.6f);
}

TEST(TextOutlines, DrawsGlyphsAlongThePen) {
  const auto heading = read_all(heading_font);
  const auto a = text_outlines(heading, "A");
  ASSERT_FALSE(a.contours.empty());
  EXPECT_GT(a.width, 0.5f);
  EXPECT_LT(a.width, 1.0f);
  const auto aa = text_outlines(heading, "AA");
  ASSERT_EQ(aa.contours.size(), 2 * a.contours.size());
  // The last contour of "AA" is the last one of "A" again, moved by one advance.
  EXPECT_NEAR(aa.contours.back()[0].x - a.contours.back()[0].x, a.width, 1e-5);

  // A tab has no glyph of its own: it takes the space's.
  const auto with_tab = text_outlines(heading, "A\tB");
  const auto with_space = text_outlines(heading, "A B");
  EXPECT_EQ(with_tab.contours, with_space.contours);
  EXPECT_FLOAT_EQ(with_tab.width, with_space.width);
}

}  // namespace
}  // namespace brevane::pdf
