/*
 * Checks how a whole project block is read from JSON and written back. check() sends a table of
 * cases through the project reader and writer; one test covers what is accepted, filled in, left
 * out or reordered, the other which fault is reported and in what words. The case texts are put
 * together from shared constants: project() wraps the required keys and appends more, and
 * outline_item() uses it to hold a single outline entry.
 */
#include "brevane/format/project_json.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record_cases.hpp"

namespace brevane::format {
namespace {

using record_cases::Case;

// Reads each project block and writes it back compactly, or gives the message.
void check(const std::vector<Case>& cases) {
  record_cases::check_read_back(cases, project_from_value, write_project_json);
}

// A whole member with its key, unlike the bare text in element_id. The required keys begin with
// exactly this string, which lets one case cut it off by its length.
const std::string id = R"("id":"6f1c3b0a-9d2e-4c7b-8a55-0123456789ab")";
// The element list in the required keys is empty, so no element has this id. Outline items naming
// it are still read and written, because reading does not look the element up.
const std::string element_id = "0b7e2a44-1c3d-4e5f-9a6b-7c8d9e0f1a2b";
// The five required keys, without the braces, so cases can add keys.
const std::string required =
    id + R"(,"metadata":{},"title_page":{},"settings":{"page_size":"letter"},"elements":[])";
// What `required` is written back as.
const std::string written_required =
    id + R"(,"metadata":{"title":"","author":"","contact":"","notes":""},)"
         R"("title_page":{"title":"","credit":"","authors":[],"source":"","contact":"","date":""},)"
         R"("settings":{"page_size":"letter","language":"en"},"elements":[])";

// The added text follows the last required key, so it is either empty or starts with a comma. When
// it repeats a required key the later value counts: ,"elements":5 replaces the empty list and
// makes the block fail.
std::string project(const std::string& more) {
  return "{" + required + more + "}";
}

// No level is set here, so callers supply one, as in ,"level":9.
std::string outline_item(const std::string& more) {
  return project(R"(,"outline":[{"id":"6f1c3b0a-9d2e-4c7b-8a55-0123456789ab","element_id":")" +
                 element_id + "\"" + more + "}]");
}

// Absent texts come back as empty strings and the language as "en", while empty optional lists,
// boards and breakdowns are not written. Sorting of undeclared keys reaches into their values:
// {"b":1,"a":2} returns as {"a":2,"b":1}.
TEST(ProjectJson, ReadsDefaultsAndWritesKeysInOrder) {
  // Shared by both goal cases, since [1,2.5] and the object with its keys reversed must give the
  // same text, from 1.0 and then to 2.5. Level 9 comes back unchanged: reading only needs it to
  // fit a u8, and the range 1 to 8 is enforced by validate_outline.
  const std::string outline_written =
      R"(,"outline":[{"id":"6f1c3b0a-9d2e-4c7b-8a55-0123456789ab","level":9,"title":"",)"
      R"("element_id":")" +
      element_id + R"(","goal":{"from":1.0,"to":2.5}}])";
  // In the upper-case case, required.substr(id.size()) drops the leading id member and begins at
  // the comma before "metadata", so another spelling of the id can take its place. The braces
  // around that UUID belong to the string value, not to the JSON structure.
  check({
      {"required keys only: empty metadata texts, no optional keys", project(""),
       "{" + written_required + "}"},
      {"an empty board, breakdown and lists are left out",
       project(R"(,"beat_board":{},"breakdown":{},"notes":[],"characters":[],"issues":[],)"
               R"("images":[],"outline":[],"outline_layers":[])"),
       "{" + written_required + "}"},
      {"a board holding only an undeclared key is written with it",
       project(R"(,"beat_board":{"zoom":2})"),
       "{" + written_required + R"(,"beat_board":{"zoom":2}})"},
      {"undeclared keys: the block's after outline_layers, sorted; metadata's stay inside",
       "{" + id +
           R"(,"zeta":{"b":1,"a":2},"metadata":{"x":true,"title":"T"},"title_page":{},)"
           R"("settings":{"page_size":"letter"},"elements":[],"alpha":null,"outline_layers":["Acts"]})",
       "{" + id +
           R"(,"metadata":{"title":"T","author":"","contact":"","notes":"","x":true},)"
           R"("title_page":{"title":"","credit":"","authors":[],"source":"","contact":"","date":""},)"
           R"("settings":{"page_size":"letter","language":"en"},"elements":[],)"
           R"("outline_layers":["Acts"],"alpha":null,"zeta":{"a":2,"b":1}})"},
      {"an id in upper case and braces is written lower-case and hyphenated",
       R"({"id":"{6F1C3B0A-9D2E-4C7B-8A55-0123456789AB}")" + required.substr(id.size()) + "}",
       "{" + written_required + "}"},
      {"a goal as an array; level 9 is for validation to judge",
       outline_item(R"(,"level":9,"goal":[1,2.5])"),
       "{" + written_required + outline_written + "}"},
      {"a goal as an object drops its undeclared keys",
       outline_item(R"(,"level":9,"goal":{"to":2.5,"from":1,"note":"x"})"),
       "{" + written_required + outline_written + "}"},
  });
}

