#include "brevane/core/element_type.hpp"

#include <gtest/gtest.h>

#include "fixture_table.hpp"

namespace brevane::core {
namespace {

using format::JsonValue;

const JsonValue& at(const JsonValue& object, std::string_view key) {
  static const JsonValue null;
  const JsonValue* found = object.as_object() ? object.as_object()->find(key) : nullptr;
  if (!found) ADD_FAILURE() << "case lacks \"" << key << "\"";
  return found ? *found : null;
}

std::string text(const JsonValue& value) {
  const std::string* s = value.as_string();
  return s ? *s : std::string();
}

bool flag(const JsonValue& value) {
  const bool* b = value.as_bool();
  return b && *b;
}

const format::JsonArray& cases(const JsonValue& table, std::string_view section) {
  static const format::JsonArray none;
  const format::JsonArray* list = at(table, section).as_array();
  return list ? *list : none;
}

TEST(ElementType, TableMatchesSharedCases) {
  const JsonValue table = test_support::load_fixture("model/element_types.json");
  const auto& rows = cases(table, "types");
  ASSERT_EQ(rows.size(), element_type_count);
  for (const JsonValue& row : rows) {
    SCOPED_TRACE(text(at(row, "id")));
    const std::size_t ordinal = *at(row, "ordinal").as_unsigned();
    const ElementType type = all_element_types[ordinal];
    EXPECT_EQ(element_type_index(type), ordinal);
    EXPECT_EQ(element_type_name(type), text(at(row, "name")));
    EXPECT_EQ(element_type_label(type), text(at(row, "label")));
    EXPECT_EQ(element_type_shortcut(type), text(at(row, "shortcut")));
    EXPECT_EQ(element_type_name(next_element_type(type)), text(at(row, "next")));
    EXPECT_EQ(is_act_boundary(type), flag(at(row, "act_boundary")));
    EXPECT_EQ(is_structural_type(type), flag(at(row, "structural")));

    auto read = element_type_from_name(text(at(row, "name")));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(*read, type);
  }
}

TEST(ElementType, UnknownNamesListEveryType) {
  const JsonValue table = test_support::load_fixture("model/element_types.json");
  for (const JsonValue& row : cases(table, "unknown_names")) {
    SCOPED_TRACE(text(at(row, "id")));
    const std::string name = text(at(row, "name"));
    EXPECT_FALSE(find_element_type(name).has_value());
    auto read = element_type_from_name(name);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error(), text(at(row, "error")));
  }
}

}  // namespace
}  // namespace brevane::core
