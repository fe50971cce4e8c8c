/*
 * Checks how numbers are written and how one text with overlapping ranges is cut into Text
 * elements. write_styled_runs starts a new run wherever the set of styles, the revision or the set
 * of tags changes, and puts the given font attributes on every run. Tags are written only with a
 * registry, which hands out the numbers and records which items each tagged run stands for.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/export_text_runs.hpp"

namespace brevane::fdx {
namespace {

using core::TextStyleKind;

std::string compact(const std::vector<XmlElement>& runs) {
  std::string out;
  for (const XmlElement& run : runs) write_xml_compact(out, run);
  return out;
}

TEST(FdxExportNumbers, WritesInchesPointsAndFlags) {
  // Two decimals, with exact ties going to the even digit: 0.125 gives "0.12" but 7.375 gives
  // "7.38".
  const std::pair<double, const char*> inches[] = {{0.75, "0.75"},     {7.375, "7.38"},
                                                   {0.125, "0.12"},    {1.5, "1.50"},
                                                   {7.267777, "7.27"}, {0, "0.00"}};
  for (const auto& [value, want] : inches) EXPECT_EQ(fdx_inches(value), want) << value;
  // Inches times 72, rounded to a whole number with halves going up: 0.3125 * 72 = 22.5 gives 23.
  // NaN becomes 0, and a value too large is held at the greatest signed 64-bit integer.
  const std::pair<double, const char*> points[] = {
      {1.0, "72"},    {0.5, "36"},      {1.25, "90"},
      {0.3125, "23"}, {0.0 / 0.0, "0"}, {1e300, "9223372036854775807"}};
  for (const auto& [value, want] : points) EXPECT_EQ(fdx_points(value), want) << value;
}

TEST(FdxExportRuns, CutsTextAtEveryChangeOfStyleRevisionAndTag) {
  const std::vector<XmlAttribute> font = default_font_attributes();
  const core::Uuid a{{1}};
  const core::Uuid b{{2}};
  struct Case {
    const char* name;
    std::string text;
    std::vector<core::TextStyle> styles;
    std::vector<core::RevisionMark> revisions;
    std::vector<XmlAttribute> font;
    std::string want;
  };
  // Ranges are half open and count code points, so bold 0 to 2 of "Hello" covers "He" and the
  // four-byte emoji takes one position. An end past the text is cut to it, as with 9 for "ab".
  // Colours widen from two to four hex digits a channel, while "red" is no hex colour and writes
  // nothing. Style names come out in a fixed order, whatever the order of the ranges.
  const Case cases[] = {
      {"empty",
       "",
       {},
       {},
       font,
       R"(<Text AdornmentStyle="0" Font="Courier Final Draft" RevisionID="0" Size="12" Style=""/>)"},
      {"bold start",
       "Hello",
       {{TextStyleKind::bold, 0, 2, {}}},
       {},
       font,
       R"(<Text AdornmentStyle="0" Font="Courier Final Draft" RevisionID="0" Size="12" Style="Bold">He</Text>)"
       R"(<Text AdornmentStyle="0" Font="Courier Final Draft" RevisionID="0" Size="12" Style="">llo</Text>)"},
      {"colours",
       "x",
       {{TextStyleKind::color, 0, 1, "#ff0000"},
        {TextStyleKind::highlight, 0, 1, "#ffff00"},
        {TextStyleKind::underline, 0, 1, {}},
        {TextStyleKind::bold, 0, 1, {}}},
       {},
       {},
       R"(<Text Background="#FFFFFFFF0000" Color="#FFFF00000000" Style="Bold+Underline">x</Text>)"},
      {"palette colour", "x", {{TextStyleKind::color, 0, 1, "red"}}, {}, {}, R"(<Text>x</Text>)"},
      {"revision in the middle",
       "abc",
       {},
       {{2, 1, 2}},
       font,
       R"(<Text AdornmentStyle="0" Font="Courier Final Draft" RevisionID="0" Size="12" Style="">a</Text>)"
       R"(<Text AdornmentStyle="0" Font="Courier Final Draft" RevisionID="2" Size="12" Style="">b</Text>)"
       R"(<Text AdornmentStyle="0" Font="Courier Final Draft" RevisionID="0" Size="12" Style="">c</Text>)"},
      {"font without RevisionID",
       "ab",
       {},
       {{3, 1, 9}},
       {{"Font", "F"}},
       R"(<Text Font="F" Style="">a</Text><Text Font="F" RevisionID="3" Style="">b</Text>)"},
      {"outside the BMP counts once",
       "\xF0\x9F\x98\x80z",
       {{TextStyleKind::italic, 1, 2, {}}},
       {},
       {},
       "<Text>\xF0\x9F\x98\x80</Text><Text Style=\"Italic\">z</Text>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(compact(write_styled_runs(c.text, c.styles, c.revisions, c.font)), c.want) << c.name;
  }

  FdxTagRegistry registry;
  registry.next_number = 7;
  // The repeated mark on a adds nothing. The text splits into a with {a}, b with {a, b}, c with no
  // tag, and d with {a}.
  const std::vector<core::TagMark> tags = {{a, 0, 2}, {a, 0, 2}, {b, 1, 2}, {a, 3, 4}};
  // The last run takes 9, not 7 again, although it holds the same item as the first: a number
  // belongs to a run, not to a set of items.
  EXPECT_EQ(compact(write_styled_runs("abcd", {}, {}, {}, &registry, tags)),
            R"(<Text TagNumber="7">a</Text><Text TagNumber="8">b</Text>)"
            R"(<Text>c</Text><Text TagNumber="9">d</Text>)");
  ASSERT_EQ(registry.tag_runs.size(), 3u);
  EXPECT_EQ(registry.tag_runs[1].item_ids, (std::vector<core::Uuid>{a, b}));
  // Three tagged runs moved the counter from 7 to 10, so a later call with the same registry goes
  // on without reusing a number.
  EXPECT_EQ(registry.next_number, 10u);
  // Without a registry tags are not looked at.
  EXPECT_EQ(compact(write_styled_runs("ab", {}, {}, {}, nullptr, tags)), "<Text>ab</Text>");
}

}  // namespace
}  // namespace brevane::fdx
