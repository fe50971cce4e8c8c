/*
 * Checks the element type list, and what is known about each type, against a shared table, then
 * checks that unknown names are refused with the right message. Each row selects a type by its
 * ordinal and compares its name, label, successor and properties.
 */
#include "brevane/core/element_type.hpp"

#include "case_table.hpp"

namespace brevane::core {
namespace {

using namespace model_cases;

TEST(ElementType, TableMatchesSharedCases) {
  const JsonValue table = test_support::load_fixture("model/element_types.json");
  const auto rows = cases(table, "types");
  ASSERT_EQ(rows.size(), element_type_count);
  for (const JsonValue* row : rows) {
    SCOPED_TRACE(case_id(*row));
    // The ordinal indexes the list of types directly, so the table must keep it below
    // element_type_count.
    const std::size_t ordinal = *at(*row, "ordinal").as_unsigned();
    const ElementType type = all_element_types[ordinal];
    EXPECT_EQ(element_type_index(type), ordinal);
    EXPECT_EQ(element_type_name(type), text(at(*row, "name")));
    EXPECT_EQ(element_type_label(type), text(at(*row, "label")));
    EXPECT_EQ(element_type_name(next_element_type(type)), text(at(*row, "next")));
    EXPECT_EQ(is_act_boundary(type), flag(at(*row, "act_boundary")));
    EXPECT_EQ(is_structural_type(type), flag(at(*row, "structural")));

    // Reading the name back closes the circle: type to name above, name to type here.
    auto read = element_type_from_name(text(at(*row, "name")));
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(*read, type);
  }
}

TEST(ElementType, UnknownNamesListEveryType) {
  const JsonValue table = test_support::load_fixture("model/element_types.json");
  for (const JsonValue* row : cases(table, "unknown_names")) {
    SCOPED_TRACE(case_id(*row));
    const std::string name = text(at(*row, "name"));
    EXPECT_FALSE(find_element_type(name).has_value());
    auto read = element_type_from_name(name);
    ASSERT_FALSE(read.ok());
    // The whole message is compared, so any change of its wording needs the same change in the
    // table.
    EXPECT_EQ(read.error(), text(at(*row, "error")));
  }
}

}  // namespace
}  // namespace brevane::core
