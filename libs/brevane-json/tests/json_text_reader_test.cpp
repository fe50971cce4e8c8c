/*
 * Drives the incremental text reader by single calls and through a recursive walk that copies what
 * it reads into a writer, so a result is either compact text or a message with its place. The walk
 * shows the order of calls: peek to tell containers from scalars, begin, then next_member or
 * next_item before each element until it answers false, with no closing call on the reader.
 * Scalars must match what the tree parser gives, and one nesting budget is shared by containers
 * opened step by step and values read whole.
 */
#include "brevane/json/json_text_reader.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brevane/json/json_parse.hpp"
#include "brevane/json/json_write.hpp"

namespace brevane::json {
namespace {

// Walks a whole text the way record readers do: objects and arrays opened
// and walked member by member, scalars read whole. Answers the compact text
// of what was read, or the message.
std::string walk(JsonTextReader& reader, JsonWriter& out) {
  const char first = reader.peek();
  if (first == '{' || first == '[') {
    const bool object = first == '{';
    if (ReadResult open = object ? reader.begin_object() : reader.begin_array(); !open) {
      return open.error();
    }
    object ? out.begin_object() : out.begin_array();
    for (;;) {
      std::string key;
      // Three outcomes are possible: an error, false at the closing bracket, or true when an
      // element follows. The result is therefore tested before its value.
      core::Result<bool> more = object ? reader.next_member(key) : reader.next_item();
      if (!more) return more.error();
      if (!*more) break;
      if (object) out.key(key);
      // An empty string means success, so the first message passes up through the open levels
      // unchanged.
      if (std::string failed = walk(reader, out); !failed.empty()) return failed;
    }
    object ? out.end_object() : out.end_array();
    return {};
  }
  core::Result<JsonValue> value = reader.read_value();
  if (!value) return value.error();
  out.value(*value);
  return {};
}

std::string walk_text(const std::string& text, std::size_t budget = json_text_nesting_budget) {
  JsonTextReader reader(text, budget);
  JsonWriter out;
  if (std::string failed = walk(reader, out); !failed.empty()) return failed;
  if (!reader.at_end()) return "left over";
  return std::move(out).finish();
}

TEST(JsonTextReader, ReadsKeysInWrittenOrderAndValuesInTheirKind) {
  // The repeated key `b` is kept and nothing is sorted, unlike in a parsed tree. The exponent
  // makes 1e2 floating point, hence 100.0.
  EXPECT_EQ(walk_text(" {\"b\" : [1, 1.0, -2, 1e2, \"\\u00e9\\n\"], \"a\":{}, \"b\":null}\r\n"),
            R"({"b":[1,1.0,-2,100.0,"é\n"],"a":{},"b":null})");
}

TEST(JsonTextReader, ReadsScalarsAsTheParserDoes) {
  const std::vector<std::string> tokens = {
      "null",
      "true",
      "false",
      "0",
      "7",
      "123456789012345678",
      "1234567890123456789",
      "18446744073709551615",
      "18446744073709551616",
      "-0",
      "-5",
      "0.5",
      "2E3",
      R"("")",
      R"("plain text")",
      "\"caf\xc3\xa9\"",
      R"("a\"b")",
      R"("\u0041")",
  };
  for (const std::string& token : tokens) {
    SCOPED_TRACE(token);
    JsonTextReader reader(token);
    core::Result<JsonValue> read = reader.read_value();
    core::Result<JsonValue> parsed = parse_json(token);
    ASSERT_TRUE(read);
    ASSERT_TRUE(parsed);
    // Checks the stored alternative separately from the value, which matters around the integer
    // limits: 18446744073709551616 is one more than a u64 holds.
    EXPECT_EQ(read->data.index(), parsed->data.index());
    EXPECT_EQ(*read, *parsed);
  }
}

TEST(JsonTextReader, RefusesBadTextWithItsPlace) {
  // Columns count from 1, so the bracket refused in [1,] is at column 4. A text that ends too
  // early gives its last column instead, 3 for an unclosed string of three characters.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"[1,]", "trailing comma at line 1 column 4"},
      {"{\"a\":1,}", "trailing comma at line 1 column 8"},
      {"[1 2]", "expected `,` or `]` at line 1 column 4"},
      {"{\"a\" 1}", "expected `:` at line 1 column 6"},
      {"{1:2}", "key must be a string at line 1 column 2"},
      {"[\"a\\x\"]", "invalid escape at line 1 column 5"},
      {"[\"a\tb\"]",
       "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 4"},
      {"[01]", "invalid number at line 1 column 3"},
      {"[tru]", "expected ident at line 1 column 5"},
      {"\n\f[]", "expected value at line 2 column 1"},
      {"[\"a", "EOF while parsing a string at line 1 column 3"},
      {"[1e400]", "number out of range at line 1 column 2"},
      {"[\"\\ud800\"]", "lone leading surrogate in hex escape at line 1 column 2"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(walk_text(text), message);
  }
}

TEST(JsonTextReader, OneNestingBudgetCoversOpenedAndReadContainers) {
  const auto nested = [](std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
  };
  EXPECT_EQ(walk_text(nested(127)), nested(127));
  EXPECT_EQ(walk_text(nested(128)), "recursion limit exceeded at line 1 column 128");

  // A value read whole counts the levels already taken by its containers.
  JsonTextReader reader("[[[[]]]]", 4);
  // A budget of 4 leaves room for three levels. begin_array takes the first, the value read whole
  // takes two more, and the bracket at column 4 is refused.
  ASSERT_TRUE(reader.begin_array());
  ASSERT_TRUE(*reader.next_item());
  auto too_deep = reader.read_value();
  ASSERT_FALSE(too_deep);
  EXPECT_EQ(too_deep.error(), "recursion limit exceeded at line 1 column 4");

  // A skipped value takes none, however deep.
  const std::string deep = "[" + nested(1000) + ",2]";
  JsonTextReader skipping(deep, 2);
  // This array uses up the one level that a budget of 2 allows, so reading the next item whole
  // would fail where skipping it succeeds.
  ASSERT_TRUE(skipping.begin_array());
  ASSERT_TRUE(*skipping.next_item());
  ASSERT_TRUE(skipping.skip_value());
  ASSERT_TRUE(*skipping.next_item());
  auto two = skipping.read_value();
  ASSERT_TRUE(two);
  EXPECT_EQ(*two, JsonValue{2});
  EXPECT_FALSE(*skipping.next_item());
  EXPECT_TRUE(skipping.at_end());
}

}  // namespace
}  // namespace brevane::json
