/*
 * Checks the reader that takes screenplay elements straight from JSON text, without building a
 * value tree first. read_back() passes a text through that reader and the compact writer, so one
 * string shows either the normalised elements or the message. The first test holds the result
 * against the tree reader's, and a table then covers accepted forms and refusals. The last tests
 * place elements inside a cache-like document to find the nesting limit, and give very deep arrays
 * to both kept and skipped keys.
 */
#include "brevane/format/preview_elements.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brevane/format/element_json.hpp"
#include "brevane/format/json_engine.hpp"
#include "brevane/json/json_parse.hpp"
#include "brevane/json/json_write.hpp"

namespace brevane::format {
namespace {

std::string write(const std::vector<core::ScreenplayElement>& elements) {
  JsonWriter writer(JsonStyle::compact);
  elements_to_json(writer, elements);
  return std::move(writer).finish();
}

// Reads the elements at the start of `text` and writes them back compactly,
// or gives the message without its position.
std::string read_back(const std::string& text) {
  JsonTextReader reader(text);
  auto elements = elements_from_json(reader);
  // The cut is made at the last " at line ", so cases need to state only the wording. A message
  // without that suffix stays whole, because rfind then returns npos and substr takes everything.
  if (!elements) return elements.error().substr(0, elements.error().rfind(" at line "));
  return write(*elements);
}

const std::string id = "6f1c3b0a-9d2e-4c7b-8a55-0123456789ab";
// Ends after a comma with the object still open, so at least one member must follow. It is built
// from the id above; constants like these are initialised in the order they stand in the file, so
// that order has to be kept.
const std::string head = R"({"id":")" + id + R"(",)";

// A one-element list whose element holds `members` after its id.
std::string one(const std::string& members) {
  return "[" + head + members + "}]";
}

// Together with the id from head these members make a complete element, so a case can append a
// single feature and any message comes from that feature.
const std::string action = R"("type":"action","text":"")";

// One element holding every declared key, with an omitted scene that holds
// styles, an element and a note, in the order the writer writes them.
const std::string full_element =
    head +
    R"("type":"scene_heading","text":"INT. HOUSE - DAY","scene_number":"4A",)"
    R"("synopsis":"They meet.","scene_color":"#1565c0","character_extensions":["V.O."],)"
    R"("styles":[{"style":"color","from":0,"to":4,"value":"#c62828"}],"dual_dialogue":true,)"
    R"("revisions":[{"set":2,"from":0,"to":5}],"page_locks":[{"label":"4A","offset":3}],)"
    R"("omitted_scene":{"text":"EXT. YARD - NIGHT","styles":[{"style":"bold","from":0,"to":3}],)"
    R"("elements":[)" +
    head + R"("type":"action","text":"Rain."}],"notes":[{"id":")" + id +
    R"(","anchor":{"from":{"element_id":")" + id + R"(","offset":0},"to":{"element_id":")" + id +
    R"(","offset":4}},"text":"Wet?"}]},"starts_new_page":true,"image":{"id":")" + id +
    R"(","width":2.0,"height":1.5},"tags":[{"item":")" + id +
    R"(","from":0,"to":3}],"scene_items":[")" + id + R"("],"x_fdx":{"a":1}})";

TEST(PreviewElements, ReadsWhatTheTreeReaderReads) {
  const std::string text = "[" + full_element + "]";
  auto tree = read_elements(*parse_json(text));
  ASSERT_TRUE(tree.ok()) << tree.error();
  // Agreement between the two readers would not reveal a key that both drop, so the next
  // expectation also asks for the text itself back. That holds only while full_element keeps the
  // writer's key order and number form, such as 2.0 for a width.
  EXPECT_EQ(read_back(text), write(*tree));
  EXPECT_EQ(read_back(text), text);
}

