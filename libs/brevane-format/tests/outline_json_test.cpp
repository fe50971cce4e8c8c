/*
 * Tests reading and writing back outline items, the names of outline layers and page goals. The
 * first two use tables in which a row ends in either the written JSON or the reader's message. An
 * empty list writes no key at all, which is why those rows expect an empty object. The last test
 * calls the goal reader directly, with a value that JSON text cannot express.
 */
#include "brevane/format/outline_json.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "planning_cases.hpp"

namespace brevane::format {
namespace {

// Here keys follows the element id directly, so it must be empty or start with a comma.
std::string item(const std::string& keys) {
  return R"([{"id":"$1","level":1,"element_id":"$2")" + keys + "}]";
}

// The title is written even when empty, while an empty summary and null optionals are dropped.
// Goal numbers are floating point, so [3,4.5] comes back as from 3.0 and to 4.5. A level is a u8:
// 256 and -1 are wrong values, 2.5 a wrong type. With several keys absent, id is reported first.
TEST(OutlineJson, ItemsReadAndWriteBackWithOmissions) {
  planning_cases::check_round_trips(
      {
          {"empty list is not written", "[]", "{}"},
          {"minimal item keeps an empty title", item(""),
           R"({"outline":[{"id":"$1","level":1,"title":"","element_id":"$2"}]})"},
          {"null optionals are dropped",
           item(R"(,"summary":"","color":null,"end_element_id":null,"goal":null,"beat_id":null)"),
           R"({"outline":[{"id":"$1","level":1,"title":"","element_id":"$2"}]})"},
          {"goal array becomes an object, whole numbers gain a fraction",
           item(R"(,"goal":[3,4.5])"),
           R"({"outline":[{"id":"$1","level":1,"title":"","element_id":"$2","goal":{"from":3.0,"to":4.5}}]})"},
          {"every key in declared order, goal keys dropped, kept keys last",
           R"([{"z":1,"beat_id":"$5","goal":{"to":2,"from":1,"x":0},"end_element_id":"$3","element_id":"$2","color":"#00ff00","summary":"s\nt","title":"T","level":9,"id":"$1"}])",
           R"({"outline":[{"id":"$1","level":9,"title":"T","summary":"s\nt","color":"#00ff00","element_id":"$2","end_element_id":"$3","goal":{"from":1.0,"to":2.0},"beat_id":"$5","z":1}]})"},
          {"level 256", R"([{"id":"$1","level":256,"element_id":"$2"}])",
           "invalid value: integer `256`, expected u8"},
          {"level 2.5", R"([{"id":"$1","level":2.5,"element_id":"$2"}])",
           "invalid type: floating point `2.5`, expected u8"},
          {"level -1", R"([{"id":"$1","level":-1,"element_id":"$2"}])",
           "invalid value: integer `-1`, expected u8"},
          {"id, then level, then element_id", R"([{"element_id":"$2"}])", "missing field `id`"},
          {"level missing", R"([{"id":"$1","element_id":"$2"}])", "missing field `level`"},
          {"element_id missing", R"([{"id":"$1","level":1}])", "missing field `element_id`"},
          {"goal of one number", item(R"(,"goal":[3])"),
           "invalid length 1, expected struct PageGoal with 2 elements"},
          {"goal of three numbers", item(R"(,"goal":[1,2,3])"),
           "invalid length 3, expected fewer elements in array"},
          {"goal without to", item(R"(,"goal":{"from":1})"), "missing field `to`"},
          {"goal as text", item(R"(,"goal":"1-2")"),
           R"(invalid type: string "1-2", expected struct PageGoal)"},
      },
      outline_from_value, write_outline_json);
}

// Names are neither trimmed nor filtered: the padded and the empty one come back unchanged.
TEST(OutlineJson, LayerNamesReadAndWriteBack) {
  planning_cases::check_round_trips(
      {
          {"none stored", "[]", "{}"},
          {"names kept as they are", R"(["Acts"," x ",""])",
           R"({"outline_layers":["Acts"," x ",""]})"},
          {"a name that is no string", R"(["A",1])",
           "invalid type: integer `1`, expected a string"},
      },
      outline_layers_from_value, write_outline_layers_json);
}

TEST(OutlineJson, NonFiniteGoalsNeverEnterAnItem) {
  // Built in code because JSON has no literal for infinity. The first number is valid, so the
  // refusal must come from the second.
  JsonArray goal{JsonValue{1.0}, JsonValue{std::numeric_limits<double>::infinity()}};
  auto read = page_goal_from_value(JsonValue{goal});
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error(), "invalid value: floating point `inf`, expected f64");
}

}  // namespace
}  // namespace brevane::format
