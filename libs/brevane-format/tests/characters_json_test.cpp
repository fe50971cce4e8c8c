/*
 * Runs one table of character lists through the reader and writer; a row expects the JSON written
 * back, under `characters`, or the reader's error message.
 */
#include "brevane/format/characters_json.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "planning_cases.hpp"

namespace brevane::format {
namespace {

// Only id and name are written at all times. Empty texts, a null colour and a false omit flag
// equal the defaults, so they disappear on writing.
TEST(CharactersJson, ReadsAndWritesBackWithOmissions) {
  // Unknown keys are kept and come last, sorted by name: `z` and `a` around the declared keys end
  // up as `a`, `z`. An empty profile reports the missing id, not the missing name.
  planning_cases::check_round_trips(
      {
          {"empty list is not written", "[]", "{}"},
          {"only id and name", R"([{"name":"JANE","id":"$1"}])",
           R"({"characters":[{"id":"$1","name":"JANE"}]})"},
          {"defaults are dropped",
           R"([{"id":"$1","name":"J","description":"","actor":"","notes":"","color":null,"omit_from_cast_list":false}])",
           R"({"characters":[{"id":"$1","name":"J"}]})"},
          {"every key in declared order, kept keys last",
           R"([{"z":0,"omit_from_cast_list":true,"notes":"n","color":"red","actor":"a","description":"d","name":"J","id":"00000000-0000-4000-8000-00000000000B","a":[]}])",
           R"({"characters":[{"id":"$b","name":"J","description":"d","actor":"a","color":"red","notes":"n","omit_from_cast_list":true,"a":[],"z":0}]})"},
          {"null list", "null", "invalid type: null, expected a sequence"},
          {"profile as array", R"([["$1","J"]])",
           "invalid type: sequence, expected struct CharacterProfile"},
          {"id checked missing before name", "[{}]", "missing field `id`"},
          {"name missing", R"([{"id":"$1"}])", "missing field `name`"},
          {"name null", R"([{"id":"$1","name":null}])", "invalid type: null, expected a string"},
          {"omit flag as text", R"([{"id":"$1","name":"J","omit_from_cast_list":"yes"}])",
           R"(invalid type: string "yes", expected a boolean)"},
      },
      characters_from_value, write_characters_json);
}

}  // namespace
}  // namespace brevane::format