// Inline records also have an array form with the values in field order: [2,0,5] is set 2, from 0,
// to 5. Optional fields at the end may be left off, so a style is accepted with three values
// although its message counts four, and an omitted scene with one but not with none. Elements have
// no array form. Offsets refuse 1.0, while picture sizes take the integer 3 and write it as 3.0.
TEST(PreviewElements, ReadsKeysInWrittenOrder) {
  const std::string types =
      "one of `scene_heading`, `action`, `character`, `dialogue`, "
      "`parenthetical`, `transition`, `shot`, `general_text`, `new_act`, "
      "`end_of_act`, `lyrics`, `centered`, `script_title`, `end_of_script`";
  struct Case {
    const char* id;
    std::string text;
    std::string expected;  // the compact text written back, or the message
  };
  // A repeated declared key is refused, but a repeated undeclared key of an element keeps its last
  // value, here 2 for "z". The bytes \xC2\xA0 are a no-break space in UTF-8; between tokens JSON
  // allows only space, tab, line feed and carriage return.
  const std::vector<Case> cases = {
      {"an empty list", " [ ] ", "[]"},
      {"null is no list", "null", "invalid type: null, expected a sequence"},
      {"elements have no array form", "[[\"" + id + "\",\"action\",\"\"]]",
       "invalid type: sequence, expected struct ScreenplayElement"},
      {"a null element", "[null]", "invalid type: null, expected struct ScreenplayElement"},
      {"a declared key twice, even with equal values", one(R"("id":")" + id + "\"," + action),
       "duplicate field `id`"},
      {"an undeclared key twice keeps its last value; kept keys come sorted",
       one(R"("z":1,)" + action + R"(,"a":{"y":1,"x":2},"z":2)"),
       one(action + R"(,"a":{"x":2,"y":1},"z":2)")},
      {"the required keys are checked in order", "[{\"text\":\"\"}]", "missing field `id`"},
      {"no text", one(R"("type":"action")"), "missing field `text`"},
      {"a type as a one-key object", one(R"("type":{ "shot" : null },"text":"")"),
       one(R"("type":"shot","text":"")")},
      {"a type object with a value", one(R"("type":{"action":1},"text":"")"),
       "invalid type: integer `1`, expected unit"},
      {"a type object with two keys", one(R"("type":{"action":null,"shot":null},"text":"")"),
       "invalid value: map, expected map with a single key"},
      {"an empty type object", one(R"("type":{},"text":"")"),
       "invalid value: map, expected map with a single key"},
      {"a type number", one(R"("type":3,"text":"")"),
       "invalid type: integer `3`, expected string or map"},
      {"an unknown type", one(R"("type":"Action","text":"")"),
       "unknown variant `Action`, expected " + types},
      {"inline records drop undeclared keys, also repeated ones",
       one(action + R"(,"revisions":[{"x":[[1]],"set":2,"from":0,"to":5,"x":2}])"),
       one(action + R"(,"revisions":[{"set":2,"from":0,"to":5}])")},
      {"a revision mark as an array", one(action + R"(,"revisions":[[2,0,5]])"),
       one(action + R"(,"revisions":[{"set":2,"from":0,"to":5}])")},
      {"a revision mark of two values", one(action + R"(,"revisions":[[2,0]])"),
       "invalid length 2, expected struct RevisionMark with 3 elements"},
      {"a revision mark of four values", one(action + R"(,"revisions":[[2,0,5,7]])"),
       "invalid length 4, expected fewer elements in array"},
      {"an offset with a fraction", one(action + R"(,"revisions":[[2,1.0,5]])"),
       "invalid type: floating point `1.0`, expected usize"},
      {"a declared key twice in an inline record",
       one(action + R"(,"styles":[{"style":"bold","from":0,"from":1,"to":2}])"),
       "duplicate field `from`"},
      {"a style of two values", one(action + R"(,"styles":[["bold",0]])"),
       "invalid length 2, expected struct TextStyle with 4 elements"},
      {"a style kind as a one-key object", one(action + R"(,"styles":[[{"italic":null},0,2]])"),
       one(action + R"(,"styles":[{"style":"italic","from":0,"to":2}])")},
      {"a picture width given as an integer", one(action + R"(,"image":[")" + id + R"(",3,1])"),
       one(action + R"(,"image":{"id":")" + id + R"(","width":3.0,"height":1.0})")},
      {"null for an optional record", one(action + R"(,"image":null,"omitted_scene":null)"),
       one(action)},
      {"a page lock of its label only", one(action + R"(,"page_locks":[["4A"]])"),
       one(action + R"(,"page_locks":[{"label":"4A"}])")},
      {"an omitted scene of its text only", one(action + R"(,"omitted_scene":["EXT. YARD"])"),
       one(action + R"(,"omitted_scene":{"text":"EXT. YARD"})")},
      {"an empty omitted scene array", one(action + R"(,"omitted_scene":[])"),
       "invalid length 0, expected struct OmittedScene with 4 elements"},
      {"a form feed between tokens", "[\f]", "expected value"},
      {"a no-break space between tokens", "[\xC2\xA0]", "expected value"},
      {"a trailing comma", one(action + ","), "trailing comma"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(read_back(c.text), c.expected);
  }
}

