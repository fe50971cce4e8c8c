/*
 * Draws hand-built page lines with draw_page_line and checks the operations recorded in the
 * PdfPageBuilder. Every line starts at x 108 with its baseline at y 700, and expected positions
 * count 7.2 pt a character. Styles are given one per character, while highlight runs hold a start,
 * an end and an index into the list of values passed beside the line. That index is how a run
 * finds its colour or tag mark, so the two arguments have to agree.
 */
#include "brevane/pdf/styled_line.hpp"

#include <gtest/gtest.h>

#include "drawn_text.hpp"

namespace brevane::pdf {
namespace {

using testing::all_of;
using testing::drawn_texts;
using testing::DrawnText;
using testing::rounded;

// With both bold faces reset, bold text has only the regular face to fall back on, which is what
// makes the second, shifted copy necessary.
FontSet family_without_bold() {
  FontSet set;
  set.regular = FontId{0};
  set.italic = FontId{0};
  set.bold.reset();
  set.bold_italic.reset();
  return set;
}

pagination::PageLine line_of(std::string text, std::vector<core::CharacterStyle> styles = {},
                             std::vector<pagination::HighlightRun> highlights = {}) {
  pagination::PageLine line;
  line.text = std::move(text);
  line.styles = std::move(styles);
  line.highlights = std::move(highlights);
  line.x = 108;
  return line;
}

core::CharacterStyle bold() {
  core::CharacterStyle style;
  style.bold = true;
  return style;
}

TEST(DrawPageLine, RunsSplitWhereStylesChangeAndBoldWithoutAFaceIsDrawnTwice) {
  const FontSet fonts = family_without_bold();
  PdfPageBuilder page{{}, &fonts};
  // The first two characters are plain, so the bold run starts at 108 + 2 * 7.2 = 122.4. Its
  // second copy stands 0.35 pt further right, which thickens the strokes.
  draw_page_line(page, line_of("Hello", {{}, {}, bold(), bold(), bold()}), {}, 700);
  const std::vector<DrawnText> expected = {{108, 700, "He", FontId{0}},
                                           {122.4f, 700, "llo", FontId{0}},
                                           {122.75f, 700, "llo", FontId{0}}};
  EXPECT_EQ(drawn_texts(page.operations), expected);
  // Colours end black, whatever the runs set.
  EXPECT_EQ(page.operations.back(), PdfOp(op::SetOutlineColour{0, 0, 0}));
}

TEST(DrawPageLine, HighlightColourAndStrokes) {
  const FontSet fonts;
  core::CharacterStyle marked;
  marked.color = "teal";
  marked.underline = true;
  marked.strikethrough = true;
  core::CharacterStyle unknown_colour;
  unknown_colour.color = "Teal";
  PdfPageBuilder page{{}, &fonts};
  const std::vector<std::string> values = {"#ffff00"};
  draw_page_line(page,
                 line_of("abcde", {marked, marked, marked, marked, unknown_colour}, {{0, 4, 0}}),
                 values, 700);

  const auto rectangles = all_of<op::Rectangle>(page.operations);
  ASSERT_EQ(rectangles.size(), 1u);
  // The run covers characters 0 to 4, so the width is 4 * 7.2 = 28.8. The rectangle starts 3 pt
  // below the baseline and is one 12 pt line high.
  EXPECT_EQ(rectangles[0], (op::Rectangle{108, 697, 28.8f, 12, Paint::fill, true}));
  const auto fills = all_of<op::SetFillColour>(page.operations);
  // Indexes 0 to 2 are read below, so fewer fills must stop the test here; more are allowed, since
  // the line also sets colours at its end.
  ASSERT_GE(fills.size(), 3u);
  // The highlight's yellow comes first because later operations paint over earlier ones: the
  // background must be down before the text.
  EXPECT_EQ(fills[0], (op::SetFillColour{1, 1, 0}));
  EXPECT_NEAR(fills[1].green, 0x9c / 255.0f, 1e-6);   // the palette's teal
  EXPECT_EQ(fills[2], (op::SetFillColour{0, 0, 0}));  // a name outside it draws black
  const auto lines = all_of<op::Line>(page.operations);
  ASSERT_EQ(lines.size(), 2u);
  // The underline lies 2 pt below the baseline and the strikethrough 3.6 pt above it; both span
  // just the four marked characters.
  EXPECT_EQ(lines[0].points.front(), (PathPoint{108, 698}));
  EXPECT_EQ(lines[1].points.back(), (PathPoint{108 + 28.8f, 703.6f}));
}

TEST(DrawPageLine, TagMarksSurroundTheTaggedWordsOnly) {
  struct Case {
    const char* name;
    std::string text;
    std::string highlight;
    std::vector<op::Rectangle> boxes;
    // Index into the one-entry list of values built in the loop, so 1 points past its end.
    std::uint32_t value = 0;
  };
  // In the first case the leading blank moves the word to 108 + 7.2 = 115.2; a margin of 1.5 pt on
  // both sides then gives a box from 113.7, 24.6 wide.
  const std::vector<Case> cases = {
      {"blanks around the word are left out",
       " Bob ",
       "tag-mark:box:#d9534f",
       {{108 + 7.2f - 1.5f, 697, 3 * 7.2f + 3, 12, Paint::stroke, true}}},
      {"white space alone is not marked", "   ", "tag-mark:box:red", {}},
      {"an unknown shape draws nothing", "Bob", "tag-mark:star:red", {}},
      {"a colour that does not read draws nothing", "Bob", "tag-mark:box:nope", {}},
      {"a run naming no value draws nothing", "Bob", "tag-mark:box:red", {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FontSet fonts;
    PdfPageBuilder page{{}, &fonts};
    const std::vector<std::string> values = {c.highlight};
    const auto size = static_cast<std::uint32_t>(c.text.size());
    draw_page_line(page, line_of(c.text, {}, {{0, size, c.value}}), values, 700);
    EXPECT_EQ(rounded(all_of<op::Rectangle>(testing::in_page_space(page.operations))),
              rounded(c.boxes));
  }
}

}  // namespace
}  // namespace brevane::pdf
