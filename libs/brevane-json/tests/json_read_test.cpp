/*
 * Checks the readers that turn a parsed JSON value into typed C++ fields, mostly through tables
 * that pair an input text with the exact message expected. Each case text is parsed first, then a
 * lambda hands the value to one reader, which stores its result in a captured variable and answers
 * success or an error. The rows of a table share those variables, so checks made after a table
 * depend on the order of its rows. Records are put together from the same field readers, by key
 * from an object or by position from an array, and the tables also fix which of several errors is
 * reported first.
 */
#include "brevane/json/json_read.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "brevane/json/json_parse.hpp"
#include "brevane/json/json_record.hpp"
#include "brevane/json/json_write.hpp"

namespace brevane::json {
namespace {

// The parsed `text`; a case text that is not JSON fails the test and gives null.
JsonValue json(std::string_view text) {
  auto parsed = parse_json(text);
  // EXPECT_TRUE lets the function go on after a failure; ASSERT_TRUE would not compile here,
  // because it returns without a value.
  EXPECT_TRUE(parsed.ok()) << text << ": " << parsed.error();
  return parsed.ok() ? std::move(parsed).value() : JsonValue{};
}

// The lower-case hyphenated form is also what format_uuid gives back, so this text serves both as
// input and as expected output.
constexpr std::string_view plain_id = "6f1c3b0a-9d2e-4c7b-8a55-0123456789ab";

// One reader applied to one input, and the message it must give ("" = read).
struct ReadCase {
  const char* id;
  // Hides the target type, so one table can mix readers of strings, numbers and records. The
  // target is captured by reference and has to outlive the call to run.
  std::function<ReadResult(const JsonValue&)> read;
  std::string input;
  std::string message;
};

// Success becomes an empty string, so one comparison covers both outcomes, and a read that
// succeeds where an error is due shows as a mismatch. Stored values are not looked at here; a test
// that cares about them checks its variables after the call.
void run(const std::vector<ReadCase>& cases) {
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.id);
    ReadResult result = c.read(json(c.input));
    EXPECT_EQ(result.ok() ? std::string() : result.error(), c.message);
  }
}

TEST(JsonRead, DescribesFoundValues) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"null", "null"},
      {"true", "boolean `true`"},
      {"false", "boolean `false`"},
      {"42", "integer `42`"},
      {"-7", "integer `-7`"},
      {"2.0", "floating point `2.0`"},
      {"1e21", "floating point `1e21`"},
      {"-0.0", "floating point `-0.0`"},
      {R"("a\"b\\c")", R"(string "a\"b\\c")"},
      {R"("\t\r\n\u0000\u0001\u001f\u007f\u0085 é/")",
       R"(string "\t\r\n\0\u{1}\u{1f}\u{7f}\u{85} é/")"},
      {"[1]", "sequence"},
      {"{}", "map"},
  };
  for (const auto& [input, description] : cases) {
    SCOPED_TRACE(input);
    EXPECT_EQ(describe_value(json(input)), description);
  }
}

