/*
 * Checks the small text helpers one by one against tables of inputs and results: trimming a block
 * to its lines, cutting by characters or width, reading colours and writing page eighths.
 */
#include "brevane/pdf/text_fit.hpp"

#include <gtest/gtest.h>

namespace brevane::pdf {
namespace {

TEST(TextBlockLines, KeepsTheNonBlankBlock) {
  struct Case {
    std::string_view text;
    std::vector<std::string_view> lines;
  };
  // Blank lines go at both ends but stay in the middle; trailing spaces are dropped while the
  // indent of " B" is kept.
  const Case cases[] = {
      {"\n  \nA  \n\n B\n \n", {"A", "", " B"}},
      {"   ", {}},
      {"A\r\nB", {"A", "B"}},
      {"A\n", {"A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(text_block_lines(c.text), c.lines);
  }
}

TEST(CuttingText, CountsCharactersNotBytes) {
  EXPECT_EQ(first_chars("Zoë Park", 3), "Zoë");
  EXPECT_EQ(first_chars("Zoë", 0), "");
  EXPECT_EQ(first_chars("Zoë", 9), "Zoë");

  struct Case {
    std::string_view text;
    float width;
    float size;
    std::string_view fitted;
  };
  // The last two rows share one rule: there is room for at least one character. "a" fills it,
  // while "ab" is too long and leaves room for the ellipsis alone.
  const Case cases[] = {
      {"abcdef", 36, 10, "abcdef"},   // six characters of 6 pt fit exactly
      {"abcdefg", 36, 10, "abcde…"},  // one short: five and the ellipsis
      {"éèêëàâä", 36, 10, "éèêëà…"},  // cut where the unaccented twin is cut
      {"a", 1, 10, "a"},              // at least one character
      {"ab", -5, 10, "…"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(fit_text_to_width(c.text, c.width, c.size), c.fitted);
  }
}

TEST(ParseColourRgb, PaletteNamesAndSixDigitHexOnly) {
  const auto teal = parse_colour_rgb("teal");
  ASSERT_TRUE(teal);
  EXPECT_NEAR(teal->red, 0.1843, 1e-4);
  EXPECT_NEAR(teal->green, 0.6118, 1e-4);
  EXPECT_NEAR(teal->blue, 0.6039, 1e-4);
  EXPECT_EQ(parse_colour_rgb("#FFFFFF"), (RgbColour{1, 1, 1}));
  EXPECT_EQ(parse_colour_rgb("#00ff00"), (RgbColour{0, 1, 0}));
  // Names are case-sensitive, and a trailing space is enough to make a hex colour fail.
  for (std::string_view bad : {"#fff", "Teal", "fff", "", "#gggggg", "#ffffff "}) {
    EXPECT_FALSE(parse_colour_rgb(bad)) << bad;
  }
}

TEST(FormatEighths, WholePagesThenUnreducedEighths) {
  // 20 eighths are two pages and four left over, written 4/8 and not 1/2; the fraction is dropped
  // when nothing is left over.
  const std::pair<std::uint64_t, std::string_view> cases[] = {
      {0, "0"},      {5, "5/8"}, {8, "1"},   {9, "1 1/8"},
      {20, "2 4/8"}, {64, "8"},  {4, "4/8"}, {19, "2 3/8"},
  };
  for (const auto& [eighths, text] : cases) EXPECT_EQ(format_eighths(eighths), text) << eighths;
}

}  // namespace
}  // namespace brevane::pdf
