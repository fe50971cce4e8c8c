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
    std::vector<std::size_t> buffer;
    wrap_range(
        chars, 0, chars.size(), width, buffer,
        [&](std::size_t offset, std::span<const std::size_t>) { offsets.push_back(offset); });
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
  std::vector<std::size_t> buffer;
  wrap_range(chars, 4, 13, 5, buffer, [&](std::size_t offset, std::span<const std::size_t> line) {
    starts.push_back(offset);
    EXPECT_EQ(line.front(), offset);
  });
  EXPECT_EQ(starts, (std::vector<std::size_t>{4, 8}));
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