// A preview cache holding one summary whose first page is `elements`, read
// down to "firstPage" the way the cache reader walks it: the first page's
// array opens at the fifth level, its elements at the sixth.
core::Result<std::vector<core::ScreenplayElement>> read_cache(const std::string& elements) {
  const std::string text =
      R"({"version":1,"entries":[{"path":"a.brevane","summary":{"firstPage":)" + elements + "}}]}";
  JsonTextReader reader(text);
  std::string key;
  // The object is opened by the caller's argument, before this body runs. The walk then stops
  // right after the wanted key, with its value still unread for the next step. Values of other
  // keys, such as "version" and "path", are skipped so that next_member finds a key again.
  auto step = [&](ReadResult opened, const char* want) -> bool {
    if (!opened) return false;
    for (;;) {
      auto more = reader.next_member(key);
      if (!more || !*more) return false;
      if (key == want) return true;
      if (!reader.skip_value()) return false;
    }
  };
  EXPECT_TRUE(step(reader.begin_object(), "entries"));
  // next_item moves on to the single entry, whose object the next step opens. These calls mirror
  // the nesting of the text above, so a change to one needs the same change in the other.
  EXPECT_TRUE(reader.begin_array().ok() && *reader.next_item());
  EXPECT_TRUE(step(reader.begin_object(), "summary"));
  EXPECT_TRUE(step(reader.begin_object(), "firstPage"));
  return elements_from_json(reader);
}

// A scene heading with `depth` omitted scenes nested inside one another.
std::string nested_scenes(int depth) {
  // Built from the inside out: the start is a plain action, and each round wraps the text so far
  // in a heading. A round adds three levels: the heading's object, its omitted scene and that
  // scene's element array. Depth 0 gives just the action.
  std::string text = head + action + "}";
  for (int i = 0; i < depth; ++i) {
    text = head + R"("type":"scene_heading","text":"OMITTED","omitted_scene":{"text":"X",)" +
           R"("elements":[)" + text + "]}}";
  }
  return "[" + text + "]";
}

// With the outer element at level 6 and three levels for each scene, 40 scenes put the innermost
// element at 6 + 3 * 40 = 126, and 41 put it at 129. The limit falls between the two, so a change
// to the levels around the first page can move this boundary.
TEST(PreviewElements, OmittedScenesNestWithinTheBudget) {
  EXPECT_TRUE(read_cache(nested_scenes(40)).ok());
  auto too_deep = read_cache(nested_scenes(41));
  // ASSERT stops the test here on an unexpected success, since the lines below ask for an error
  // that would not exist.
  ASSERT_FALSE(too_deep.ok());
  EXPECT_TRUE(too_deep.error().starts_with("recursion limit exceeded at line 1 column "))
      << too_deep.error();
}

TEST(PreviewElements, HostileNestingNeitherCrashesNorCounts) {
  // The brackets balance, so depth is the only unusual thing about this value. A reader that made
  // one nested call for each level could run out of stack on it.
  const std::string deep = std::string(1'000'000, '[') + std::string(1'000'000, ']');
  // Kept values use the budget and fail without recursion.
  EXPECT_EQ(read_back(one(action + R"(,"x":)" + deep)), "recursion limit exceeded");
  // Skipped values must be well formed but take no levels.
  EXPECT_EQ(
      read_back(one(action + R"(,"revisions":[{"x":)" + deep + R"(,"set":1,"from":0,"to":1}])")),
      one(action + R"(,"revisions":[{"set":1,"from":0,"to":1}])"));
  // Without its first bracket the value has 999,999 openings and 1,000,000 closings. Skipping ends
  // at the matching one, and the extra closing bracket then stands where the revision's object
  // needs a comma or a brace.
  EXPECT_EQ(read_back(one(action + R"(,"revisions":[{"x":)" + deep.substr(1) + "}]")),
            "expected `,` or `}`");
}

}  // namespace
}  // namespace brevane::format
