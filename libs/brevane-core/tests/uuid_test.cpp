/*
 * Checks that UUID text parses to one value whatever its accepted form, that refusals carry exact
 * messages, and that new ids are well-formed and distinct. Parsing and formatting are checked
 * against each other: formatted text must parse back to the same value.
 */
#include "brevane/core/uuid.hpp"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace brevane::core {
namespace {

// The form format_uuid writes: lower-case digits in hyphenated groups of 8, 4, 4, 4 and 12.
constexpr std::string_view plain = "6f1c3b0a-9d2e-4c7b-8a55-0123456789ab";

TEST(Uuid, EveryAcceptedFormReadsAsTheSameValue) {
  auto expected = parse_uuid(plain);
  ASSERT_TRUE(expected.ok()) << expected.error();
  EXPECT_EQ(format_uuid(*expected), plain);
  // Digits may be of either case, even mixed, and the URN prefix is matched without regard to case
  // too.
  for (std::string_view form :
       {"6f1c3b0a9d2e4c7b8a550123456789ab", "6F1C3B0A-9D2E-4C7B-8A55-0123456789AB",
        "{6f1c3b0a-9d2e-4c7b-8a55-0123456789ab}", "urn:uuid:6f1c3b0a-9d2e-4c7b-8a55-0123456789ab",
        "URN:UUID:6F1C3B0A-9d2e-4c7b-8a55-0123456789ab"}) {
    SCOPED_TRACE(form);
    auto uuid = parse_uuid(form);
    ASSERT_TRUE(uuid.ok()) << uuid.error();
    EXPECT_EQ(*uuid, *expected);
  }
}

TEST(Uuid, RefusalsNameTheFirstFault) {
  struct Case {
    const char* id;
    std::string text;
    std::string reason;
  };
  // Positions count from 1 in the text as given, prefix included: nine characters of "urn:uuid:"
  // and 36 more put the x at 45. A character outside ASCII is quoted whole, at its first byte.
  // Only one fault is reported, so a short group 4 hides the overlong group 5 behind it. The
  // literal with \xA9 is split because the digits after it would otherwise join the escape.
  const std::vector<Case> cases = {
      {"empty", "", "invalid length: found 0"},
      {"31 digits", "6f1c3b0a9d2e4c7b8a550123456789a", "invalid length: found 31"},
      {"33 digits", "6f1c3b0a9d2e4c7b8a550123456789abc", "invalid length: found 33"},
      {"bad character", "6f1c3b0a9d2e4c7b8a55012345678 ab", "invalid character: found ` ` at 30"},
      {"bad character in groups", "6f1c3b0a-9d2e-4c7b-8a55-0123456789aG",
       "invalid character: found `G` at 36"},
      {"non-ASCII character",
       "6f1c3b0a-9d2e-4c7b-8a55-\xC3\xA9"
       "123456789a",
       "invalid character: found `\xC3\xA9` at 25"},
      {"bad character after prefix", "urn:uuid:6f1c3b0a-9d2e-4c7b-8a55-0123456789ax",
       "invalid character: found `x` at 45"},
      {"four groups", "6f1c3b0a-9d2e-4c7b-8a550123456789ab",
       "invalid group count: expected 5, found 4"},
      {"six groups", "6f1c3b0a-9d2e-4c7b-8a55-01234567-89ab",
       "invalid group count: expected 5, found 6"},
      {"short first group", "6f1c3b0-a9d2e-4c7b-8a55-0123456789ab",
       "invalid group length in group 1: expected 8, found 7"},
      {"long last group", "6f1c3b0a-9d2e-4c7b-8a5-50123456789ab",
       "invalid group length in group 4: expected 4, found 3"},
      {"braces around plain digits", "{6f1c3b0a9d2e4c7b8a550123456789ab}",
       "failed to parse a UUID"},
      {"unbalanced brace", "{6f1c3b0a-9d2e-4c7b-8a55-0123456789ab",
       "invalid character: found `{` at 1"},
      {"prefix only", "urn:uuid:", "failed to parse a UUID"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto uuid = parse_uuid(c.text);
    // The message is built only when the assertion fails, which is when the result does hold a
    // value to format.
    ASSERT_FALSE(uuid.ok()) << format_uuid(*uuid);
    EXPECT_EQ(uuid.error(), c.reason);
  }
}

TEST(Uuid, NewIdsAreRandomVersion4) {
  std::unordered_set<Uuid> seen;
  for (int i = 0; i < 1000; ++i) {
    Uuid uuid = new_uuid_v4();
    const std::string text = format_uuid(uuid);
    // The fixed indexes below rely on this length.
    ASSERT_EQ(text.size(), 36u);
    // Index 14 is the first digit of the third group (8+1+4+1) and holds the version.
    EXPECT_EQ(text[14], '4');
    // Index 19 starts the fourth group. Its top two bits are fixed to 10, which leaves 8, 9, a or
    // b.
    EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
    auto back = parse_uuid(text);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(*back, uuid);
    seen.insert(uuid);
  }
  // The set drops repeats, so a smaller size means that an id came up twice. With 122 random bits,
  // chance alone practically never causes that.
  EXPECT_EQ(seen.size(), 1000u);
}

}  // namespace
}  // namespace brevane::core
