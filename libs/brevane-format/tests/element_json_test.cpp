/*
 * Checks how script elements are read from JSON and written back, alone and nested in omitted
 * scenes. Tables of cases feed a list of elements through the reader and, if it is accepted,
 * through the compact writer, comparing either the text or the message. Separate tests compare the
 * pretty and compact styles and build a tree in memory to find the exact nesting depth at which
 * reading stops.
 */
#include "brevane/format/element_json.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record_cases.hpp"

namespace brevane::format {
namespace {

using record_cases::Case;
using record_cases::json;

// Unlike `round_trip`, this starts from elements already read and lets the caller choose the
// style, which the layout test needs.
std::string write(const std::vector<core::ScreenplayElement>& elements, JsonStyle style) {
  JsonWriter writer(style);
  elements_to_json(writer, elements);
  // Finishing is called on an rvalue, so the writer is used up here and must not be written to
  // afterwards.
  return std::move(writer).finish();
}

// Reads a list of elements and writes it back compactly, or gives the message.
std::string round_trip(std::string_view input) {
  return record_cases::read_back(input, read_elements, elements_to_json);
}

// Each input is a whole list, so a case about one element still wraps it in brackets. The last
// string of a case is the compact text or the message, whichever the input should lead to.
void check(const std::vector<Case>& cases) {
  record_cases::check_read_back(cases, read_elements, elements_to_json);
}

// The id of the elements themselves; `head` builds it into each element it opens.
const std::string id = "6f1c3b0a-9d2e-4c7b-8a55-0123456789ab";
// Used where a record refers to something else, such as an image, a tag item or a note. Being
// different from `id`, it would expose a writer that put the element's own id in its place.
const std::string id2 = "0b7e2a44-1c3d-4e5f-9a6b-7c8d9e0f1a2b";
// The opening of an element object, up to and including its id.
const std::string head = R"({"id":")" + id + R"(",)";

// One element holding every declared key, in the order they are written.
const std::string full_element =
    head +
    R"("type":"scene_heading","text":"INT. HOUSE - DAY","scene_number":"4A",)"
    R"("synopsis":"They meet.","scene_color":"#1565c0","character_extensions":["V.O."],)"
    R"("styles":[{"style":"color","from":0,"to":4,"value":"#c62828"}],"dual_dialogue":true,)"
    R"("revisions":[{"set":2,"from":0,"to":5}],"page_locks":[{"label":"4A","offset":3}],)"
    R"("omitted_scene":{"text":"EXT. YARD - NIGHT",)"
    R"("styles":[{"style":"bold","from":0,"to":3}],"elements":[)" +
    head +
    R"("type":"action","text":"Rain."}]},)"
    R"("starts_new_page":true,"image":{"id":")" +
    id2 +
    R"(","width":2.0,"height":1.5},)"
    R"("tags":[{"item":")" +
    id2 + R"(","from":0,"to":3}],"scene_items":[")" + id2 + R"("],"x_fdx":{"a":1}})";

