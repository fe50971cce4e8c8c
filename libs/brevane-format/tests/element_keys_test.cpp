// Both element readers (the JSON tree of files and commands, and the text
// reader of the preview cache) and the writer are held to the one shared list
// of declared element keys that the user interface's conversion uses too.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brevane/format/element_json.hpp"
#include "brevane/format/json_engine.hpp"
#include "brevane/format/preview_elements.hpp"
#include "brevane/json/json_parse.hpp"
#include "brevane/json/json_write.hpp"
#include "fixture_table.hpp"
#include "json_access.hpp"

namespace brevane::format {
namespace {

using test_support::at;
using test_support::texts;

const JsonValue& table() {
  static const JsonValue loaded = test_support::load_fixture("format/element_keys.json");
  return loaded;
}

std::vector<std::string> expected_order() {
  std::vector<std::string> keys = texts(at(table(), "declared"));
  keys.push_back("x_kept");
  return keys;
}

// The written element holds exactly the expected keys, in their order (the
// first occurrence of each key is the element's own: nested records come
// after the key they belong to).
void expect_written_in_order(const core::ScreenplayElement& element) {
  JsonWriter writer(JsonStyle::compact);
  write_element(writer, element);
  const std::string text = std::move(writer).finish();
  auto parsed = json::parse_json(text);
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  const std::vector<std::string> expected = expected_order();
  EXPECT_EQ(parsed->as_object()->size(), expected.size()) << text;
  std::size_t last = 0;
  for (const std::string& key : expected) {
    const std::size_t found = text.find("\"" + key + "\":");
    ASSERT_NE(found, std::string::npos) << key;
    EXPECT_GT(found, last) << key << " out of order in " << text;
    last = found;
  }
}

TEST(ElementKeys, TheDeclaredListIsTheSharedOne) {
  const std::vector<std::string> shared = texts(at(table(), "declared"));
  EXPECT_EQ(std::vector<std::string>(element_keys.begin(), element_keys.end()), shared);
}

TEST(ElementKeys, TheTreeReaderDeclaresExactlyTheSharedKeys) {
  core::ScreenplayElement element;
  ASSERT_TRUE(read_element(at(table(), "sample"), element).ok());
  ASSERT_TRUE(element.extra_fields);
  ASSERT_EQ(element.extra_fields->size(), 1u);
  EXPECT_NE(element.extra_fields->find("x_kept"), nullptr);
  expect_written_in_order(element);
}

TEST(ElementKeys, ThePreviewReaderDeclaresExactlyTheSharedKeys) {
  JsonWriter writer(JsonStyle::compact);
  writer.begin_array();
  writer.value(at(table(), "sample"));
  writer.end_array();
  const std::string text = std::move(writer).finish();
  JsonTextReader reader(text);
  auto elements = elements_from_json(reader);
  ASSERT_TRUE(elements.ok()) << elements.error();
  ASSERT_EQ(elements->size(), 1u);
  const core::ScreenplayElement& element = elements->front();
  ASSERT_TRUE(element.extra_fields);
  ASSERT_EQ(element.extra_fields->size(), 1u);
  EXPECT_NE(element.extra_fields->find("x_kept"), nullptr);
  expect_written_in_order(element);
}

}  // namespace
}  // namespace brevane::format
