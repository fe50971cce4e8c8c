/*
 * Checks which numbers scene headings receive and which labels the scene list shows, using rows of
 * a JSON fixture. The first test builds its elements in code from a bare list of numbers, while
 * the second reads whole elements from the row.
 */
#include "brevane/core/scene_numbers.hpp"

#include "case_table.hpp"

namespace brevane::core {
namespace {

using namespace model_cases;

class SceneNumberTable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { table_ = test_support::load_fixture("model/scene_numbers.json"); }
  static inline JsonValue table_;
};

// Null becomes no value, so an empty string in the fixture stays distinct from a missing number.
std::optional<std::string> optional_text(const JsonValue& value) {
  if (value.is_null()) return std::nullopt;
  return text(value);
}

TEST_F(SceneNumberTable, HeadingsGetTheirOwnOrTheNextNumber) {
  for (const JsonValue* row : cases(table_, "fill")) {
    SCOPED_TRACE(case_id(*row));
    // Each heading is followed by an action, which must never get a number
    // nor disturb the count.
    std::vector<ScreenplayElement> elements;
    // Holds one entry per element, not per heading: three numbers give six elements, with headings
    // at 0, 2 and 4.
    std::vector<std::optional<std::string>> expected;
    const JsonArray& numbers = items(at(*row, "numbers"));
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      ScreenplayElement heading;
      heading.type = ElementType::scene_heading;
      heading.scene_number = optional_text(numbers[i]);
      elements.push_back(heading);
      ScreenplayElement action;
      action.type = ElementType::action;
      // The text looks like a scene number, so code that took numbers from an action's text would
      // be caught.
      action.text = "12";
      elements.push_back(action);
      expected.push_back(optional_text(items(at(*row, "expected")).at(i)));
      // The action's slot: an empty optional that keeps the two lists in step.
      expected.emplace_back();
    }
    EXPECT_EQ(scene_numbers(elements, flag(at(*row, "automatic"))), expected);
  }
}

TEST_F(SceneNumberTable, SceneListLabels) {
  for (const JsonValue* row : cases(table_, "scene_list")) {
    SCOPED_TRACE(case_id(*row));
    std::vector<SceneListEntry> expected;
    for (const JsonValue& entry : items(at(*row, "expected"))) {
      // An expected entry is a pair of the label and a name, which id_named turns into the id to
      // compare.
      expected.push_back({text(items(entry).at(0)), id_named(text(items(entry).at(1)))});
    }
    EXPECT_EQ(scene_list(elements_from(at(*row, "elements"))), expected);
  }
}

}  // namespace
}  // namespace brevane::core