// Bad values are reported before missing keys: {"elements":5} has no id, yet the message is about
// the number. Between two bad values the key that sorts first wins, so "elements" comes before
// "settings". Missing keys follow the order in which the block is written instead, so there
// "settings" is named before "elements".
TEST(ProjectJson, RefusesTheFirstFaultInKeyOrderThenTheFirstMissingKey) {
  // Holds only the id, so a case either adds a name or leaves it out to show that a profile needs
  // one.
  const std::string profile = R"("id":"6f1c3b0a-9d2e-4c7b-8a55-0123456789ab")";
  // An optional key may be absent or empty, but null is refused for the board, notes and layers.
  // Level 256 is one past the largest u8, 255, and is an invalid value; 1.0 is refused as the
  // wrong type although it is a whole number. A goal array needs exactly two values.
  check({
      {"empty object", "{}", "missing field `id`"},
      {"id only", "{" + id + "}", "missing field `metadata`"},
      {"no settings and no elements", "{" + id + R"(,"metadata":{},"title_page":{}})",
       "missing field `settings`"},
      {"a key differing in case is undeclared", R"({"ID":"x","metadata":{}})",
       "missing field `id`"},
      {"a bad value before a missing key", R"({"elements":5})",
       "invalid type: integer `5`, expected a sequence"},
      {"the bad value whose key sorts first", project(R"(,"elements":5,"settings":1)"),
       "invalid type: integer `5`, expected a sequence"},
      {"a bad board before the missing id", R"({"beat_board":"x"})",
       "invalid type: string \"x\", expected struct BeatBoard"},
      {"null board", project(R"(,"beat_board":null)"),
       "invalid type: null, expected struct BeatBoard"},
      {"null title page", "{" + id + R"(,"title_page":null})",
       "invalid type: null, expected struct TitlePage"},
      {"null notes", project(R"(,"notes":null)"), "invalid type: null, expected a sequence"},
      {"null layers", project(R"(,"outline_layers":null)"),
       "invalid type: null, expected a sequence"},
      {"characters as a map", project(R"(,"characters":{})"),
       "invalid type: map, expected a sequence"},
      {"a profile that is no object", project(R"(,"characters":[1])"),
       "invalid type: integer `1`, expected struct CharacterProfile"},
      {"an issue that is no object", project(R"(,"issues":[1])"),
       "invalid type: integer `1`, expected struct Issue"},
      {"an outline item that is no object", project(R"(,"outline":[[]])"),
       "invalid type: sequence, expected struct OutlineItem"},
      {"metadata as an array", "{" + id + R"(,"metadata":[]})",
       "invalid type: sequence, expected struct ProjectMetadata"},
      {"null metadata text", "{" + id + R"(,"metadata":{"author":null}})",
       "invalid type: null, expected a string"},
      {"a profile without name", project(R"(,"characters":[{)" + profile + "}]"),
       "missing field `name`"},
      {"a profile flag given 0",
       project(R"(,"characters":[{)" + profile + R"(,"name":"A","omit_from_cast_list":0}])"),
       "invalid type: integer `0`, expected a boolean"},
      {"level 256", outline_item(R"(,"level":256)"), "invalid value: integer `256`, expected u8"},
      {"level 1.0", outline_item(R"(,"level":1.0)"),
       "invalid type: floating point `1.0`, expected u8"},
      {"goal of one value", outline_item(R"(,"level":1,"goal":[1])"),
       "invalid length 1, expected struct PageGoal with 2 elements"},
      {"goal of three values", outline_item(R"(,"level":1,"goal":[1,2,3])"),
       "invalid length 3, expected fewer elements in array"},
      {"goal without to", outline_item(R"(,"level":1,"goal":{"from":1})"), "missing field `to`"},
      {"goal as a text", outline_item(R"(,"level":1,"goal":"1-2")"),
       "invalid type: string \"1-2\", expected struct PageGoal"},
      {"a layer name that is a number", project(R"(,"outline_layers":["Acts",2])"),
       "invalid type: integer `2`, expected a string"},
      {"an id that holds no UUID", R"({"id":"abc"})",
       "UUID parsing failed: invalid length: found 3"},
  });
}

}  // namespace
}  // namespace brevane::format