// `full_element` serves as both input and expected output, so it fixes the order of the declared
// keys as well as their values. Kept keys are sorted by byte, which puts capitals first: "Beta",
// then "alpha", then "zeta".
TEST(ElementJson, WritesDeclaredKeysInOrderThenKeptKeys) {
  // An omitted scene may also come as an array of text, styles, elements and notes, where later
  // places can be left off: ["A",[],[...]] is written as an object with text "A" and elements, its
  // empty styles dropped. Likewise a note's anchor [[id,0],[id,2]] becomes an object with from and
  // to, and its absent text is written as an empty string. A null scene number or synopsis
  // vanishes, while an empty scene number stays.
  check({
      {"minimal element", "[" + head + R"("text":"","type":"action"}])",
       "[" + head + R"("type":"action","text":""}])"},
      {"every key", "[" + full_element + "]", "[" + full_element + "]"},
      {"null optional texts are absent, an empty one is kept",
       "[" + head +
           R"("type":"scene_heading","text":"X","scene_number":"","synopsis":null,"scene_color":null}])",
       "[" + head + R"("type":"scene_heading","text":"X","scene_number":""}])"},
      {"false flags and empty lists are left out",
       "[" + head +
           R"("type":"character","text":"MARA","dual_dialogue":false,"starts_new_page":false,)"
           R"("styles":[],"revisions":[],"page_locks":[],"tags":[],"scene_items":[],)"
           R"("character_extensions":[],"omitted_scene":null,"image":null}])",
       "[" + head + R"("type":"character","text":"MARA"}])"},
      {"kept keys after the declared ones in byte order",
       "[" + head +
           R"("type":"action","text":"t","zeta":1.50,"alpha":{"b":[true],"a":null},"Beta":"B"}])",
       "[" + head +
           R"("type":"action","text":"t","Beta":"B","alpha":{"a":null,"b":[true]},"zeta":1.5}])"},
      {"braced upper-case ids come back plain",
       R"([{"id":"{6F1C3B0A-9D2E-4C7B-8A55-0123456789AB}","type":"action","text":"t",)"
       R"("scene_items":["0B7E2A441C3D4E5F9A6B7C8D9E0F1A2B"]}])",
       "[" + head + R"("type":"action","text":"t","scene_items":[")" + id2 + R"("]}])"},
      {"type named by a one-key object", "[" + head + R"("type":{"action":null},"text":"t"}])",
       "[" + head + R"("type":"action","text":"t"}])"},
      {"omitted scene array with its text only",
       "[" + head + R"("type":"scene_heading","text":"OMITTED","omitted_scene":["INT. A"]}])",
       "[" + head +
           R"("type":"scene_heading","text":"OMITTED","omitted_scene":{"text":"INT. A"}}])"},
      {"omitted scene drops its own undeclared keys, not its elements'",
       "[" + head +
           R"("type":"scene_heading","text":"OMITTED","omitted_scene":{"text":"INT. A",)"
           R"("x":1,"elements":[)" +
           head + R"("type":"action","text":"t","y":2}]}}])",
       "[" + head +
           R"("type":"scene_heading","text":"OMITTED","omitted_scene":{"text":"INT. A",)"
           R"("elements":[)" +
           head + R"("type":"action","text":"t","y":2}]}}])"},
      {"omitted scenes nest",
       "[" + head + R"("type":"scene_heading","text":"O","omitted_scene":["A",[],[)" + head +
           R"("type":"scene_heading","text":"O","omitted_scene":["B",[],[)" + head +
           R"("type":"action","text":"t"}]]}]]}])",
       "[" + head +
           R"("type":"scene_heading","text":"O","omitted_scene":{"text":"A","elements":[)" + head +
           R"("type":"scene_heading","text":"O","omitted_scene":{"text":"B","elements":[)" + head +
           R"("type":"action","text":"t"}]}}]}}])"},
      {"omitted scene keeps its notes",
       "[" + head +
           R"("type":"scene_heading","text":"O","omitted_scene":["A",[],[],)"
           R"([{"anchor":[[")" +
           id + R"(",0],[")" + id + R"(",2]],"id":")" + id2 + R"(","k":1}]]}])",
       "[" + head +
           R"("type":"scene_heading","text":"O","omitted_scene":{"text":"A","notes":[)"
           R"({"id":")" +
           id2 + R"(","anchor":{"from":{"element_id":")" + id +
           R"(","offset":0},"to":{"element_id":")" + id + R"(","offset":2}},"text":"","k":1}]}}])"},
      {"empty list", "[]", "[]"},
  });
}

