/*
 * Checks how JSON becomes a BreakdownRequest: the exact error messages for input that does not
 * fit, and the defaults and alternative forms that are accepted.
 */
#include "brevane/pdf/breakdown_request.hpp"

#include <gtest/gtest.h>

#include "brevane/json/json_parse.hpp"

namespace brevane::pdf {
namespace {

// The text must be well-formed JSON, since the parse result is unwrapped unchecked. Just the
// reader's own errors come back as a failure.
core::Result<BreakdownRequest> read(std::string_view text) {
  BreakdownRequest out;
  json::ReadResult result = read_breakdown_request(json::parse_json(text).value(), out);
  if (!result) return core::fail(result.error());
  return out;
}

TEST(BreakdownRequestReader, Messages) {
  struct Case {
    const char* json;
    const char* message;
  };
  // The messages are compared word for word, so a change of wording in the reader must be made
  // here too. The last case uses the array form, where title, date and sheets go by position and a
  // fourth element is refused.
  const std::vector<Case> cases = {
      {R"({"title":"T"})", "missing field `sheets`"},
      {R"({"sheets":[{"boxes":[{"entries":[]}]}]})", "missing field `name`"},
      {R"({"sheets":{}})", "invalid type: map, expected a sequence"},
      {R"({"sheets":[{"synopsis":3}]})", "invalid type: integer `3`, expected a string"},
      {R"({"sheets":[{"boxes":[{"name":"Props","entries":["a",null]}]}]})",
       "invalid type: null, expected a string"},
      {R"({"sheets":[{"boxes":[{"name":"Props","mark":"Circle"}]}]})",
       "unknown variant `Circle`, expected one of `highlight`, `circle`, `asterisk`, `box`, "
       "`underline`"},
      {R"(["T","D",[],1])", "invalid length 4, expected fewer elements in array"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    auto request = read(c.json);
    // Stops the test here on success, as there would be no error to read.
    ASSERT_FALSE(request);
    EXPECT_EQ(request.error(), c.message);
  }
}

TEST(BreakdownRequestReader, DefaultsAndForms) {
  // Mixes the forms: an empty sheet, a box as an object with just a name, and a box as an array in
  // the order name, colour, entries, mark. The mark also reads as an object with a null value.
  auto request = read(R"({"sheets":[{},{"sceneNumber":"4A","boxes":[{"name":"Props"},
      ["Wardrobe","teal",["COAT"],{"circle":null}]]}]})");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->title, "");
  EXPECT_EQ(request->date, "");
  ASSERT_EQ(request->sheets.size(), 2u);
  EXPECT_EQ(request->sheets[0].synopsis, "");
  EXPECT_TRUE(request->sheets[0].boxes.empty());
  const auto& boxes = request->sheets[1].boxes;
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(request->sheets[1].scene_number, "4A");
  EXPECT_EQ(boxes[0].mark, core::TagMarkShape::highlight);
  EXPECT_EQ(boxes[0].color, "");
  EXPECT_EQ(boxes[1].name, "Wardrobe");
  EXPECT_EQ(boxes[1].color, "teal");
  EXPECT_EQ(boxes[1].entries, std::vector<std::string>{"COAT"});
  EXPECT_EQ(boxes[1].mark, core::TagMarkShape::circle);
}

}  // namespace
}  // namespace brevane::pdf
