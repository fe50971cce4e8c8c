#include "brevane/pagination/text_measure.hpp"

#include "pagination_cases.hpp"

namespace brevane::pagination {
namespace {

using namespace cases;

TEST(WrapTable, LinesAndTheirOffsets) {
  const JsonValue table = test_support::load_fixture("pagination/wrap.json");
  for (const JsonValue& row : rows(table, "wrap")) {
    SCOPED_TRACE(text(at(row, "id")));
    const std::string input = text(at(row, "text"));
    const auto width = static_cast<std::uint32_t>(whole(at(row, "width")));

    std::vector<std::string> expected;
    for (const JsonValue& line : items(at(row, "lines"))) expected.push_back(text(line));
    EXPECT_EQ(wrap_text(input, width), expected);

    std::vector<char32_t> chars;
    append_code_points(input, chars);
    std::vector<std::size_t> offsets;
    std::vector<PositionRun> buffer;
    wrap_range(chars, 0, chars.size(), width, buffer,
               [&](std::size_t offset, std::span<const PositionRun>, std::size_t) {
                 offsets.push_back(offset);
               });
    std::vector<std::size_t> expected_offsets;
    for (const JsonValue& offset : items(at(row, "offsets"))) {
      expected_offsets.push_back(whole(offset));
    }
    EXPECT_EQ(offsets, expected_offsets);
  }
}

TEST(WrapChars, PositionsSkipWhiteSpaceAtBreaksAndKeepOneBetweenWords) {
  const std::vector<char32_t> chars(U"a  b\tc", U"a  b\tc" + 6);
  const std::vector<WrappedLine> lines = wrap_chars(chars, 3);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (WrappedLine{0, 1, 3}));  // "a b": the first blank of the run
  EXPECT_EQ(lines[1], (WrappedLine{5}));        // the tab fell at the break
}

TEST(WrapChars, RangesSeeTheTextAroundThem) {
  // Wrapping a stretch keeps positions into the whole array.
  std::vector<char32_t> chars;
  append_code_points("one two three", chars);
  std::vector<std::size_t> starts;
  std::vector<PositionRun> buffer;
  wrap_range(chars, 4, 13, 5, buffer,
             [&](std::size_t offset, std::span<const PositionRun> runs, std::size_t) {
               starts.push_back(offset);
               EXPECT_EQ(runs.front().from, offset);
             });
  EXPECT_EQ(starts, (std::vector<std::size_t>{4, 8}));
}

// Text of words one blank apart is wrapped line by line from the width;
// the same words after a leading blank (which every wrap drops) go word by
// word. Both must break alike, also where a word longer than a line cuts in
// after some lines or a word ends exactly at the width; and ASCII read as
// bytes must break as it does read as code points, whatever white space or
// controls stand between its words.
TEST(WrapText, PlainTextBreaksAsWordByWord) {
  std::uint32_t seed = 7;
  const auto next = [&seed](std::uint32_t below) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % below;
  };
  const std::vector<std::string> separators = {" ", " ", " ", " ", "  ", "\t", " \x01", "\x7f "};
  for (int sample = 0; sample < 600; ++sample) {
    const bool plain = sample % 2 == 0;
    std::string text;
    const std::uint32_t words = 1 + next(14);
    for (std::uint32_t w = 0; w < words; ++w) {
      if (w > 0) text += plain ? " " : separators[next(8)];
      text.append(1 + next(w % 5 == 4 ? 20 : 7), static_cast<char>('a' + w % 26));
    }
    const std::uint32_t width = 1 + next(14);
    SCOPED_TRACE(text + " at width " + std::to_string(width));
    const std::vector<std::string> lines = wrap_text(text, width);
    EXPECT_EQ(lines, wrap_text(" " + text, width));
    EXPECT_EQ(wrap_text(text + " \u00e9t\u00e9", width),
              wrap_text(" " + text + " \u00e9t\u00e9", width));

    std::vector<char32_t> chars;
    append_code_points(text, chars);
    std::vector<std::string> from_bytes;
    std::vector<PositionRun> buffer;
    wrap_range(
        chars, 0, chars.size(), width, buffer,
        [&](std::size_t, std::span<const PositionRun> runs, std::size_t) {
          std::string& line = from_bytes.emplace_back();
          for (const PositionRun& run : runs) line.append(text, run.from, run.to - run.from);
        },
        text.data());
    EXPECT_EQ(from_bytes, lines);
  }
}

TEST(Utf8, CodePointsRoundTrip) {
  const std::string text = "a\u00df\u20ac\U0001F600";
  std::vector<char32_t> chars;
  append_code_points(text, chars);
  EXPECT_EQ(chars, (std::vector<char32_t>{U'a', 0xDF, 0x20AC, 0x1F600}));
  std::string back;
  for (char32_t c : chars) append_utf8(back, c);
  EXPECT_EQ(back, text);
}

}  // namespace
}  // namespace brevane::pagination
