/*
 * Checks how read_members hands the members of an object to handlers by key, and which failures
 * end the read. The first test runs a table of texts through read_logged, which records handler
 * calls and the error in one string, so the order of calls and the point of failure are compared
 * together. The second collects undeclared members into an object and writes it back.
 */
#include "brevane/json/json_members.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "brevane/json/json_write.hpp"

namespace brevane::json {
namespace {

// Reads `text` as a record with a required "a" and an optional "b", logging
// what each handler was given; `with_other` also takes the undeclared keys.
// Answers the log, then "|" and the message of a failure.
std::string read_logged(std::string_view text, bool with_other) {
  JsonTextReader reader(text);
  std::string log;
  auto logged = [&](std::string_view key) {
    return [&log, key](JsonTextReader& r) -> ReadResult {
      core::Result<JsonValue> value = r.read_value();
      if (!value) return core::fail(std::move(value).error());
      // Lets a case show that an error raised by a handler ends the whole read.
      if (value->is_null()) return r.fail("null refused");
      // The space after each entry is why the expected logs have one before "|".
      log += std::string(key) + "=" + write_json(*value) + " ";
      return {};
    };
  };
  // Left empty unless with_other is set, and undeclared members are then skipped.
  OtherMember other;
  if (with_other) {
    other = [&log](JsonTextReader& r, const std::string& key) -> ReadResult {
      log += "other:" + key + " ";
      // The handler has to move the reader past the value, even when it has no use for it.
      return r.skip_value();
    };
  }
  ReadResult read = read_members(reader,
                                 {
                                     {"a", Field::required, logged("a")},
                                     {"b", Field::optional, logged("b")},
                                 },
                                 other);
  return log + "|" + (read ? "" : read.error());
}

TEST(ReadMembers, DeclaredRepeatedMissingAndOtherMembers) {
  struct Case {
    std::string_view name;
    std::string_view text;
    bool with_other;
    std::string_view expected;
  };
  // Columns show when a fault is noticed. In {"b":2,"b":null} the second "b" fills columns 8 to 10
  // and the error names column 11, its colon, so the null is not reached and "null refused" does
  // not appear. A missing field is reported at the closing brace. Undeclared keys may repeat, as
  // "c" does.
  const Case cases[] = {
      {"in written order", R"({"b":2,"a":1})", false, "b=2 a=1 |"},
      {"optional absent", R"({"a":1})", false, "a=1 |"},
      {"undeclared skipped unread", R"({"c":[1,{"x":null}],"a":1})", false, "a=1 |"},
      {"undeclared to the caller", R"({"c":1,"a":1,"c":2})", true, "other:c a=1 other:c |"},
      {"declared key repeated", R"({"a":1,"b":2,"a":1})", false,
       "a=1 b=2 |duplicate field `a` at line 1 column 17"},
      {"repeat refused before the value is read", R"({"b":2,"b":null})", false,
       "b=2 |duplicate field `b` at line 1 column 11"},
      {"required absent", R"({"b":2})", false, "b=2 |missing field `a` at line 1 column 7"},
      {"empty object", "{}", true, "|missing field `a` at line 1 column 2"},
      {"handler refusal ends the read", R"({"a":null,"b":2})", false,
       "|null refused at line 1 column 9"},
      {"text fault ends the read", R"({"a":1,})", false, "a=1 |trailing comma at line 1 column 8"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read_logged(c.text, c.with_other), c.expected) << c.name;
  }
}

TEST(ReadMembers, KeepsOtherMembersWholeTheLaterOfARepeatWinning) {
  JsonTextReader reader(R"({"z":1,"a":true,"c":{"d":[]},"z":[2]})");
  JsonObject extra;
  bool a = false;
  ASSERT_TRUE(read_members(
      reader,
      {{"a", Field::required, [&](JsonTextReader& r) { return read_text_field(r, read_bool, a); }}},
      keep_other_members(extra)));
  EXPECT_TRUE(a);
  // The first "z" is replaced by [2], "c" is written ahead of it because members are sorted, and
  // the declared "a" is not among them.
  EXPECT_EQ(write_json(JsonValue(std::move(extra))), R"({"c":{"d":[]},"z":[2]})");
}

}  // namespace
}  // namespace brevane::json