// A value of the wrong kind gives "invalid type", an integer outside the range "invalid value":
// for u32, 1.0 is the first and -1 the second. Null is accepted by the optional readers alone, and
// their other messages are those of the plain reader.
TEST(JsonRead, FieldRulesAcceptTheirKindAndRefuseTheRest) {
  std::string text;
  std::optional<std::string> optional_text;
  bool flag = false;
  std::uint8_t u8 = 0;
  std::uint32_t u32 = 0;
  std::optional<std::uint32_t> optional_u32;
  // Target of both the usize and the u64 reader; the two differ in the type name their messages
  // give.
  std::uint64_t u64 = 0;
  double f64 = 0;
  std::vector<std::string> list;
  // The trailing underscore keeps the lambda's name apart from the reader it calls. With the same
  // name, the call inside would refer to the lambda being declared and not compile.
  auto read_string_ = [&](const JsonValue& v) { return read_string(v, text); };
  auto read_optional_string_ = [&](const JsonValue& v) {
    return read_optional_string(v, optional_text);
  };
  auto read_bool_ = [&](const JsonValue& v) { return read_bool(v, flag); };
  auto read_u8_ = [&](const JsonValue& v) { return read_u8(v, u8); };
  auto read_u32_ = [&](const JsonValue& v) { return read_u32(v, u32); };
  auto read_optional_u32_ = [&](const JsonValue& v) { return read_optional_u32(v, optional_u32); };
  auto read_usize_ = [&](const JsonValue& v) { return read_usize(v, u64); };
  auto read_u64_ = [&](const JsonValue& v) { return read_u64(v, u64); };
  auto read_f64_ = [&](const JsonValue& v) { return read_f64(v, f64); };
  // The item reader is passed as an argument, and the first item it refuses decides the message
  // for the list: in ["a",1,false] the 1 is reported and false is not.
  auto read_strings = [&](const JsonValue& v) { return read_list(v, list, read_string); };
  run({
      {"text", read_string_, R"(" as is ")", ""},
      {"text given a number", read_string_, "5", "invalid type: integer `5`, expected a string"},
      {"text given null", read_string_, "null", "invalid type: null, expected a string"},
      {"optional text given null", read_optional_string_, "null", ""},
      {"optional text given a list", read_optional_string_, "[]",
       "invalid type: sequence, expected a string"},
      {"bool given a string", read_bool_, R"("yes")",
       "invalid type: string \"yes\", expected a boolean"},
      {"bool given null", read_bool_, "null", "invalid type: null, expected a boolean"},
      {"u8 at its limit", read_u8_, "255", ""},
      {"u8 given 256", read_u8_, "256", "invalid value: integer `256`, expected u8"},
      {"u32 at its limit", read_u32_, "4294967295", ""},
      {"u32 given 2^32", read_u32_, "4294967296",
       "invalid value: integer `4294967296`, expected u32"},
      {"u32 given 1.0", read_u32_, "1.0", "invalid type: floating point `1.0`, expected u32"},
      {"u32 given -1", read_u32_, "-1", "invalid value: integer `-1`, expected u32"},
      {"u32 given a string", read_u32_, R"("1")", "invalid type: string \"1\", expected u32"},
      {"optional u32 given null", read_optional_u32_, "null", ""},
      {"optional u32 given -1", read_optional_u32_, "-1",
       "invalid value: integer `-1`, expected u32"},
      {"usize given 1.5", read_usize_, "1.5", "invalid type: floating point `1.5`, expected usize"},
      {"usize given 3.0", read_usize_, "3.0", "invalid type: floating point `3.0`, expected usize"},
      {"usize given -1", read_usize_, "-1", "invalid value: integer `-1`, expected usize"},
      {"u64 at its limit", read_u64_, "18446744073709551615", ""},
      {"u64 given true", read_u64_, "true", "invalid type: boolean `true`, expected u64"},
      {"f64 given a string", read_f64_, R"("1")", "invalid type: string \"1\", expected f64"},
      {"list of texts", read_strings, R"(["a","b"])", ""},
      {"list given null", read_strings, "null", "invalid type: null, expected a sequence"},
      {"list item fails the list", read_strings, R"(["a",1,false])",
       "invalid type: integer `1`, expected a string"},
  });
}

TEST(JsonRead, FloatFieldsTakeAnyNumber) {
  float f32 = 0;
  ASSERT_TRUE(read_f32(json("3"), f32).ok());
  EXPECT_EQ(f32, 3.0f);
  ASSERT_TRUE(read_f32(json("-2"), f32).ok());
  EXPECT_EQ(f32, -2.0f);
  // Compared with the float literal, since 0.1 as a double is a different number from 0.1f.
  ASSERT_TRUE(read_f32(json("0.1"), f32).ok());
  EXPECT_EQ(f32, 0.1f);
  // This number fits a double but lies beyond the range of float, and the read succeeds with minus
  // infinity instead of failing.
  ASSERT_TRUE(read_f32(json("-1e300"), f32).ok());
  EXPECT_EQ(f32, -std::numeric_limits<float>::infinity());
  EXPECT_EQ(read_f32(json("null"), f32).error(), "invalid type: null, expected f32");
  double f64 = 0;
  // A double cannot hold 2^64 - 1 exactly. Both the value read and the literal below round to
  // 2^64, so they compare equal.
  ASSERT_TRUE(read_f64(json("18446744073709551615"), f64).ok());
  EXPECT_EQ(f64, 18446744073709551615.0);
}

