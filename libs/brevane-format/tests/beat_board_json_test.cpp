/*
 * Pins down how a beat board is read from JSON and written back: which keys are dropped,
 * defaulted, reordered or kept, and which message a wrong shape gives. Most tests are tables of
 * label, input and expected text run through `check`, where the expected text is the written JSON
 * if the input reads and the error message if it does not. Inputs are the bare board, while the
 * output has it under `beat_board`. `$` and a digit or letter is shorthand for a UUID: `$a` is the
 * one ending in 00000000000A.
 */
#include "brevane/format/beat_board_json.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "planning_cases.hpp"

namespace brevane::format {
namespace {

using planning_cases::RoundTrip;

// Binds the shared round-trip helper to this reader and writer, so the tables below hold only
// data.
void check(const std::vector<RoundTrip>& cases) {
  planning_cases::check_round_trips(cases, beat_board_from_value, write_beat_board_json);
}

// The same rectangle as read and as written: whole numbers come back with a decimal point, since
// the fields are doubles. Neither text has a comma at its ends, so the rows supply it. Both are
// plain pointers, which is why rows wrap one in `std::string` before joining it to a literal.
constexpr const char* rect = R"("x":1,"y":2,"width":3,"height":4)";
constexpr const char* rect_out = R"("x":1.0,"y":2.0,"width":3.0,"height":4.0)";

// Adds no id and no rectangle of its own, so a row can leave out exactly the key whose absence it
// tests.
std::string beat(const std::string& keys) {
  return R"({"beats":[{)" + keys + "}]}";
}

// A board without content leaves no `beat_board` key at all. One unknown key such as `zoom`, or
// one picture, is enough for it to be written, since dropping it would lose data.
TEST(BeatBoardJson, EmptyBoardsAreNotWritten) {
  check({
      {"empty object", "{}", "{}"},
      {"only empty lists", R"({"beats":[],"groups":[],"connections":[],"images":[]})", "{}"},
      {"only kept keys", R"({"zoom":2})", R"({"beat_board":{"zoom":2}})"},
      {"only pictures",
       R"({"images":[{"id":"$9","media_type":"image/png","data":"AA==","pixel_width":1,"pixel_height":1}]})",
       R"({"beat_board":{"images":[{"id":"$9","media_type":"image/png","data":"AA==","pixel_width":1,"pixel_height":1}]}})"},
  });
}

// Input order does not matter: a beat given as height, width, y, x, id is written as id, title, x,
// y, width, height. Unknown keys follow the declared ones sorted by name, so `zeta`, `alpha`
// becomes `alpha`, `zeta`. A null colour is dropped but an empty one is written as `""`, so the
// two must stay distinct in memory.
TEST(BeatBoardJson, RecordsComeBackInDeclaredOrderWithDefaults) {
  check({
      {"minimal beat gains an empty title after id",
       R"({"beats":[{"height":2.5,"width":1,"y":-5000,"x":200,"id":"00000000-0000-4000-8000-00000000000A"}]})",
       R"({"beat_board":{"beats":[{"id":"$a","title":"","x":200.0,"y":-5000.0,"width":1.0,"height":2.5}]}})"},
      {"full beat, kept keys after the rectangle",
       beat(
           R"("zeta":1,"alpha":[true],"image_id":"{00000000-0000-4000-8000-000000000009}","scene_ids":["00000000000040008000000000000005"],"characters":["Jane"],"tags":["a","a"],"color":"#AABBCC","body":"b","title":"t","id":"$1",)" +
           std::string(rect)),
       R"({"beat_board":{"beats":[{"id":"$1","title":"t","body":"b","color":"#AABBCC","tags":["a","a"],"characters":["Jane"],"scene_ids":["$5"],"image_id":"$9",)" +
           std::string(rect_out) + R"(,"alpha":[true],"zeta":1}]}})"},
      {"null colour and picture read as none, empty lists are dropped",
       beat(R"("id":"$1","color":null,"image_id":null,"tags":[],)" + std::string(rect)),
       R"({"beat_board":{"beats":[{"id":"$1","title":"",)" + std::string(rect_out) + "}]}}"},
      {"an empty colour stays set", beat(R"("id":"$1","color":"",)" + std::string(rect)),
       R"({"beat_board":{"beats":[{"id":"$1","title":"","color":"",)" + std::string(rect_out) +
           "}]}}"},
      {"group kind defaults to custom; other kinds and structure are kept",
       R"({"groups":[{"id":"$2",)" + std::string(rect) +
           R"(},{"id":"$3","kind":"chapter","structure":{"model":"m"},)" + rect + "}]}",
       R"({"beat_board":{"groups":[{"id":"$2","name":"","kind":"custom",)" + std::string(rect_out) +
           R"(},{"id":"$3","name":"","kind":"chapter",)" + rect_out +
           R"(,"structure":{"model":"m"}}]}})"},
      {"connection label only when not empty",
       R"({"connections":[{"id":"$4","from":"$1","to":"$2","label":""},{"id":"$5","from":"$2","to":"$1","label":"then","x_fdx":0}],"beats":[]})",
       R"({"beat_board":{"connections":[{"id":"$4","from":"$1","to":"$2"},{"id":"$5","from":"$2","to":"$1","label":"then","x_fdx":0}]}})"},
      {"board keys after its lists",
       R"({"zoom":1,"groups":[{"id":"$2",)" + std::string(rect) + "}]}",
       R"({"beat_board":{"groups":[{"id":"$2","name":"","kind":"custom",)" + std::string(rect_out) +
           R"(}],"zoom":1}})"},
  });
}

// Several rows have two faults and so fix which one is reported. `{"title":5}` also lacks an id,
// yet the wrong type wins; among missing keys the declared order decides, so `x` is named before
// `y`. Null is refused for lists such as `tags`, although it is accepted for a beat's colour and
// picture.
TEST(BeatBoardJson, RefusesWrongShapesWithTheReaderMessage) {
  check({
      {"null board", "null", "invalid type: null, expected struct BeatBoard"},
      {"beats null", R"({"beats":null})", "invalid type: null, expected a sequence"},
      {"beat as array", R"({"beats":[[]]})", "invalid type: sequence, expected struct Beat"},
      {"tags null", beat(R"("id":"$1","tags":null,)" + std::string(rect)),
       "invalid type: null, expected a sequence"},
      {"id not a UUID", beat(R"("id":"abc",)" + std::string(rect)),
       "UUID parsing failed: invalid length: found 3"},
      {"id not a string", beat(R"("id":7,)" + std::string(rect)),
       "invalid type: integer `7`, expected a formatted UUID string"},
      {"x as text", beat(R"("id":"$1","x":"200","y":2,"width":3,"height":4)"),
       R"(invalid type: string "200", expected f64)"},
      {"missing height", beat(R"("id":"$1","x":1,"y":2,"width":3)"), "missing field `height`"},
      {"first missing in rectangle order", beat(R"("id":"$1","height":1,"width":3)"),
       "missing field `x`"},
      {"declared keys before the rectangle", beat(R"("title":5)"),
       "invalid type: integer `5`, expected a string"},
      {"missing id before missing rectangle", beat(R"("title":"t")"), "missing field `id`"},
      {"connection without to", R"({"connections":[{"id":"$4","from":"$1"}]})",
       "missing field `to`"},
      {"picture without data",
       R"({"images":[{"id":"$9","media_type":"image/png","pixel_width":1,"pixel_height":1}]})",
       "missing field `data`"},
  });
}

TEST(BeatBoardJson, PrettyFormSharesKeysAndOrder) {
  // The numbers are picked for their written form: 0 becomes 0.0, 1e17 keeps its exponent, and
  // 0.000001 becomes 1e-6.
  auto board = beat_board_from_value(planning_cases::json(
      R"({"beats":[{"id":"$1","x":0.5,"y":0,"width":1e17,"height":0.000001}]})"));
  ASSERT_TRUE(board) << board.error();
  EXPECT_EQ(planning_cases::written([&](JsonWriter& w) { write_beat_board_json(w, *board); },
                                    JsonStyle::pretty),
            planning_cases::with_ids(R"({
  "beat_board": {
    "beats": [
      {
        "id": "$1",
        "title": "",
        "x": 0.5,
        "y": 0.0,
        "width": 1e17,
        "height": 1e-6
      }
    ]
  }
})"));
}

// The object is built by hand because JSON text has no spelling for infinity or NaN. Both `x` and
// `height` are bad, and the expected message is the one for `height`, although `x` was inserted
// first.
TEST(BeatBoardJson, NonFiniteNumbersNeverEnterABoard) {
  JsonObject held;
  held.insert_or_assign("x", JsonValue{std::numeric_limits<double>::infinity()});
  held.insert_or_assign("y", JsonValue{0.0});
  held.insert_or_assign("width", JsonValue{1.0});
  held.insert_or_assign("height", JsonValue{std::numeric_limits<double>::quiet_NaN()});
  auto read = board_rect_from_value(held);
  ASSERT_FALSE(read);
  EXPECT_EQ(read.error(), "invalid value: floating point `NaN`, expected f64");
}

}  // namespace
}  // namespace brevane::format