// Fixes the exact wording of the messages and which fault wins when there are several. A wrong
// value beats a missing key, so {"type":3} reports the integer and not the absent id; among
// missing keys id is named before text; among wrong values the key that sorts first is named.
TEST(ElementJson, ReadingMessages) {
  // The order is part of the message, so a new or moved element type changes this text too.
  const std::string types =
      "one of `scene_heading`, `action`, `character`, `dialogue`, `parenthetical`, "
      "`transition`, `shot`, `general_text`, `new_act`, `end_of_act`, `lyrics`, `centered`, "
      "`script_title`, `end_of_script`";
  // Null is not accepted everywhere: `dual_dialogue`, `styles` and an omitted scene's notes refuse
  // it, whereas `image` and `omitted_scene` read it as absent in the test above. Faults inside an
  // omitted scene come out with the same message as at the top level, for example "missing field
  // `text`" for a nested element without text.
  check({
      {"type with a capital", "[" + head + R"("type":"Action","text":"t"}])",
       "unknown variant `Action`, expected " + types},
      {"type object with a value", "[" + head + R"("type":{"action":1},"text":"t"}])",
       "invalid type: integer `1`, expected unit"},
      {"type empty object", "[" + head + R"("type":{},"text":"t"}])",
       "invalid value: map, expected map with a single key"},
      {"type as a number", "[" + head + R"("type":3,"text":"t"}])",
       "invalid type: integer `3`, expected string or map"},
      {"missing text", "[" + head + R"("type":"action"}])", "missing field `text`"},
      {"missing id and text reports id", R"([{"type":"action"}])", "missing field `id`"},
      {"bad value before missing key", R"([{"type":3}])",
       "invalid type: integer `3`, expected string or map"},
      {"id sorts before text", R"([{"id":5,"type":"action","text":5}])",
       "invalid type: integer `5`, expected a formatted UUID string"},
      {"missing id with a bad text", R"([{"type":"action","text":5}])",
       "invalid type: integer `5`, expected a string"},
      {"keys match exactly", R"([{"ID":")" + id + R"(","type":"action","text":"t"}])",
       "missing field `id`"},
      {"dual dialogue null", "[" + head + R"("type":"action","text":"t","dual_dialogue":null}])",
       "invalid type: null, expected a boolean"},
      {"styles null", "[" + head + R"("type":"action","text":"t","styles":null}])",
       "invalid type: null, expected a sequence"},
      {"extension not a text",
       "[" + head + R"("type":"character","text":"M","character_extensions":[1]}])",
       "invalid type: integer `1`, expected a string"},
      {"from 2.0 in a tag",
       "[" + head + R"("type":"action","text":"t","tags":[{"item":")" + id +
           R"(","from":2.0,"to":3}]}])",
       "invalid type: floating point `2.0`, expected usize"},
      {"set beyond u32",
       "[" + head + R"("type":"action","text":"t","revisions":[[4294967296,0,1]]}])",
       "invalid value: integer `4294967296`, expected u32"},
      {"page lock empty array", "[" + head + R"("type":"action","text":"t","page_locks":[[]]}])",
       "invalid length 0, expected struct PageLock with 2 elements"},
      {"image not a record", "[" + head + R"("type":"action","text":"t","image":true}])",
       "invalid type: boolean `true`, expected struct ElementImage"},
      {"omitted scene not a record",
       "[" + head + R"("type":"action","text":"t","omitted_scene":"x"}])",
       "invalid type: string \"x\", expected struct OmittedScene"},
      {"omitted scene empty array",
       "[" + head + R"("type":"action","text":"t","omitted_scene":[]}])",
       "invalid length 0, expected struct OmittedScene with 4 elements"},
      {"omitted scene without text",
       "[" + head + R"("type":"action","text":"t","omitted_scene":{}}])", "missing field `text`"},
      {"omitted scene notes null",
       "[" + head + R"("type":"action","text":"t","omitted_scene":{"text":"A","notes":null}}])",
       "invalid type: null, expected a sequence"},
      {"bad element inside an omitted scene",
       "[" + head + R"("type":"action","text":"t","omitted_scene":["A",[],[{"id":")" + id +
           R"(","type":"action"}]]}])",
       "missing field `text`"},
      {"element as an array", R"([[")" + id + R"(","action","t"]])",
       "invalid type: sequence, expected struct ScreenplayElement"},
      {"element as a string", "[" + head + R"("type":"action","text":"t"},"INT"])",
       "invalid type: string \"INT\", expected struct ScreenplayElement"},
      {"list not an array", "{}", "invalid type: map, expected a sequence"},
  });
}

