#include "brevane/pdf/sheet_text.hpp"

#include <gtest/gtest.h>

#include "brevane/core/unicode_text.hpp"

namespace brevane::pdf {
namespace {

using Lines = std::vector<std::string>;

TEST(TruncateWithDots, CutsToTheBudgetCountingCharacters) {
  struct Case {
    std::string_view text;
    std::uint32_t n;
    std::string_view cut;
  };
  const Case cases[] = {
      {"abcdef", 6, "abcdef"},   // exactly n characters: unchanged
      {"abcdefg", 6, "abc..."},  // one over: n − 3 and the dots
      {"ab defg", 6, "ab..."},   // the blank before the cut is trimmed
      {"éèêëàâä", 6, "éèê..."},  // code points, not bytes
      {"abcd", 0, "..."},        // n of 0 to 2: the dots alone
      {"abcd", 1, "..."},       {"abcd", 2, "..."}, {"", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.n));
    EXPECT_EQ(truncate_with_dots(c.text, c.n), c.cut);
  }
}

TEST(WrapAndClip, WrapsKeepsInnerBlankLinesAndClipsWithDots) {
  struct Case {
    std::string_view text;
    std::uint32_t width;
    std::uint32_t lines;
    Lines wrapped;
  };
  const Case cases[] = {
      {"", 10, 3, {}},
      {" \n \t", 10, 3, {}},
      {"alpha\n\nbeta", 10, 3, {"alpha", "", "beta"}},
      {"  alpha\n   beta\n\n", 10, 5, {"alpha", "beta"}},  // pieces trimmed, end blanks dropped
      {"one two three four five", 5, 2, {"one", "tw..."}},
      {"one two three", 9, 1, {"one tw..."}},
      {"one two", 2, 1, {"..."}},  // below 3: no characters before the dots
      {"one", 0, 3, {}},
      {"one", 3, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Lines got = wrap_and_clip(c.text, c.width, c.lines);
    EXPECT_EQ(got, c.wrapped);
    for (std::size_t i = 0; i + 1 < got.size(); ++i) {
      EXPECT_LE(core::code_point_count(got[i]), c.width);
    }
  }
}

template <class Sequence, class Next>
Lines collect(Sequence sequence, Next next) {
  Lines out;
  while (auto line = next(sequence)) out.push_back(*line);
  return out;
}

TEST(WrappedSequences, YieldEachTextsLinesInTurn) {
  const Lines texts = {"  one two  ", "", "three"};
  EXPECT_EQ(collect(WrappedLines{texts, 5}, next_wrapped_line), (Lines{"one", "two", "", "three"}));
  // Width 0 counts as 1 for plain lines: every character on its own line.
  EXPECT_EQ(collect(WrappedLines{Lines{" ab"}, 0}, next_wrapped_line), (Lines{"a", "b"}));

  // Paragraphs lose their leading white space only.
  const Lines paragraphs = {"  one two\n  three", "x"};
  EXPECT_EQ(collect(WrappedParagraphs{paragraphs, 20}, next_wrapped_paragraph_line),
            (Lines{"one two", "three", "x"}));
}

TEST(BoxEntryLines, BulletsEntriesAndSkipsEmptyBoxes) {
  std::vector<BreakdownBoxRequest> boxes(3);
  boxes[0].name = "Cast";
  boxes[0].entries = {"Mara Lee", "Joe"};
  boxes[1].name = "Props";
  boxes[2].name = "Sound";
  boxes[2].entries = {"ab"};

  BoxEntries sheet{boxes, 7};
  auto first = next_box_entry_lines(sheet);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->box, &boxes[0]);
  EXPECT_EQ(first->lines, (Lines{"\u2022 Mara", "  Lee", "\u2022 Joe"}));
  auto second = next_box_entry_lines(sheet);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->box, &boxes[2]);
  EXPECT_FALSE(next_box_entry_lines(sheet));

  // A box width of 2 or less wraps at 1.
  BoxEntries narrow{std::span(boxes).subspan(2), 2};
  EXPECT_EQ(next_box_entry_lines(narrow)->lines, (Lines{"\u2022 a", "  b"}));
}

}  // namespace
}  // namespace brevane::pdf