TEST(JsonRead, UuidFieldsTakeEveryFormAndKeepTheValue) {
  core::Uuid expected;
  // The reference value is read from the hyphenated form; upper case, braces, the URN prefix and
  // bare digits must each give the same UUID.
  ASSERT_TRUE(read_uuid(JsonValue{std::string(plain_id)}, expected).ok());
  for (const char* form :
       {"\"6F1C3B0A-9D2E-4C7B-8A55-0123456789AB\"", "\"{6f1c3b0a-9d2e-4c7b-8a55-0123456789ab}\"",
        "\"URN:uuid:6f1c3b0a-9d2e-4c7b-8a55-0123456789ab\"",
        "\"6f1c3b0a9d2e4c7b8a550123456789ab\""}) {
    SCOPED_TRACE(form);
    core::Uuid uuid;
    ASSERT_TRUE(read_uuid(json(form), uuid).ok());
    EXPECT_EQ(uuid, expected);
  }
  core::Uuid uuid;
  // Starts with a value, so the check after the table proves that null clears the target and does
  // not merely leave it empty.
  std::optional<core::Uuid> optional_uuid = expected;
  run({
      {"number", [&](const JsonValue& v) { return read_uuid(v, uuid); }, "7",
       "invalid type: integer `7`, expected a formatted UUID string"},
      {"not a UUID", [&](const JsonValue& v) { return read_uuid(v, uuid); }, R"("abc")",
       "UUID parsing failed: invalid length: found 3"},
      {"optional given null",
       [&](const JsonValue& v) { return read_optional_uuid(v, optional_uuid); }, "null", ""},
  });
  EXPECT_FALSE(optional_uuid.has_value());
}

// The three enumerations have three, two and one names because the unknown-variant message is
// worded differently for each: "expected one of" with a list, two names joined by "or", or the
// single name.
enum class Duplex { off, long_edge, short_edge };
// The order of the entries is the order in which an error message lists the names.
constexpr std::array<WireName<Duplex>, 3> duplex_names{{
    {Duplex::off, "off"},
    {Duplex::long_edge, "long_edge"},
    {Duplex::short_edge, "short_edge"},
}};
enum class PageSize { letter, a4 };
constexpr std::array<WireName<PageSize>, 2> page_size_names{{
    {PageSize::letter, "letter"},
    {PageSize::a4, "a4"},
}};
enum class Unit { only };
constexpr std::array<WireName<Unit>, 1> unit_names{{{Unit::only, "only"}}};

TEST(JsonRead, EnumerationsFromNamesAndOneKeyObjects) {
  Duplex duplex = Duplex::long_edge;
  PageSize size = PageSize::letter;
  Unit unit = Unit::only;
  // An enumeration comes as its name or as an object whose single key is the name and whose value
  // is null. The name is looked up before the value is checked, so {"a":1} reports the unknown
  // name `a` and not the 1.
  auto read_duplex = [&](const JsonValue& v) { return read_enum(v, duplex_names, duplex); };
  run({
      {"name", read_duplex, R"("off")", ""},
      {"object with null", read_duplex, R"({"short_edge":null})", ""},
      {"object with a value", read_duplex, R"({"off":1})",
       "invalid type: integer `1`, expected unit"},
      {"name checked before value", read_duplex, R"({"a":1})",
       "unknown variant `a`, expected one of `off`, `long_edge`, `short_edge`"},
      {"empty object", read_duplex, "{}", "invalid value: map, expected map with a single key"},
      {"two keys", read_duplex, R"({"off":null,"long_edge":null})",
       "invalid value: map, expected map with a single key"},
      {"number", read_duplex, "3", "invalid type: integer `3`, expected string or map"},
      {"case differs", read_duplex, R"("Off")",
       "unknown variant `Off`, expected one of `off`, `long_edge`, `short_edge`"},
      {"two names", [&](const JsonValue& v) { return read_enum(v, page_size_names, size); },
       R"("legal")", "unknown variant `legal`, expected `letter` or `a4`"},
      {"one name", [&](const JsonValue& v) { return read_enum(v, unit_names, unit); }, R"("other")",
       "unknown variant `other`, expected `only`"},
  });
  // The second row was the last to succeed. The failing rows after it left the variable alone,
  // even {"off":1}, whose name is known.
  EXPECT_EQ(duplex, Duplex::short_edge);
  EXPECT_EQ(wire_name(duplex_names, Duplex::long_edge), "long_edge");
}