// Shows first that the style changes no content, then pins the exact pretty layout on a small
// element.
TEST(ElementJson, PrettyAndCompactFormsDifferOnlyInLayout) {
  core::Result<std::vector<core::ScreenplayElement>> read =
      read_elements(json("[" + full_element + "]"));
  ASSERT_TRUE(read.ok()) << read.error();
  const std::string pretty = write(*read, JsonStyle::pretty);
  const std::string compact = write(*read, JsonStyle::compact);
  // Reading the pretty text and writing it compactly must give the compact text, so the two styles
  // can differ only between tokens.
  EXPECT_EQ(round_trip(pretty), compact);
  // Compact text must also come back unchanged when it is read and written again.
  EXPECT_EQ(round_trip(compact), compact);

  // Small enough to spell out in full, yet it covers a nested list of records and an empty object.
  // The lock ["2"] gives no offset, so only its label is written.
  read = read_elements(
      json("[" + head + R"("type":"action","text":"t","page_locks":[["2"]],"z":{}}])"));
  ASSERT_TRUE(read.ok()) << read.error();
  // Each level indents by two spaces, an empty object stays on one line as {}, and the writer adds
  // no line feed after the closing bracket.
  EXPECT_EQ(write(*read, JsonStyle::pretty), "[\n  {\n    \"id\": \"" + id +
                                                 "\",\n    \"type\": \"action\",\n"
                                                 "    \"text\": \"t\",\n"
                                                 "    \"page_locks\": [\n"
                                                 "      {\n        \"label\": \"2\"\n      }\n"
                                                 "    ],\n    \"z\": {}\n  }\n]");
}

// Tests both sides of the limit, so a check that is off by one fails either way.
TEST(ElementJson, OmittedSceneNestingIsBounded) {
  // A tree built in memory can nest deeper than the parser allows; the reader
  // must refuse it rather than recurse without end.
  auto element_holding = [](JsonValue scene) {
    // Holds the three keys an element cannot be read without, so that depth is the only possible
    // reason for a refusal.
    JsonObject element;
    element.insert_or_assign("id", JsonValue{id});
    element.insert_or_assign("type", "scene_heading");
    element.insert_or_assign("text", "O");
    // A null scene means no key at all, which makes the innermost element a plain one that adds no
    // level.
    if (!scene.is_null()) element.insert_or_assign("omitted_scene", std::move(scene));
    return JsonValue{std::move(element)};
  };
  // Builds from the inside out: depth 0 is a plain element, and depth 2 is an element whose
  // omitted scene holds an element whose omitted scene holds the plain one.
  auto nested = [&](std::size_t depth) {
    JsonValue element = element_holding(JsonValue{});
    for (std::size_t i = 0; i < depth; ++i) {
      // Uses the array form of an omitted scene, with the element built so far in the third place
      // and empty styles before it.
      element =
          element_holding(JsonArray{JsonValue{"A"}, JsonArray{}, JsonArray{std::move(element)}});
    }
    return element;
  };
  // The limit itself is still allowed; only one level more is refused.
  EXPECT_TRUE(read_element(nested(max_omitted_scene_depth)).ok());
  // The error must come back as a returned message, not as a crash from running out of stack.
  EXPECT_EQ(read_element(nested(max_omitted_scene_depth + 1)).error(), "recursion limit exceeded");
}

}  // namespace
}  // namespace brevane::format
