/*
 * Runs one table of breakdown texts through the reader and writer with the shared round-trip
 * helper. A row expects either the JSON written back, under `breakdown`, or the reader's error
 * message.
 */
#include "brevane/format/breakdown_json.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "planning_cases.hpp"

namespace brevane::format {
namespace {

// `highlight` is the default mark and is not written, while any other mark is. A mark may also
// come as an object with a null value, so `{"box":null}` is written back as `"box"`; a bare null
// is refused. Notes are dropped when empty, but two blanks count as content and stay.
TEST(BreakdownJson, ReadsAndWritesBackWithOmissions) {
  // Category ids are free text, so `props` is a valid one. Item ids must be UUIDs, so the same
  // `props` is refused there, while braces and capitals are accepted and normalized on writing. An
  // item lacking both `category` and `name` reports `category`, the earlier in declared order.
  planning_cases::check_round_trips(
      {
          {"empty object is not written", "{}", "{}"},
          {"empty lists are not written",
           R"({"categories":[],"items":[],"ignored_suggestions":[]})", "{}"},
          {"only a kept key is written", R"({"v":1})", R"({"breakdown":{"v":1}})"},
          {"highlight mark dropped, others named; kept keys after mark",
           R"({"categories":[{"id":"props","name":"Props","color":"#8e24aa","mark":"highlight"},{"z":1,"mark":{"box":null},"color":"#37474F","name":"Gear","id":"$7"}]})",
           R"({"breakdown":{"categories":[{"id":"props","name":"Props","color":"#8e24aa"},{"id":"$7","name":"Gear","color":"#37474F","mark":"box","z":1}]}})"},
          {"item id in braces and capitals; empty notes dropped, blank notes kept",
           R"({"items":[{"id":"{00000000-0000-4000-8000-00000000000C}","category":"props","name":"Gun","notes":""},{"id":"$2","category":"cast","name":"Ann","notes":"  ","k":true}]})",
           R"({"breakdown":{"items":[{"id":"$c","category":"props","name":"Gun"},{"id":"$2","category":"cast","name":"Ann","notes":"  ","k":true}]}})"},
          {"keys in order, then the breakdown's kept keys",
           R"({"a":0,"ignored_suggestions":["door"],"items":[{"id":"$1","category":"c","name":"n"}],"categories":[{"id":"c","name":"C","color":"#000000"}]})",
           R"({"breakdown":{"categories":[{"id":"c","name":"C","color":"#000000"}],"items":[{"id":"$1","category":"c","name":"n"}],"ignored_suggestions":["door"],"a":0}})"},
          {"null breakdown", "null", "invalid type: null, expected struct Breakdown"},
          {"mark with a capital",
           R"({"categories":[{"id":"c","name":"C","color":"#000000","mark":"Box"}]})",
           "unknown variant `Box`, expected one of `highlight`, `circle`, `asterisk`, `box`, "
           "`underline`"},
          {"mark null", R"({"categories":[{"id":"c","name":"C","color":"#000000","mark":null}]})",
           "invalid type: null, expected string or map"},
          {"category missing colour", R"({"categories":[{"id":"c","name":"C"}]})",
           "missing field `color`"},
          {"item id not a UUID", R"({"items":[{"id":"props","category":"c","name":"n"}]})",
           "UUID parsing failed: invalid character: found `p` at 1"},
          {"item missing category before name", R"({"items":[{"id":"$1"}]})",
           "missing field `category`"},
          {"ignored suggestions null", R"({"ignored_suggestions":null})",
           "invalid type: null, expected a sequence"},
      },
      breakdown_from_value, write_breakdown_json);
}

}  // namespace
}  // namespace brevane::format