// A small record that keeps no undeclared keys, so it can also come as an array.
struct TagMark {
  core::Uuid item;
  std::uint64_t from = 0;
  std::uint64_t to = 0;
};

// The order of the declarations is also the order of the array form: [id,2,5] gives `from` 2 and
// `to` 5. Moving a field here changes what such arrays mean.
ReadResult read_tag_mark(const JsonValue& json, TagMark& out) {
  return read_record(
      json, "TagMark",
      {
          {"item", Field::required, [&](const JsonValue& v) { return read_uuid(v, out.item); }},
          {"from", Field::required, [&](const JsonValue& v) { return read_usize(v, out.from); }},
          {"to", Field::required, [&](const JsonValue& v) { return read_usize(v, out.to); }},
      },
      {.accepts_array = true});
}

// A record whose first field has a default: its array form may be empty only
// up to the first required field.
struct PageGoal {
  std::string label;
  std::uint32_t pages = 0;
};

// For an empty array the optional `label` is passed over and the required `pages`, at index 1, is
// the one that fails. That is why the message says "invalid length 1" for an array without items.
ReadResult read_page_goal(const JsonValue& json, PageGoal& out) {
  return read_record(
      json, "PageGoal",
      {
          {"label", Field::optional, [&](const JsonValue& v) { return read_string(v, out.label); }},
          {"pages", Field::required, [&](const JsonValue& v) { return read_u32(v, out.pages); }},
      },
      {.accepts_array = true});
}

// Items are read by position before the length is judged. [id,-2] therefore reports the -2 and not
// the missing third value, and [id,2,1.5,6] reports the 1.5 and not the extra item.
TEST(JsonRead, RecordsFromArrays) {
  TagMark mark;
  PageGoal goal;
  const std::string id = "\"" + std::string(plain_id) + "\"";
  auto tag = [&](const JsonValue& v) { return read_tag_mark(v, mark); };
  auto page_goal = [&](const JsonValue& v) { return read_page_goal(v, goal); };
  run({
      {"all values", tag, "[" + id + ",2,5]", ""},
      {"too short", tag, "[" + id + ",2]",
       "invalid length 2, expected struct TagMark with 3 elements"},
      {"too long", tag, "[" + id + ",2,5,6]", "invalid length 4, expected fewer elements in array"},
      {"bad value before length", tag, "[" + id + ",-2]",
       "invalid value: integer `-2`, expected usize"},
      {"bad value before extra values", tag, "[" + id + ",2,1.5,6]",
       "invalid type: floating point `1.5`, expected usize"},
      {"empty, first field has a default", page_goal, "[]",
       "invalid length 1, expected struct PageGoal with 2 elements"},
      {"not an object or array", tag, "null", "invalid type: null, expected struct TagMark"},
  });
  // The failing rows repeat the good values of the first one, so these checks hold whether or not
  // a failed read has already stored some fields.
  EXPECT_EQ(core::format_uuid(mark.item), plain_id);
  EXPECT_EQ(mark.from, 2u);
  EXPECT_EQ(mark.to, 5u);

  // read_optional treats null itself, emptying a target filled earlier, and leaves other values to
  // the given reader. The message for `true` is therefore the one read_tag_mark gives.
  std::optional<TagMark> optional_mark;
  ASSERT_TRUE(read_optional(json("[" + id + ",1,3]"), optional_mark, read_tag_mark).ok());
  EXPECT_EQ(optional_mark->to, 3u);
  ASSERT_TRUE(read_optional(json("null"), optional_mark, read_tag_mark).ok());
  EXPECT_FALSE(optional_mark.has_value());
  EXPECT_EQ(read_optional(json("true"), optional_mark, read_tag_mark).error(),
            "invalid type: boolean `true`, expected struct TagMark");
}

