/*
 * Checks how text styles, revision marks, tag marks, page locks and element images are read from
 * JSON and written back. One small function for each record kind joins its reader to its writer
 * and gives one string, either the compact text or the reader's message, and tables run these
 * through `check`. Reading starts from a parsed value, so the messages here carry no line or
 * column. Lists of styles are tested apart, along with the pretty form.
 */
#include "brevane/format/text_ranges_json.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "record_cases.hpp"

namespace brevane::format {
namespace {

using record_cases::json;
using record_cases::read_back;

std::string style(std::string_view input) {
  return read_back(input, read_text_style, write_text_style);
}
std::string revision(std::string_view input) {
  return read_back(input, read_revision_mark, write_revision_mark);
}
std::string tag(std::string_view input) {
  return read_back(input, read_tag_mark, write_tag_mark);
}
std::string lock(std::string_view input) {
  return read_back(input, read_page_lock, write_page_lock);
}
std::string image(std::string_view input) {
  return read_back(input, read_element_image, write_element_image);
}

// `run` picks the record kind for each row, so one table can mix all five.
struct Case {
  const char* id;
  std::function<std::string(std::string_view)> run;
  std::string input;
  std::string expected;  // the compact text written back, or the message
};

// Uses EXPECT, so a failing row does not keep later rows from running, and the trace tells which
// one it was.
void check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(c.run(c.input), c.expected);
  }
}

// Lower-case and hyphenated, the form in which ids are written, so rows can splice it into both
// input and expected text. `Case::id` is something else, the label of a row.
const std::string id = "6f1c3b0a-9d2e-4c7b-8a55-0123456789ab";
const std::string style_names =
    "one of `bold`, `italic`, `underline`, `strikethrough`, `color`, `highlight`";

