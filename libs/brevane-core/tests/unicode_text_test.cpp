#include "brevane/core/unicode_text.hpp"

#include <gtest/gtest.h>

namespace brevane::core {
namespace {

TEST(UnicodeText, TrimsUnicodeWhiteSpaceOnly) {
  // NEL and the ideographic space are White_Space; the zero-width no-break
  // space (byte-order mark) is not.
  EXPECT_EQ(trim_white_space("\u0085\u3000 a b\t\u00a0"), "a b");
  EXPECT_EQ(trim_white_space("\ufeffa"), "\ufeffa");
  EXPECT_EQ(trim_white_space(" \n "), "");
}

TEST(UnicodeText, TrimsTheEndOnly) {
  EXPECT_EQ(trim_white_space_end(" a b\u2028\u00a0"), " a b");
  // A broken sequence is text, never white space.
  EXPECT_EQ(trim_white_space_end("a\xE2\x80 "), "a\xE2\x80");
  EXPECT_EQ(trim_white_space_end("\u3000"), "");
}

TEST(UnicodeText, ComparesAsciiLettersCaseBlind) {
  EXPECT_TRUE(equals_ignoring_ascii_case("Cont'd", "CONT'D"));
  EXPECT_FALSE(equals_ignoring_ascii_case("\u00e9", "\u00c9"));
  EXPECT_FALSE(equals_ignoring_ascii_case("ab", "abc"));
}

TEST(UnicodeText, CountsAndFindsCodePoints) {
  const std::string_view text = "a\u00e9\U0001F600b";
  EXPECT_EQ(code_point_count(text), 4u);
  EXPECT_EQ(code_point_offset(text, 2), 3u);
  EXPECT_EQ(code_point_offset(text, 4), text.size());
  EXPECT_EQ(code_point_offset(text, 5), std::string_view::npos);
  // Each byte of a broken sequence counts once and nothing is read past it.
  EXPECT_EQ(code_point_count("\xF0\x9F\x98"), 3u);
}

TEST(UnicodeText, FullCaseMappingWithoutLanguageRules) {
  EXPECT_EQ(upper_case("straße"), "STRASSE");
  EXPECT_EQ(lower_case("I\u0130"), "ii\u0307");
  EXPECT_TRUE(is_letter_or_digit(U'\u6771'));
  EXPECT_TRUE(is_letter_or_digit(U'\u0663'));
  EXPECT_FALSE(is_letter_or_digit(U'\''));
}

}  // namespace
}  // namespace brevane::core
