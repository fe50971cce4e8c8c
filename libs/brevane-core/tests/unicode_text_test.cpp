/*
 * Checks white space, trimming, ASCII case-blind comparison, code point counting and case mapping
 * on UTF-8 text. White space is tested twice: against ranges listed in a JSON fixture, and against
 * ICU over the whole code space. The remaining tests use literals, among them broken UTF-8 that
 * must be treated as ordinary text.
 */
#include "brevane/core/unicode_text.hpp"

#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <string>

#include "case_table.hpp"

namespace brevane::core {
namespace {

using namespace model_cases;

class WhiteSpaceTable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { table_ = test_support::load_fixture("model/white_space.json"); }
  static inline JsonValue table_;
};

// "U+XXXX" as its code point.
char32_t code_point(const JsonValue& value) {
  const std::string written = text(value);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(written.rfind("U+", 0), 0u) << written;
  // Reads the digits after the prefix as hexadecimal: "U+0041" gives 65. Text without digits there
  // makes stoul throw.
  return static_cast<char32_t>(std::stoul(written.substr(2), nullptr, 16));
}

TEST_F(WhiteSpaceTable, NamesTheWhiteSpaceCodePoints) {
  for (const JsonValue* row : cases(table_, "code_points")) {
    SCOPED_TRACE(case_id(*row));
    const bool expected = flag(at(*row, "white_space"));
    const char32_t last = code_point(at(*row, "to"));
    // Both ends belong to the range, so a single code point is written with "from" equal to "to".
    for (char32_t c = code_point(at(*row, "from")); c <= last; ++c) {
      EXPECT_EQ(is_white_space(c), expected) << "U+" << std::hex << static_cast<unsigned>(c);
    }
  }
}

// ICU's White_Space property is the reference for the code points the table
// does not list.
TEST(UnicodeText, AgreesWithIcuWhiteSpaceOnEveryCodePoint) {
  // Covers all 1,114,112 values, surrogates included.
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    const bool reference = u_isUWhiteSpace(static_cast<UChar32>(c)) != 0;
    // Records a failure only on a mismatch and carries on, so one run lists all code points that
    // differ.
    if (is_white_space(c) != reference) ADD_FAILURE() << "U+" << std::hex << unsigned(c);
  }
}

TEST_F(WhiteSpaceTable, TrimsWhiteSpaceOnly) {
  for (const JsonValue* row : cases(table_, "trim")) {
    SCOPED_TRACE(case_id(*row));
    const std::string input = text(at(*row, "text"));
    EXPECT_EQ(trim_white_space(input), text(at(*row, "trimmed")));
    EXPECT_EQ(trim_white_space_end(input), text(at(*row, "trimmed_end")));
  }
}

TEST(UnicodeText, TreatsABrokenSequenceAsText) {
  // E2 80 begins a three-byte sequence whose last byte is missing. The space must not be taken as
  // that byte: it is trimmed, and the two bytes stay.
  EXPECT_EQ(trim_white_space_end("a\xE2\x80 "), "a\xE2\x80");
  EXPECT_EQ(trim_white_space(" \xE2\x80"), "\xE2\x80");
}

TEST(UnicodeText, ComparesAsciiLettersCaseBlind) {
  EXPECT_TRUE(equals_ignoring_ascii_case("Cont'd", "CONT'D"));
  // The two letters differ only in case, but lie outside ASCII and so stay unequal.
  EXPECT_FALSE(equals_ignoring_ascii_case("\u00e9", "\u00c9"));
  EXPECT_FALSE(equals_ignoring_ascii_case("ab", "abc"));
}

TEST(UnicodeText, CountsAndFindsCodePoints) {
  // The four code points take 1, 2, 4 and 1 bytes, so index 2 starts at byte 3. Index 4 is the end
  // of the text and still valid; index 5 gives npos.
  const std::string_view text = "a\u00e9\U0001F600b";
  EXPECT_EQ(code_point_count(text), 4u);
  EXPECT_EQ(code_point_offset(text, 2), 3u);
  EXPECT_EQ(code_point_offset(text, 4), text.size());
  EXPECT_EQ(code_point_offset(text, 5), std::string_view::npos);
  // Each byte of a broken sequence counts once and nothing is read past it.
  EXPECT_EQ(code_point_count("\xF0\x9F\x98"), 3u);
}

TEST(UnicodeText, FullCaseMappingWithoutLanguageRules) {
  // One letter becomes two, so the result can have more characters than the input.
  EXPECT_EQ(upper_case("straße"), "STRASSE");
  EXPECT_EQ(lower_case("I\u0130"), "ii\u0307");
  EXPECT_TRUE(is_letter_or_digit(U'\u6771'));
  EXPECT_TRUE(is_letter_or_digit(U'\u0663'));
  EXPECT_FALSE(is_letter_or_digit(U'\''));
}

}  // namespace
}  // namespace brevane::core