// Members come out in a fixed order, and arrays are read by position: `["color",0,4,"#c62828"]`
// fills style, from, to and value. A null value and an offset of 0 are left out on writing, while
// an empty string value stays. Undeclared keys are lost. Image sizes are held to the 32-bit float
// range, so 1e300 becomes 3.4028235e38, the largest finite one, and not infinity.
TEST(TextRangesJson, ObjectAndArrayFormsWriteBackAsObjects) {
  check({
      {"style object", style, R"({"to":4,"style":"bold","from":0})",
       R"({"style":"bold","from":0,"to":4})"},
      {"style array of three", style, R"(["italic",1,3])", R"({"style":"italic","from":1,"to":3})"},
      {"style array with its colour", style, R"(["color",0,4,"#c62828"])",
       R"({"style":"color","from":0,"to":4,"value":"#c62828"})"},
      {"style named by a one-key object", style, R"({"style":{"highlight":null},"from":0,"to":1})",
       R"({"style":"highlight","from":0,"to":1})"},
      {"null value is none", style, R"({"style":"color","from":0,"to":1,"value":null})",
       R"({"style":"color","from":0,"to":1})"},
      {"empty value is kept", style, R"({"style":"color","from":0,"to":1,"value":""})",
       R"({"style":"color","from":0,"to":1,"value":""})"},
      {"undeclared style key dropped", style, R"({"style":"bold","from":0,"to":1,"weight":7})",
       R"({"style":"bold","from":0,"to":1})"},
      {"revision array", revision, "[2,0,5]", R"({"set":2,"from":0,"to":5})"},
      {"revision at the u32 limit", revision, R"({"set":4294967295,"from":0,"to":1,"x":1})",
       R"({"set":4294967295,"from":0,"to":1})"},
      {"tag id in any form comes back plain", tag,
       R"(["{6F1C3B0A-9D2E-4C7B-8A55-0123456789AB}",0,18446744073709551615])",
       R"({"item":")" + id + R"(","from":0,"to":18446744073709551615})"},
      {"lock with label only", lock, R"({"label":"4A"})", R"({"label":"4A"})"},
      {"lock at offset 0 drops it", lock, R"({"label":"4A","offset":0})", R"({"label":"4A"})"},
      {"lock array with offset", lock, R"(["4A",7])", R"({"label":"4A","offset":7})"},
      {"lock array with label only", lock, R"(["4A"])", R"({"label":"4A"})"},
      {"image width 2 written 2.0", image, R"({"id":")" + id + R"(","width":2,"height":1.5})",
       R"({"id":")" + id + R"(","width":2.0,"height":1.5})"},
      {"image sizes keep float digits", image, R"(["urn:uuid:)" + id + R"(",0.1,-0.0])",
       R"({"id":")" + id + R"(","width":0.1,"height":-0.0})"},
      {"image size beyond the float range stays finite", image,
       R"({"id":")" + id + R"(","width":1e300,"height":-1e39})",
       R"({"id":")" + id + R"(","width":3.4028235e38,"height":-3.4028235e38})"},
  });
}

// Two faults in one object are settled by key order, not by their place in the text: with `style`,
// `from` and `to` all bad, `from` sorts first and its -1 is reported. Length messages give the
// full number of elements, although a style array of three and a lock array of one are accepted.
// An offset of 2 to the power 64 no longer fits an integer and is taken as a float, hence the
// floating point wording.
TEST(TextRangesJson, ReadingMessages) {
  check({
      {"unknown style", style, R"({"style":"Bold","from":0,"to":1})",
       "unknown variant `Bold`, expected " + style_names},
      {"style object with a value", style, R"({"style":{"bold":1},"from":0,"to":1})",
       "invalid type: integer `1`, expected unit"},
      {"style object with two keys", style, R"({"style":{},"from":0,"to":1})",
       "invalid value: map, expected map with a single key"},
      {"style as a number", style, R"([3,0,1])",
       "invalid type: integer `3`, expected string or map"},
      {"style array too short", style, R"(["bold",0])",
       "invalid length 2, expected struct TextStyle with 4 elements"},
      {"style array too long", style, R"(["bold",0,1,"x",5])",
       "invalid length 5, expected fewer elements in array"},
      {"style missing to", style, R"({"style":"bold","from":0})", "missing field `to`"},
      {"style missing style", style, R"({"from":0})", "missing field `style`"},
      {"first bad value by key order", style, R"({"style":"Bold","from":-1,"to":true})",
       "invalid value: integer `-1`, expected usize"},
      {"style given null", style, "null", "invalid type: null, expected struct TextStyle"},
      {"from given 2.0", style, R"({"style":"bold","from":2.0,"to":4})",
       "invalid type: floating point `2.0`, expected usize"},
      {"offset beyond 64 bits is a float", style,
       R"({"style":"bold","from":0,"to":18446744073709551616})",
       "invalid type: floating point `1.8446744073709552e19`, expected usize"},
      {"set beyond u32", revision, R"({"set":4294967296,"from":0,"to":1})",
       "invalid value: integer `4294967296`, expected u32"},
      {"revision array of four", revision, "[2,0,5,7]",
       "invalid length 4, expected fewer elements in array"},
      {"tag array of two", tag, R"([")" + id + R"(",0])",
       "invalid length 2, expected struct TagMark with 3 elements"},
      {"tag item not a UUID", tag, R"({"item":"abc","from":0,"to":1})",
       "UUID parsing failed: invalid length: found 3"},
      {"lock empty array", lock, "[]",
       "invalid length 0, expected struct PageLock with 2 elements"},
      {"lock array too long", lock, R"(["4A",1,2])",
       "invalid length 3, expected fewer elements in array"},
      {"lock empty object", lock, "{}", "missing field `label`"},
      {"lock label null", lock, R"({"label":null})", "invalid type: null, expected a string"},
      {"image as a string", image, R"("pic")",
       "invalid type: string \"pic\", expected struct ElementImage"},
      {"image width null", image, R"({"id":")" + id + R"(","width":null,"height":1})",
       "invalid type: null, expected f32"},
  });
}

TEST(TextRangesJson, StyleListsStopAtTheFirstBadRun) {
  EXPECT_EQ(read_text_styles(json(R"([["bold",0,1],{"style":"italic","from":1,"to":2}])"))->size(),
            2u);
  EXPECT_EQ(read_text_styles(json("null")).error(), "invalid type: null, expected a sequence");
  // Two entries are bad, 5 and then `["x"]`, and only the first is reported: reading gives an
  // error there, not the runs read so far.
  EXPECT_EQ(read_text_styles(json(R"([["bold",0,1],5,["x"]])")).error(),
            "invalid type: integer `5`, expected struct TextStyle");

  // Pretty text indents by two spaces and has no line feed at the end. A style without a value
  // writes no `value` member in this form either.
  JsonWriter writer(JsonStyle::pretty);
  text_styles_to_json(writer, {{core::TextStyleKind::underline, 0, 2, std::nullopt}});
  EXPECT_EQ(std::move(writer).finish(),
            "[\n  {\n    \"style\": \"underline\",\n    \"from\": 0,\n    \"to\": 2\n  }\n]");
}

}  // namespace
}  // namespace brevane::format
