/*
 * Runs `validate_utf8` over a table of byte strings at the edges of the encoding: boundary code
 * points, overlong forms, surrogates, values past U+10FFFF and text that ends early. A valid row
 * must succeed, and any other must fail with exactly the message given.
 */
#include <brevane/format/utf8.hpp>

#include <gtest/gtest.h>

#include <string>

namespace brevane::format {
namespace {

struct Utf8Case {
  const char* id;
  std::string bytes;
  const char* expected;  // "" when the bytes are valid
};

// The byte count in a message covers the bytes still acceptable before the bad one: in E2 82 41
// the third byte fails, giving 2, while E0 9F fails at its second, giving 1. "Incomplete" is for
// input that ends while the sequence could still go on. The index counts bytes, so two characters
// of two bytes each put FE at 4. The A is spelled `\x41` because a plain A would be read as
// another digit of the escape before it.
TEST(Utf8, ValidatesAndDescribesTheFirstBadSequence) {
  const Utf8Case cases[] = {
      {"empty", "", ""},
      {"ascii longer than a block", "INT. HOUSE - NIGHT\n\tquiet", ""},
      {"embedded nul is valid utf-8", std::string("a\0b", 3), ""},
      {"two-byte smallest and largest", "\xC2\x80 \xDF\xBF", ""},
      {"three-byte smallest", "\xE0\xA0\x80", ""},
      {"last before surrogates", "\xED\x9F\xBF", ""},
      {"first after surrogates", "\xEE\x80\x80", ""},
      {"four-byte smallest", "\xF0\x90\x80\x80", ""},
      {"largest code point", "\xF4\x8F\xBF\xBF", ""},
      {"mixed text", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAC", ""},
      {"stray continuation", "\x80", "invalid utf-8 sequence of 1 bytes from index 0"},
      {"overlong two-byte C0", "\xC0\x80", "invalid utf-8 sequence of 1 bytes from index 0"},
      {"overlong two-byte C1", "\xC1\xBF", "invalid utf-8 sequence of 1 bytes from index 0"},
      {"overlong three-byte", "\xE0\x9F\xBF", "invalid utf-8 sequence of 1 bytes from index 0"},
      {"overlong four-byte", "\xF0\x8F\xBF\xBF", "invalid utf-8 sequence of 1 bytes from index 0"},
      {"high surrogate", "\xED\xA0\x80", "invalid utf-8 sequence of 1 bytes from index 0"},
      {"low surrogate", "\xED\xBF\xBF", "invalid utf-8 sequence of 1 bytes from index 0"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", "invalid utf-8 sequence of 1 bytes from index 0"},
      {"lead F5", "\xF5\x80\x80\x80", "invalid utf-8 sequence of 1 bytes from index 0"},
      {"byte FF", "ok\xFF", "invalid utf-8 sequence of 1 bytes from index 2"},
      {"bad third byte", "\xE2\x82\x41", "invalid utf-8 sequence of 2 bytes from index 0"},
      {"bad fourth byte", "\xF0\x9F\x98\x41", "invalid utf-8 sequence of 3 bytes from index 0"},
      {"index after an ascii block", "abcdefghij\xC3\x28",
       "invalid utf-8 sequence of 1 bytes from index 10"},
      {"index after multibyte text", "\xC3\xA9\xC3\xA9\xFE",
       "invalid utf-8 sequence of 1 bytes from index 4"},
      {"ends after a lead", "\xC3", "incomplete utf-8 byte sequence from index 0"},
      {"ends inside three-byte", "ab\xE2\x82", "incomplete utf-8 byte sequence from index 2"},
      {"ends inside four-byte", "\xF0\x9F\x98", "incomplete utf-8 byte sequence from index 0"},
      {"bad byte wins over the end", "\xE2\x41", "invalid utf-8 sequence of 1 bytes from index 0"},
      {"first error wins", "\xFF\xC3", "invalid utf-8 sequence of 1 bytes from index 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const auto result = validate_utf8(c.bytes);
    if (std::string(c.expected).empty()) {
      EXPECT_TRUE(result.ok()) << result.error();
    } else {
      // ASSERT leaves the whole test, so if a bad sequence is accepted the rows after it do not
      // run.
      ASSERT_FALSE(result.ok());
      EXPECT_EQ(result.error(), c.expected);
    }
  }
}

}  // namespace
}  // namespace brevane::format
