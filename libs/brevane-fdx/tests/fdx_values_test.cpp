/*
 * Checks the small converters between FDX attribute text and Brevane values: colours, revision
 * names with dates, element type names and numbers. Each converter is called directly on short
 * strings, with bad input expected to give no value, or, for revision names, the text left whole.
 */
#include <gtest/gtest.h>

#include "fdx_values.hpp"

namespace brevane::fdx {
namespace {

TEST(FdxValues, ReadsAndWritesColours) {
  // Twelve digits hold four per channel and the upper two are taken, so 1234, ABCD, 5678 gives 12,
  // ab, 56. The dropped digits must still be hexadecimal, as the last case shows.
  const std::pair<const char*, std::optional<std::string>> from_fdx[] = {
      {"#FFFF00000000", "#ff0000"}, {"#12AB34", "#12ab34"},   {"#1234ABCD5678", "#12ab56"},
      {"#FFF", std::nullopt},       {"FF0000", std::nullopt}, {"#GG0000", std::nullopt},
      {" #FF0000", std::nullopt},   {"#", std::nullopt},      {"#1234ABCD567G", std::nullopt},
  };
  for (const auto& [text, want] : from_fdx) EXPECT_EQ(colour_from_fdx(text), want) << text;
  EXPECT_EQ(fdx_colour("#1a2b3c"), "#1A1A2B2B3C3C");
  EXPECT_EQ(fdx_colour("#ABCDEF"), "#ABABCDCDEFEF");
  for (const char* bad : {"#abc", "#1a2b3c4d", "123456"}) EXPECT_EQ(fdx_colour(bad), std::nullopt);
}

TEST(FdxValues, SplitsRevisionNames) {
  // A date is split off when it is real, in brackets at the end and after a blank. The mm/dd/yy
  // placeholder is removed without giving a date.
  const std::pair<const char*, RevisionName> cases[] = {
      {"Blue Revision (04/15/24)", {"Blue Revision", "2024-04-15"}},
      {"  Pink (4/5/2023) ", {"Pink", "2023-04-05"}},
      {"Pink (mm/dd/yy)", {"Pink", std::nullopt}},
      {"Pink (13/01/24)", {"Pink (13/01/24)", std::nullopt}},
      {"Pink (02/30/24)", {"Pink (02/30/24)", std::nullopt}},
      {"Pink (01/02/024)", {"Pink (01/02/024)", std::nullopt}},
      {"Draft (a) (01/02/24)", {"Draft (a)", "2024-01-02"}},
      {"Pink (01/02/24) more", {"Pink (01/02/24) more", std::nullopt}},
      {"Pink(01/02/24)", {"Pink(01/02/24)", std::nullopt}},
      {"", {"", std::nullopt}},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(split_revision_name(text), want) << text;
}

TEST(FdxValues, MapsTypeNamesExactly) {
  EXPECT_EQ(element_type_from_fdx("Scene Heading"), core::ElementType::scene_heading);
  for (const char* unknown : {"scene heading", "Scene Heading ", "Centered"}) {
    EXPECT_EQ(element_type_from_fdx(unknown), std::nullopt) << unknown;
  }
  // Centred text is written as Action, so it reads back as action and the round trip loses the
  // type.
  EXPECT_EQ(fdx_type_name(core::ElementType::centered), "Action");
  EXPECT_EQ(element_type_from_fdx(fdx_type_name(core::ElementType::centered)),
            core::ElementType::action);
  EXPECT_EQ(read_fdx_number(" 8.5 "), 8.5);
  for (const char* bad : {"", "nan", "inf", "1e999", "8,5", "++1"}) {
    EXPECT_EQ(read_fdx_number(bad), std::nullopt) << bad;
  }
  // Leading zeros do not mean octal. The next value is 2 to the power 32, one more than 32 bits
  // hold.
  EXPECT_EQ(read_fdx_whole(" +0120 "), 120u);
  EXPECT_EQ(read_fdx_whole("4294967296"), std::nullopt);
}

}  // namespace
}  // namespace brevane::fdx