// A record that keeps undeclared keys and so takes only the object form.
struct Sample {
  core::Uuid id;
  std::string text;
  double x = 0;
  std::vector<core::Uuid> items;
  JsonObject extra_fields;
};

// The array form is not enabled here, so even an array with a good id and text is refused as a
// sequence.
ReadResult read_sample(const JsonValue& json, Sample& out) {
  return read_record(
      json, "Sample",
      {
          {"id", Field::required, [&](const JsonValue& v) { return read_uuid(v, out.id); }},
          {"text", Field::required, [&](const JsonValue& v) { return read_string(v, out.text); }},
          {"x", Field::optional, [&](const JsonValue& v) { return read_f64(v, out.x); }},
          {"items", Field::optional,
           [&](const JsonValue& v) { return read_list(v, out.items, read_uuid); }},
      },
      {.extra_fields = &out.extra_fields});
}

TEST(JsonRead, RecordsFromObjects) {
  Sample sample;
  // Resetting the record before each case keeps earlier rows from leaking fields or extra keys
  // into the checks after the table.
  auto read = [&](const JsonValue& v) {
    sample = Sample{};
    return read_sample(v, sample);
  };
  const std::string id = "\"" + std::string(plain_id) + "\"";
  // Wrong values are reported before missing keys, and in sorted key order: {"x":"no","items":5}
  // names the 5, since `items` sorts before `x`. Missing keys follow the declared order instead,
  // `id` before `text`.
  run({
      {"wrong value before missing keys", read, R"({"x":"no"})",
       "invalid type: string \"no\", expected f64"},
      {"first wrong value by key order", read, R"({"x":"no","items":5})",
       "invalid type: integer `5`, expected a sequence"},
      {"missing keys in declared order", read, R"({"x":1})", "missing field `id`"},
      {"second missing key", read, R"({"id":)" + id + "}", "missing field `text`"},
      {"keys match exactly", read, R"({"ID":)" + id + R"(,"id":)" + id + R"(,"Text":"t"})",
       "missing field `text`"},
      {"null under a defaulted key", read, R"({"id":)" + id + R"(,"text":"t","x":null})",
       "invalid type: null, expected f64"},
      {"list inside the record", read,
       R"({"id":)" + id + R"(,"text":"t","items":[)" + id + R"(,"ab"]})",
       "UUID parsing failed: invalid length: found 2"},
      {"array form refused", read, "[" + id + R"(,"t"])",
       "invalid type: sequence, expected struct Sample"},
      {"undeclared keys kept", read,
       R"({"zeta":1,"text":"t","Alpha":[1],"id":)" + id + R"(,"beta":{"b":2,"a":1}})", ""},
  });
  // These checks see the last row. It gives no `x`, which keeps its default, and its undeclared
  // keys come out sorted, upper case first, at both levels.
  EXPECT_EQ(sample.text, "t");
  EXPECT_EQ(sample.x, 0.0);
  EXPECT_EQ(write_json(JsonValue{sample.extra_fields}),
            R"({"Alpha":[1],"beta":{"a":1,"b":2},"zeta":1})");
}

// The count is capped at 2^20 divided by the second argument, so 2^40 items of 64 give 16384.
// Where that division gives 0, as for 2^30, the answer is still 1.
TEST(JsonRead, ListReservationIsBounded) {
  EXPECT_EQ(list_reserve_count(10, 64), 10u);
  EXPECT_EQ(list_reserve_count(std::size_t{1} << 40, 64), (std::size_t{1} << 20) / 64);
  EXPECT_EQ(list_reserve_count(5, std::size_t{1} << 30), 1u);
}

}  // namespace
}  // namespace brevane::json
