// Where a parsed tree keeps its strings: long strings lie in the block of the
// array or object holding them, and every way of taking an item out of such a
// block, or of making the block change, must leave a value that owns what it
// reads. The ASan build turns a mistake here into a failure.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "brevane/json/json_parse.hpp"
#include "brevane/json/json_value.hpp"
#include "brevane/json/json_write.hpp"

namespace brevane::json {
namespace {

// Long keys and values (past the inline size), some with escapes, so that
// both ways a pending string is kept reach the block.
const std::string long_text = "a text well past fifteen bytes";
const std::string document = R"({"zeta key past fifteen": "a text well past fifteen bytes",
  "alpha key past fifteen": ["a text well past fifteen bytes", "esc\u00e9ped text past fifteen",
    {"inner key past fifteen": "a text well past fifteen bytes"}],
  "short": "tiny"})";

JsonValue parsed() {
  auto value = parse_json(document);
  EXPECT_TRUE(value.ok()) << value.error();
  return std::move(value).value();
}

TEST(JsonValueStorage, ItemsTakenOutOfAParsedTreeOutliveIt) {
  std::optional<JsonValue> tree = parsed();
  const JsonObject& object = *tree->as_object();
  JsonArray& array = *tree->as_object()->find("alpha key past fifteen")->as_array();

  JsonValue moved_string = std::move(array[0]);
  JsonValue copied_string = array[1];
  JsonValue moved_object = std::move(array[2]);
  JsonMember copied_member = object.members.front();
  JsonString moved_key = std::move(tree->as_object()->members.back().key);
  std::string as_std = *object.find("short")->as_string();
  tree.reset();

  EXPECT_EQ(*moved_string.as_string(), long_text);
  EXPECT_EQ(*copied_string.as_string(), "esc\xC3\xA9ped text past fifteen");
  EXPECT_EQ(*moved_object.as_object()->find("inner key past fifteen")->as_string(), long_text);
  EXPECT_EQ(copied_member.key, "alpha key past fifteen");
  EXPECT_EQ(moved_key, "zeta key past fifteen");
  EXPECT_EQ(as_std, "tiny");
}

TEST(JsonValueStorage, ParsedContainersStayReadableAsTheyChange) {
  JsonValue tree = parsed();
  JsonArray& array = *tree.as_object()->find("alpha key past fifteen")->as_array();
  // Growing moves every item out of the parsed block before it is freed.
  for (int i = 0; i < 20; ++i) array.push_back(array[0]);
  array.insert(array.begin(), JsonValue(long_text + "!"));
  array.erase(array.begin() + 1);
  EXPECT_EQ(array.size(), 23u);
  EXPECT_EQ(*array[0].as_string(), long_text + "!");
  EXPECT_EQ(*array[1].as_string(), "esc\xC3\xA9ped text past fifteen");
  EXPECT_TRUE(std::all_of(array.begin() + 3, array.end(),
                          [](const JsonValue& item) { return *item.as_string() == long_text; }));

  JsonObject& object = *tree.as_object();
  object.insert_or_assign("middle key past fifteen", JsonValue(true));
  object.insert_or_assign("zeta key past fifteen", JsonValue("replaced"));
  std::string keys;
  for (const auto& [key, value] : object) keys += key.str() + ";";
  EXPECT_EQ(keys, "alpha key past fifteen;middle key past fifteen;short;zeta key past fifteen;");
  EXPECT_EQ(*object.find("zeta key past fifteen")->as_string(), "replaced");
}

TEST(JsonValueStorage, CopiesAndMovedTreesKeepTheirText) {
  JsonValue tree = parsed();
  const std::string written = write_json(tree);
  JsonValue copy = tree;
  JsonValue moved = std::move(tree);
  tree = JsonValue(long_text);  // the moved-from value is reused
  EXPECT_EQ(write_json(copy), written);
  EXPECT_EQ(write_json(moved), written);
  EXPECT_EQ(copy, moved);
  EXPECT_EQ(*tree.as_string(), long_text);

  // Repeated keys keep their last value, whatever the sizes of the texts.
  auto repeated = parse_json(R"({"b key past fifteen bytes": "first value past fifteen",
    "a": 1, "b key past fifteen bytes": "second value past fifteen"})");
  ASSERT_TRUE(repeated.ok()) << repeated.error();
  EXPECT_EQ(write_json(*repeated),
            R"({"a":1,"b key past fifteen bytes":"second value past fifteen"})");
}

TEST(JsonString, KeepsTextsOfEverySizeAndComparesByBytes) {
  for (std::size_t size : {0u, 1u, 14u, 15u, 16u, 200u}) {
    const std::string text(size, 'x');
    JsonString kept(text);
    JsonString copy = kept;
    JsonString moved = std::move(kept);
    EXPECT_EQ(copy, text) << size;
    EXPECT_EQ(moved.size(), size);
    EXPECT_EQ(std::string(moved), text);
  }
  const JsonString with_nul(std::string_view("a\0b", 3));
  EXPECT_EQ(with_nul.size(), 3u);
  EXPECT_LT(JsonString("a"), JsonString("\xC3\xA9"));  // bytes compare unsigned
  EXPECT_NE(JsonString("abc"), "abd");
}

}  // namespace
}  // namespace brevane::json
