/*
 * Checks how a revisions block is read from JSON and written back in its shortest form. Both
 * tables go through one runner: a block that reads must give the expected compact text, and that
 * text must come out again when it is read back or when the block passes through the pretty form.
 * A block that does not read must give the reader's message. Only structure is judged here, so
 * repeated pass ids and odd colours are read and written unchanged.
 */
#include "brevane/format/revisions_json.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brevane/core/revisions.hpp"
#include "record_cases.hpp"

namespace brevane::format {
namespace {

using record_cases::Case;

// Reads each revisions block and writes it back (see `check_round_trips`).
void check(const std::vector<Case>& cases) {
  // Serves both tables: where reading fails, the runner compares the message and skips the round
  // trips.
  record_cases::check_round_trips(cases, revisions_from_value, write_revisions_json);
}

// Values equal to their defaults are left out, but a pass always writes its mark, even the default
// star. A header that differs in one part is written with its pages, style and position, and with
// `custom` only when that text is not empty. So `{"position":"left"}` comes back with `revised`
// and `short` filled in.
TEST(RevisionsJson, ReadsAndWritesBackMinimal) {
  // Undeclared keys are kept on the block and on each pass, after the declared ones and sorted,
  // nested ones too. In a header or a custom-order entry they are dropped, which is why a default
  // header with an extra `x` still gives `{}`. Arrays fill fields by position: `["all"]` sets the
  // header's pages and leaves the rest at their defaults.
  check({
      {"empty block", "{}", "{}"},
      {"defaults given are left out",
       R"({"mode":false,"current":null,"sets":[],"preset":"wga","custom_order":[],"shown":"all",)"
       R"("shown_pass":null,"text_color":true,"marks":true,"page_color":false,)"
       R"("print_page_color":false,"header":{"pages":"revised","style":"short","custom":"","position":"right","x":1}})",
       "{}"},
      {"a pass without mark gets the star; null options are absent",
       R"({"sets":[{"id":1,"name":"Blue Rev.","color":"#2563c9","page_color":null,"started":null,"issued":null}]})",
       R"({"sets":[{"id":1,"name":"Blue Rev.","color":"#2563c9","mark":"*"}]})"},
      {"a full pass with a kept key",
       R"({"sets":[{"zz":true,"issued":"2024-03-02","started":"2024-03-01","mark":"#","page_color":"#c6edfe","color":"#2563c9","name":"Blue Rev.","id":7}]})",
       R"({"sets":[{"id":7,"name":"Blue Rev.","color":"#2563c9","page_color":"#c6edfe","mark":"#","started":"2024-03-01","issued":"2024-03-02","zz":true}]})"},
      {"header with only the left position is written whole", R"({"header":{"position":"left"}})",
       R"({"header":{"pages":"revised","style":"short","position":"left"}})"},
      {"header as an array of one", R"({"header":["all"]})",
       R"({"header":{"pages":"all","style":"short","position":"right"}})"},
      {"custom header text", R"({"header":{"style":"custom","custom":"{PASS} {date}"}})",
       R"({"header":{"pages":"revised","style":"custom","custom":"{PASS} {date}","position":"right"}})"},
      {"custom order entries as arrays and objects, kept keys dropped",
       R"({"preset":{"custom":null},"custom_order":[["Gold","#b7791f","#facd39"],{"name":"Red","color":"#b3263e","page_color":"#fba4b4","x":1}]})",
       R"({"preset":"custom","custom_order":[{"name":"Gold","color":"#b7791f","page_color":"#facd39"},{"name":"Red","color":"#b3263e","page_color":"#fba4b4"}]})"},
      {"every switch off its default, kept keys last",
       R"({"b":2,"a":{"y":1,"x":0},"mode":true,"current":2,"shown":"pass","shown_pass":1,)"
       R"("text_color":false,"marks":false,"page_color":true,"print_page_color":true,"preset":"final_draft"})",
       R"({"mode":true,"current":2,"preset":"final_draft","shown":"pass","shown_pass":1,)"
       R"("text_color":false,"marks":false,"page_color":true,"print_page_color":true,)"
       R"("a":{"x":0,"y":1},"b":2})"},
      {"contents are not judged",
       R"({"current":9,"sets":[{"id":1,"name":"A","color":"red","mark":"**"},{"id":1,"name":"","color":""}]})",
       R"({"current":9,"sets":[{"id":1,"name":"A","color":"red","mark":"**"},{"id":1,"name":"","color":"","mark":"*"}]})"},
  });
}

// Null counts as absent only for optional values such as `current`; for a switch, a mark, the
// header or its text it is an error. With both `marks` and `mode` wrong, `marks` is reported,
// although `mode` comes first when written. Of several missing keys the first declared is named: a
// pass with only an id lacks `name` and `color`, and the message says `name`.
TEST(RevisionsJson, ReadingMessages) {
  // A custom-order entry given as an array needs exactly three items, and too few and too many
  // have different messages. A header array may be short but holds at most four. A pass is
  // accepted only as an object.
  check({
      {"null block", "null", "invalid type: null, expected struct Revisions"},
      {"null mode", R"({"mode":null})", "invalid type: null, expected a boolean"},
      {"marks sorts before mode", R"({"marks":1,"mode":null})",
       "invalid type: integer `1`, expected a boolean"},
      {"negative current", R"({"current":-1})", "invalid value: integer `-1`, expected u32"},
      {"fractional shown pass", R"({"shown_pass":1.5})",
       "invalid type: floating point `1.5`, expected u32"},
      {"sets as an object", R"({"sets":{}})", "invalid type: map, expected a sequence"},
      {"pass as an array", R"({"sets":[[1,"Blue Rev.","#2563c9"]]})",
       "invalid type: sequence, expected struct RevisionSet"},
      {"pass without id", R"({"sets":[{"name":"Blue Rev.","color":"#2563c9"}]})",
       "missing field `id`"},
      {"pass with only an id", R"({"sets":[{"id":1}]})", "missing field `name`"},
      {"pass with a null mark", R"({"sets":[{"id":1,"name":"B","color":"#000000","mark":null}]})",
       "invalid type: null, expected a string"},
      {"custom order entry of two", R"({"custom_order":[["Gold","#b7791f"]]})",
       "invalid length 2, expected struct RevisionColor with 3 elements"},
      {"custom order entry of four", R"({"custom_order":[["Gold","#b7791f","#facd39","x"]]})",
       "invalid length 4, expected fewer elements in array"},
      {"custom order entry without page colour",
       R"({"custom_order":[{"name":"Gold","color":"#b7791f"}]})", "missing field `page_color`"},
      {"custom order entry as text", R"({"custom_order":["Gold"]})",
       "invalid type: string \"Gold\", expected struct RevisionColor"},
      {"shown in capitals", R"({"shown":"Collated"})",
       "unknown variant `Collated`, expected one of `active`, `all`, `collated`, `pass`, `none`"},
      {"header position centred", R"({"header":{"position":"center"}})",
       "unknown variant `center`, expected `right` or `left`"},
      {"preset as an empty object", R"({"preset":{}})",
       "invalid value: map, expected map with a single key"},
      {"preset with a capital", R"({"preset":"Wga"})",
       "unknown variant `Wga`, expected one of `wga`, `final_draft`, `custom`"},
      {"preset as a number", R"({"preset":1})",
       "invalid type: integer `1`, expected string or map"},
      {"header of five", R"({"header":["all","short","","left","x"]})",
       "invalid length 5, expected fewer elements in array"},
      {"null header", R"({"header":null})", "invalid type: null, expected struct RevisionHeader"},
      {"null custom header text", R"({"header":{"custom":null}})",
       "invalid type: null, expected a string"},
  });
}

TEST(RevisionsJson, EmptyBlockIsTheDefault) {
  // The first table shows only that `{}` is written back as `{}`; this asks the core's own test
  // whether the values read are the defaults.
  core::Result<core::Revisions> read = revisions_from_value(JsonValue{JsonObject{}});
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_TRUE(core::revisions_is_default(*read));
}

}  // namespace
}  // namespace brevane::format
