/*
 * Checks JSON output from the smallest piece up: the escaping of one string, the text of one
 * float, then whole documents made by streaming calls or from a value tree. Expected texts are
 * compared exactly, since number form, key order and indentation are all part of the result.
 * Floats are also parsed again to show that their short text loses nothing.
 */
#include "brevane/json/json_write.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "brevane/json/json_number.hpp"
#include "brevane/json/json_parse.hpp"

namespace brevane::json {
namespace {

TEST(JsonWrite, StringsEscapeOnlyQuotesBackslashesAndControls) {
  struct Case {
    const char* id;
    std::string text;
    std::string written;
  };
  // The row of other controls passes a length of 3 because its text begins with a NUL, at which a
  // plain C string would end.
  const std::vector<Case> cases = {
      {"plain", "INT. HOUSE - DAY", "\"INT. HOUSE - DAY\""},
      {"quote and backslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
      {"named controls", "\b\t\n\f\r", "\"\\b\\t\\n\\f\\r\""},
      {"other controls", std::string("\0\x01\x1F", 3), "\"\\u0000\\u0001\\u001f\""},
      {"slash, DEL and non-ASCII unchanged", "a/b\x7F\xC3\xA9\xF0\x9F\x98\x80",
       "\"a/b\x7F\xC3\xA9\xF0\x9F\x98\x80\""},
      {"empty", "", "\"\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    std::string out;
    append_json_string(out, c.text);
    EXPECT_EQ(out, c.written);
  }
}

TEST(JsonWrite, FloatsUseShortestDigitsOfTheirOwnWidth) {
  struct Case {
    const char* id;
    std::string written;
    std::string expected;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Plain notation is used from 0.00001 up to 1e15, while 1e-6 and 1e16 switch to an exponent.
  // Whole numbers in plain notation keep ".0", which marks them as floating point. The f32 rows
  // need the shortest digits for a float: 0.1f widened to double would print as
  // 0.10000000149011612. NaN and the infinities have no JSON form and become null.
  const std::vector<Case> cases = {
      {"one", format_f64(1.0), "1.0"},
      {"two and a half", format_f64(2.5), "2.5"},
      {"zero", format_f64(0.0), "0.0"},
      {"minus zero", format_f64(-0.0), "-0.0"},
      {"negative", format_f64(-12.75), "-12.75"},
      {"one tenth", format_f64(0.1), "0.1"},
      {"1e15 positional", format_f64(1e15), "1000000000000000.0"},
      {"1e16 exponent", format_f64(1e16), "1e16"},
      {"1e20", format_f64(1e20), "1e20"},
      {"1e21", format_f64(1e21), "1e21"},
      {"digits beyond the point", format_f64(123456.789), "123456.789"},
      {"exponent with digits", format_f64(1.5e300), "1.5e300"},
      {"0.0001", format_f64(0.0001), "0.0001"},
      {"0.00001", format_f64(0.00001), "0.00001"},
      {"1e-6", format_f64(1e-6), "1e-6"},
      {"1.5e-7", format_f64(1.5e-7), "1.5e-7"},
      {"smallest subnormal", format_f64(5e-324), "5e-324"},
      {"largest", format_f64(std::numeric_limits<double>::max()), "1.7976931348623157e308"},
      {"f32 one tenth", format_f32(0.1f), "0.1"},
      {"f32 whole", format_f32(8.5f), "8.5"},
      {"f32 third", format_f32(1.0f / 3.0f), "0.33333334"},
      {"f32 large", format_f32(3.4e38f), "3.4e38"},
      {"NaN", format_f64(nan), "null"},
      {"infinity", format_f64(-inf), "null"},
      {"f32 infinity", format_f32(std::numeric_limits<float>::infinity()), "null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(c.written, c.expected);
  }
}

TEST(JsonWrite, FloatTextReadsBackToTheSameValue) {
  for (double value :
       {0.1, 1.0 / 3.0, 2.0 / 3.0 * 1e-5, 6.02214076e23, 1e-300, 4503599627370497.0}) {
    SCOPED_TRACE(value);
    auto parsed = parse_json(format_f64(value));
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    // as_double gives null when the number was parsed as another kind, so this guards the
    // dereference below. The whole number 4503599627370497.0 passes only if its text still marks
    // it as floating point.
    ASSERT_NE(parsed->as_double(), nullptr);
    EXPECT_EQ(*parsed->as_double(), value);
  }
}

TEST(JsonWrite, StreamingWriterCompactAndPretty) {
  // One sequence of calls serves both styles, so the two expected texts can differ in white space
  // alone. The caller gives a key before each value inside an object; commas and colons come from
  // the writer.
  auto write = [](JsonStyle style) {
    JsonWriter w(style);
    w.begin_object();
    w.key("format");
    w.string("Brevane");
    w.key("version");
    w.u64(1);
    w.key("delta");
    w.i64(std::numeric_limits<std::int64_t>::min());
    w.key("size");
    w.f32(0.1f);
    w.key("list");
    w.begin_array();
    w.f64(2.0);
    w.boolean(false);
    w.null();
    w.begin_array();
    w.end_array();
    w.begin_object();
    w.end_object();
    w.begin_object();
    w.key("a");
    w.begin_array();
    w.boolean(true);
    w.end_array();
    w.end_object();
    w.end_array();
    w.key("empty");
    w.begin_object();
    w.end_object();
    w.end_object();
    // finish is called on an rvalue, so the writer is given up here and must not be used again.
    return std::move(w).finish();
  };
  EXPECT_EQ(write(JsonStyle::compact),
            R"({"format":"Brevane","version":1,"delta":-9223372036854775808,"size":0.1,)"
            R"("list":[2.0,false,null,[],{},{"a":[true]}],"empty":{}})");
  // Pretty style indents by two spaces per level, but empty arrays and objects stay closed on one
  // line.
  EXPECT_EQ(write(JsonStyle::pretty), R"({
  "format": "Brevane",
  "version": 1,
  "delta": -9223372036854775808,
  "size": 0.1,
  "list": [
    2.0,
    false,
    null,
    [],
    {},
    {
      "a": [
        true
      ]
    }
  ],
  "empty": {}
})");
}

TEST(JsonWrite, WholeValuesKeepSortedKeysAndIntegerKinds) {
  JsonObject object;
  object.insert_or_assign("z", "last");
  object.insert_or_assign("a", -3);
  object.insert_or_assign("m", JsonArray{JsonValue{}, 7, 7.0, std::uint8_t{8}, -0.0f});
  // Replaces the -3 stored above, so `a` appears once, as -4.
  object.insert_or_assign("a", -4);
  const JsonValue value{std::move(object)};
  // The item at index 1 was given as the signed int 7; a non-negative integer is held as unsigned
  // whatever its C++ type. The 7.0 beside it stays floating point and keeps its fraction when
  // written.
  EXPECT_EQ(value.as_object()->find("m")->as_array()->at(1).kind(), JsonKind::unsigned_integer);
  EXPECT_EQ(write_json(value), R"({"a":-4,"m":[null,7,7.0,8,-0.0],"z":"last"})");
  EXPECT_EQ(write_json(JsonValue{JsonArray{}}, JsonStyle::pretty), "[]");
  std::string reply = "document:";
  // A writer built on an existing string appends to it, so the prefix stays in front. The
  // temporary writer is gone by the time `reply` is compared.
  JsonWriter(reply).value(value);
  EXPECT_EQ(reply, R"(document:{"a":-4,"m":[null,7,7.0,8,-0.0],"z":"last"})");
  EXPECT_EQ(write_json(JsonValue{std::string("x")}, JsonStyle::pretty), "\"x\"");
}

}  // namespace
}  // namespace brevane::json
