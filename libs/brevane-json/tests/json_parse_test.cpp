/*
 * Feeds texts to parse_json and checks either the exact error message with its position or the
 * resulting tree. Trees are mostly checked by writing them back with write_json, so these tests
 * depend on the writer as well as the parser. Tables cover faults, number kinds and key order;
 * separate tests move special bytes through every offset of a word, look up keys, parse a very
 * large text and make round trips in both styles.
 */
#include "brevane/json/json_parse.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "brevane/json/json_write.hpp"

namespace brevane::json {
namespace {

// text is a std::string rather than a C string because some cases are built at run time and one
// holds a NUL byte.
struct FailureCase {
  const char* id;
  std::string text;
  std::string message;
};

TEST(ParseJson, SyntaxErrorsNameTheFaultAndItsPlace) {
  const std::vector<FailureCase> cases = {
      {"empty text", "", "EOF while parsing a value at line 1 column 0"},
      {"whitespace only", " \n ", "EOF while parsing a value at line 2 column 1"},
      {"byte-order mark", "\xEF\xBB\xBF{}", "expected value at line 1 column 1"},
      {"non-ASCII where a value begins", "[\xC3\xA9]", "expected value at line 1 column 2"},
      {"bad first character", "{\n  \"a\": x\n}", "expected value at line 2 column 8"},
      {"text ends in a list", "[1,2", "EOF while parsing a list at line 1 column 4"},
      {"text ends after open bracket", "[\n", "EOF while parsing a list at line 2 column 0"},
      {"text ends in an object", "{\"a\":1", "EOF while parsing an object at line 1 column 6"},
      {"text ends after a key", "{\"a\"", "EOF while parsing an object at line 1 column 4"},
      {"text ends after a colon", "{\"a\":", "EOF while parsing a value at line 1 column 5"},
      {"text ends after a comma", "[1,", "EOF while parsing a value at line 1 column 3"},
      {"object ends after a comma", "{\"a\":1,", "EOF while parsing a value at line 1 column 7"},
      {"unterminated string", "\"abc", "EOF while parsing a string at line 1 column 4"},
      {"unterminated escape", "\"ab\\", "EOF while parsing a string at line 1 column 4"},
      {"text ends in a word", "tru", "EOF while parsing a value at line 1 column 3"},
      {"misspelt true", "trux", "expected ident at line 1 column 4"},
      {"misspelt null", "[nul1]", "expected ident at line 1 column 5"},
      {"key without colon", "{\"a\" 1}", "expected `:` at line 1 column 6"},
      {"array items without comma", "[1 2]", "expected `,` or `]` at line 1 column 4"},
      {"object items without comma", "{\"a\":1 \"b\":2}", "expected `,` or `}` at line 1 column 8"},
      {"trailing comma in array", "[1, ]", "trailing comma at line 1 column 5"},
      {"trailing comma in object", "{\"a\":1,}", "trailing comma at line 1 column 8"},
      {"number as key", "{1:2}", "key must be a string at line 1 column 2"},
      {"key after comma not a string", "{\"a\":1,true:2}",
       "key must be a string at line 1 column 8"},
      {"leading zero", "01", "invalid number at line 1 column 2"},
      {"minus without digit", "-a", "invalid number at line 1 column 2"},
      {"minus at end", "-", "EOF while parsing a value at line 1 column 1"},
      {"point without digit", "[1.e5]", "invalid number at line 1 column 4"},
      {"point at end", "1.", "EOF while parsing a value at line 1 column 2"},
      {"exponent without digit", "1e+x", "invalid number at line 1 column 4"},
      {"too large", "1e400", "number out of range at line 1 column 5"},
      {"too large negative", "[-1e400]", "number out of range at line 1 column 7"},
      {"too large by digits", "1" + std::string(400, '0'),
       "number out of range at line 1 column 401"},
      {"unknown escape", "\"a\\x\"", "invalid escape at line 1 column 4"},
      {"bad hex digit", "\"\\u12g4\"", "invalid escape at line 1 column 6"},
      {"raw tab in string", "\"a\tb\"",
       "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
      {"raw NUL in string", std::string("\"\0\"", 3),
       "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 2"},
      {"lone leading surrogate", "\"\\ud800\"",
       "lone leading surrogate in hex escape at line 1 column 8"},
      {"leading surrogate then other escape", "\"\\ud800\\n\"",
       "unexpected end of hex escape at line 1 column 9"},
      {"leading surrogate then non-surrogate", "\"\\ud800\\u0041\"",
       "invalid unicode code point at line 1 column 13"},
      {"lone trailing surrogate", "\"\\udc00\"", "invalid unicode code point at line 1 column 7"},
      {"invalid UTF-8 byte", "\"ab\xFF\"", "invalid unicode code point at line 1 column 4"},
      {"bad continuation byte", "\"\xC3\x28\"", "invalid unicode code point at line 1 column 3"},
      {"overlong encoding", "\"\xE0\x80\x80\"", "invalid unicode code point at line 1 column 3"},
      {"encoded surrogate", "\"\xED\xA0\x80\"", "invalid unicode code point at line 1 column 3"},
      {"beyond U+10FFFF", "\"\xF4\x90\x80\x80\"", "invalid unicode code point at line 1 column 3"},
      {"truncated sequence", "\"\xE2\x82", "EOF while parsing a string at line 1 column 3"},
      {"second value", "{} {}", "trailing characters at line 1 column 4"},
      {"junk after value", "[1]\n x", "trailing characters at line 2 column 2"},
      {"128 levels", std::string(128, '['), "recursion limit exceeded at line 1 column 128"},
      {"128 levels of objects",
       [] {
         std::string text;
         // Each level adds five bytes, so the 128th brace stands at 127 * 5 + 1 = 636, the column
         // expected below.
         for (int i = 0; i < 128; ++i) text += "{\"a\":";
         return text;
       }(),
       "recursion limit exceeded at line 1 column 636"},
      {"a million brackets", std::string(1'000'000, '['),
       "recursion limit exceeded at line 1 column 128"},
  };
  for (const FailureCase& c : cases) {
    // Adds the case id to any failure message in this pass of the loop.
    SCOPED_TRACE(c.id);
    auto result = parse_json(c.text);
    // The streamed part is evaluated only when the assertion fails, which is when a value exists
    // to be written out.
    ASSERT_FALSE(result.ok()) << write_json(result.value());
    EXPECT_EQ(result.error(), c.message);
  }
}

// kind is that of the outermost value; what lies inside a container is checked through compact.
struct ValueCase {
  const char* id;
  std::string text;
  JsonKind kind;
  std::string compact;  // the value written back compactly
};

// A number without fraction or exponent stays an integer while it fits 64 bits:
// 18446744073709551615 is unsigned, and one more turns it into a double. -0 becomes a double
// because an integer could not keep the sign.
TEST(ParseJson, BuildsTheTreeWithNumberKindsAndSortedKeys) {
  const std::vector<ValueCase> cases = {
      {"integer", " 1 ", JsonKind::unsigned_integer, "1"},
      {"negative integer", "-1", JsonKind::negative_integer, "-1"},
      {"largest unsigned", "18446744073709551615", JsonKind::unsigned_integer,
       "18446744073709551615"},
      {"beyond unsigned", "18446744073709551616", JsonKind::floating, "1.8446744073709552e19"},
      {"smallest negative", "-9223372036854775808", JsonKind::negative_integer,
       "-9223372036854775808"},
      {"beyond negative", "-9223372036854775809", JsonKind::floating, "-9.223372036854776e18"},
      {"minus zero", "-0", JsonKind::floating, "-0.0"},
      {"zero", "0", JsonKind::unsigned_integer, "0"},
      {"whole float", "1.0", JsonKind::floating, "1.0"},
      {"exponent", "1E2", JsonKind::floating, "100.0"},
      {"negative exponent", "25e-1", JsonKind::floating, "2.5"},
      {"underflow reads as zero", "1e-400", JsonKind::floating, "0.0"},
      {"many fraction digits", "0.1" + std::string(5000, '0'), JsonKind::floating, "0.1"},
      {"many leading zeros", "0." + std::string(10000, '0') + "1", JsonKind::floating, "0.0"},
      {"long mantissa, small exponent", "1" + std::string(1000, '0') + "e-1000", JsonKind::floating,
       "1.0"},
      {"escapes", R"("\"\\\/\b\f\n\r\t\u00e9\ud83d\ude00\u0000")", JsonKind::string,
       "\"\\\"\\\\/\\b\\f\\n\\r\\t\xC3\xA9\xF0\x9F\x98\x80\\u0000\""},
      {"raw UTF-8", "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\"", JsonKind::string,
       "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\""},
      {"keys sorted by bytes", R"({"b":1,"B":2,"a":{"z":null,"y":[]}})", JsonKind::object,
       R"({"B":2,"a":{"y":[],"z":null},"b":1})"},
      {"repeated key keeps last", R"({"b":1,"a":2,"b":3,"b":4})", JsonKind::object,
       R"({"a":2,"b":4})"},
      {"empty containers", " [ [ ] , { } ] ", JsonKind::array, "[[],{}]"},
      {"literals", "[true,false,null]", JsonKind::array, "[true,false,null]"},
      {"127 levels", std::string(127, '[') + std::string(127, ']'), JsonKind::array,
       std::string(127, '[') + std::string(127, ']')},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.id);
    auto result = parse_json(c.text);
    ASSERT_TRUE(result.ok()) << result.error();
    EXPECT_EQ(result->kind(), c.kind);
    // Comparing text also covers the key order and the dropping of repeated keys.
    EXPECT_EQ(write_json(*result), c.compact);
  }
}

// Strings are scanned a word at a time, so whatever ends a plain run must be
// found at every place within a word, with text left over after it.
TEST(ParseJson, PlainRunsEndAtTheirFirstSpecialByteWhereverItFalls) {
  // Eight plain bytes before the closing quotation mark and eight spaces after it leave at least a
  // full word to read behind the special byte. The spaces are legal, as whitespace may follow the
  // value.
  const std::string rest = "bbbbbbbb\"        ";
  // Prefixes of 0 to 16 bytes put the special byte at each of the eight offsets in a word, behind
  // no whole word, one and two.
  for (std::size_t prefix = 0; prefix < 17; ++prefix) {
    SCOPED_TRACE(prefix);
    const std::string plain(prefix, 'a');
    // The opening quotation mark is column 1 and the prefix follows it: with three plain bytes in
    // columns 2 to 4, the special byte is at 5.
    const std::string column = " at line 1 column " + std::to_string(prefix + 2);
    // A plain run is ended here by the closing quotation mark, an escape and a multi-byte
    // character. The texts lack their opening quotation mark, which the loop adds. In the last
    // expected value the b's are a separate literal, because b is a hex digit and would be taken
    // into the \xA9 escape.
    const std::vector<std::pair<std::string, std::string>> values = {
        {plain + "\"        ", plain},
        {plain + "\\n" + rest, plain + "\nbbbbbbbb"},
        {plain + "\xC3\xA9" + rest, plain + "\xC3\xA9" + "bbbbbbbb"},
    };
    for (const auto& [text, expected] : values) {
      auto result = parse_json("\"" + text);
      ASSERT_TRUE(result.ok()) << result.error();
      // Stops the test before the next line could dereference null.
      ASSERT_NE(result->as_string(), nullptr);
      EXPECT_EQ(*result->as_string(), expected);
    }
    // 0x01 is a control byte, and 0xFF cannot occur in UTF-8, so both are refused at their own
    // column.
    const std::vector<std::pair<std::string, std::string>> failures = {
        {plain + "\x01" + rest,
         "control character (\\u0000-\\u001F) found while parsing a string" + column},
        {plain + "\xFF" + rest, "invalid unicode code point" + column},
    };
    for (const auto& [text, message] : failures) {
      auto result = parse_json("\"" + text);
      ASSERT_FALSE(result.ok());
      EXPECT_EQ(result.error(), message);
    }
  }
}

// The keys sort as "ID", "i", "id". A search for "Id" ends at "i", its next larger neighbour, and
// has to be turned down there; "i" is also a prefix of "id", so a match on part of a key would
// show.
TEST(ParseJson, ObjectsAreFoundByExactKey) {
  auto result = parse_json(R"({"id":1,"ID":2,"i":3})");
  ASSERT_TRUE(result.ok());
  // Refers into result, which must outlive it.
  const JsonObject& object = *result->as_object();
  ASSERT_NE(object.find("ID"), nullptr);
  EXPECT_EQ(*object.find("ID")->as_unsigned(), 2u);
  EXPECT_EQ(*object.find("id")->as_unsigned(), 1u);
  EXPECT_EQ(object.find("Id"), nullptr);
}

// Checks that the nesting count falls again when an array closes. Without that, the limit would be
// hit in the second sibling, although no single path is deeper than 127.
TEST(ParseJson, HugeLegalInputParses) {
  // About 10 MB: many sibling arrays, each nested to the deepest level allowed
  // under the outer array.
  const std::string deep = std::string(126, '[') + "1" + std::string(126, ']');
  std::string text = "[";
  while (text.size() < 10'000'000) text += deep + ",";
  // Overwrites the last comma, which would otherwise be a trailing comma and an error.
  text.back() = ']';
  auto result = parse_json(text);
  ASSERT_TRUE(result.ok()) << result.error();
  // Each sibling takes 253 bytes and a separator, and the opening bracket adds one byte in front.
  // The length is thus 254 * n + 1, and the integer division drops the 1 and gives n.
  EXPECT_EQ(result->as_array()->size(), text.size() / (deep.size() + 1));
}

TEST(ParseJson, WrittenTextParsesBackToTheSameValue) {
  // Picks values that are easily lost on the way: the largest unsigned integer, -0.0, a control
  // character, raw UTF-8, empty containers and keys out of order. In the raw literal the
  // backslashes reach the parser as JSON escapes.
  const std::string text = R"({
    "project": {"id": "6f1c", "elements": [
      {"type": "action", "text": "Tab\there \"quoted\" \\ \u001f é", "styles": [],
       "from": 0, "to": 18446744073709551615, "delta": -42, "x": 0.1, "y": -0.0, "w": 1e300,
       "extra": {"z": [null, true, false], "a": {}}}
    ]},
    "format": "Brevane", "format_version": 1
  })";
  auto first = parse_json(text);
  ASSERT_TRUE(first.ok()) << first.error();
  for (JsonStyle style : {JsonStyle::compact, JsonStyle::pretty}) {
    std::string written = write_json(*first, style);
    auto second = parse_json(written);
    ASSERT_TRUE(second.ok()) << second.error();
    // Value equality tells -0.0 from 0.0 and an integer from a double, so a lost sign or a changed
    // number kind fails here.
    EXPECT_EQ(*second, *first);
    // The comparison is with the first written text, not with the source, whose spacing and key
    // order are not kept.
    EXPECT_EQ(write_json(*second, style), written);
  }
}

}  // namespace
}  // namespace brevane::json
