/*
 * Pins down how document settings travel from JSON to the record and back, and the exact wording
 * when reading fails. Tables of cases go through one helper that pairs the reader with the writer,
 * so a change on one side that the other does not share breaks a round trip. Reading judges shape
 * and type but not sensible ranges; a margin of -4 inches passes here and is left to settings
 * validation. Two tests stand apart from the tables: one builds a value that parsed text cannot
 * hold, the other fixes the indented layout.
 */
#include "brevane/format/settings_json.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record_cases.hpp"

namespace brevane::format {
namespace {

using record_cases::Case;

// Each case, and for every one that reads: the written text reads back to
// itself, and the pretty form holds the same record.
void check(const std::vector<Case>& cases) {
  // Serves both tables: the third string of a case is the compact JSON expected from the writer,
  // or the reader's message when the input is refused.
  record_cases::check_round_trips(cases, settings_from_value, write_settings_json);
}

// The tail of the unknown variant message, shared by the keys of `element_formats` and the value
// of `next_element`, which accept the same names.
const std::string element_types =
    "one of `scene_heading`, `action`, `character`, `dialogue`, `parenthetical`, `transition`, "
    "`shot`, `general_text`, `new_act`, `end_of_act`, `lyrics`, `centered`, `script_title`, "
    "`end_of_script`";

// `page_size` and `language` are written even when the language is the default; other members at
// their defaults are left out. Margins, continuations, scene number display and page number format
// are written whole once anything differs: `[1.5]` sets only the top margin, yet bottom 1.0,
// header 0.5 and footer 0.5 appear too. Bands and element formats write only what was set, and a
// format entry left with nothing stays as `{}`.
TEST(SettingsJson, ReadsAndWritesBackMinimal) {
  // Output follows the record's key order, not the input's. Unknown keys are kept and come last in
  // byte order, so `Alpha` precedes `zeta`, but margins and scene number display drop theirs.
  // Lengths come back as floating point, 1 as 1.0, while counts stay integers. Defaults are
  // compared exactly: 7.375000001 is not rounded away. A choice may also be given as a one-key
  // object holding null, and is written back as a plain string.
  check({
      {"only the page size", R"({"page_size":"a4"})", R"({"page_size":"a4","language":"en"})"},
      {"page size as a one-key object", R"({"page_size":{"a4":null}})",
       R"({"page_size":"a4","language":"en"})"},
      {"defaults given are left out",
       R"({"page_size":"letter","language":"en","whole_sentences":true,"page_numbers":false,)"
       R"("margins":{},"continuations":[],"header":{},"revisions":{},"element_formats":{},)"
       R"("cast_list_order":"appearance","watermark":"","pages_locked_on":null,"target_pages":null})",
       R"({"page_size":"letter","language":"en"})"},
      {"one margin as an array", R"({"page_size":"letter","margins":[1.5]})",
       R"({"page_size":"letter","language":"en","margins":{"top":1.5,"bottom":1.0,"header":0.5,"footer":0.5}})"},
      {"margins drop keys of their own", R"({"page_size":"letter","margins":{"left":1,"top":2}})",
       R"({"page_size":"letter","language":"en","margins":{"top":2.0,"bottom":1.0,"header":0.5,"footer":0.5}})"},
      {"scene numbers off the default by a hair",
       R"({"page_size":"letter","scene_number_display":{"right_position":7.375000001,"x":1}})",
       R"({"page_size":"letter","language":"en","scene_number_display":{"left":true,"right":true,"left_position":0.75,"right_position":7.375000001}})"},
      {"continuations array shorter than the record",
       R"({"page_size":"letter","continuations":[false]})",
       R"({"page_size":"letter","language":"en","continuations":{"returning_speaker":false,"split_speeches":true,"split_scenes":false}})"},
      {"page number style alone", R"({"page_size":"letter","page_number_format":{"style":"word"}})",
       R"({"page_size":"letter","language":"en","page_number_format":{"position":"top_right","style":"word"}})"},
      {"default page number format with a kept key",
       R"({"page_size":"letter","page_number_format":{"z":1}})",
       R"({"page_size":"letter","language":"en","page_number_format":{"position":"top_right","style":"period","z":1}})"},
      {"bands: flag alone, kept key alone",
       R"({"page_size":"letter","header":{"first_page":true},"footer":{"left":"","x":[]}})",
       R"({"page_size":"letter","language":"en","header":{"first_page":true},"footer":{"x":[]}})"},
      {"element formats in type order, nulls left out",
       R"({"page_size":"letter","element_formats":{"action":{"bold":null},"scene_heading":{"left_indent":1,"alignment":{"center":null},"space_before":2,"space_after":0,"uppercase":false,"bold":true,"italic":false,"underline":true,"starts_new_page":true,"line_spacing":2,"next_element":"shot","zz":"kept"}}})",
       R"({"page_size":"letter","language":"en","element_formats":{"scene_heading":{"left_indent":1.0,"alignment":"center","space_before":2,"space_after":0,"uppercase":false,"bold":true,"italic":false,"underline":true,"starts_new_page":true,"line_spacing":2,"next_element":"shot","zz":"kept"},"action":{}}})"},
      {"ranges are not judged",
       R"({"page_size":"letter","margins":{"top":-4},"target_pages":0,"pages_locked_on":"soon","element_formats":{"action":{"space_before":12,"right_indent":99}}})",
       R"({"page_size":"letter","language":"en","margins":{"top":-4.0,"bottom":1.0,"header":0.5,"footer":0.5},"element_formats":{"action":{"right_indent":99.0,"space_before":12}},"pages_locked_on":"soon","target_pages":0})"},
      {"every top-level key, kept keys last in byte order",
       R"({"zeta":1,"Alpha":{"b":1,"a":2},"page_size":"a4","language":"fr-CA",)"
       R"("page_numbers":true,"skip_first_page_number":true,"auto_scene_numbers":true,)"
       R"("notes_in_pdf":true,"watermark":"DRAFT","cast_list_order":{"speeches":null},)"
       R"("whole_sentences":false,"target_pages":30,"pages_locked_on":"2024-02-29",)"
       R"("header":{"right":"{page}","center":"{title}","left":"L"},"revisions":{"mode":true}})",
       R"({"page_size":"a4","language":"fr-CA","page_numbers":true,"skip_first_page_number":true,)"
       R"("header":{"left":"L","center":"{title}","right":"{page}"},"auto_scene_numbers":true,)"
       R"("notes_in_pdf":true,"watermark":"DRAFT","cast_list_order":"speeches",)"
       R"("whole_sentences":false,"pages_locked_on":"2024-02-29","target_pages":30,)"
       R"("revisions":{"mode":true},"Alpha":{"a":2,"b":1},"zeta":1})"},
  });
}

// The first fault ends the reading. Members are visited in byte order of their keys, so `margins`
// is reported before `page_size` whatever the input order, and a missing `page_size` is noticed
// only after the members present have been read. Null is not the same as absent for the members
// refused here, though `target_pages` and `pages_locked_on` accept it.
TEST(SettingsJson, ReadingMessages) {
  // Arrays may be shorter than the record but not longer: four entries for margins, three for
  // continuations, and none of any length for the page number format. A whole number written as
  // 30.0 has the wrong type for a count, while -1 is an integer and so only an invalid value.
  // Names must match in case.
  check({
      {"not an object", "null", "invalid type: null, expected struct DocumentSettings"},
      {"empty object", "{}", "missing field `page_size`"},
      {"page size in capitals", R"({"page_size":"A4"})",
       "unknown variant `A4`, expected `letter` or `a4`"},
      {"a bad member before the missing page size", R"({"language":5})",
       "invalid type: integer `5`, expected a string"},
      {"target pages written as a float", R"({"page_size":"letter","target_pages":30.0})",
       "invalid type: floating point `30.0`, expected u32"},
      {"target pages negative", R"({"page_size":"letter","target_pages":-1})",
       "invalid value: integer `-1`, expected u32"},
      {"five margins", R"({"page_size":"letter","margins":[1,1,1,1,1]})",
       "invalid length 5, expected fewer elements in array"},
      {"four continuations", R"({"page_size":"letter","continuations":[true,true,false,true]})",
       "invalid length 4, expected fewer elements in array"},
      {"margin given as text", R"({"page_size":"letter","margins":{"top":"1"}})",
       "invalid type: string \"1\", expected f64"},
      {"page number format as an array", R"({"page_size":"letter","page_number_format":[]})",
       "invalid type: sequence, expected struct PageNumberFormat"},
      {"null header", R"({"page_size":"letter","header":null})",
       "invalid type: null, expected struct PageBand"},
      {"null band text", R"({"page_size":"letter","footer":{"left":null}})",
       "invalid type: null, expected a string"},
      {"null watermark", R"({"page_size":"letter","watermark":null})",
       "invalid type: null, expected a string"},
      {"null revisions", R"({"page_size":"letter","revisions":null})",
       "invalid type: null, expected struct Revisions"},
      {"null element formats", R"({"page_size":"letter","element_formats":null})",
       "invalid type: null, expected a map"},
      {"element type in capitals", R"({"page_size":"letter","element_formats":{"Action":{}}})",
       "unknown variant `Action`, expected " + element_types},
      {"null format entry", R"({"page_size":"letter","element_formats":{"action":null}})",
       "invalid type: null, expected struct ElementFormat"},
      {"spacing written as a float",
       R"({"page_size":"letter","element_formats":{"action":{"space_before":1.0}}})",
       "invalid type: floating point `1.0`, expected u32"},
      {"next element with a blank",
       R"({"page_size":"letter","element_formats":{"action":{"next_element":"scene heading"}}})",
       "unknown variant `scene heading`, expected " + element_types},
      {"alignment in capitals",
       R"({"page_size":"letter","element_formats":{"action":{"alignment":"Center"}}})",
       "unknown variant `Center`, expected one of `left`, `center`, `right`"},
      {"cast list order unknown", R"({"page_size":"letter","cast_list_order":"age"})",
       "unknown variant `age`, expected one of `appearance`, `speeches`, `alphabetical`"},
      {"first bad key in byte order wins", R"({"page_size":"A4","margins":null})",
       "invalid type: null, expected struct PageMargins"},
  });
}

TEST(SettingsJson, NonFiniteLengthsNeverEnterTheRecord) {
  // Parsed text cannot hold infinity; a value built in code can, and would
  // be written as null, which no reader accepts.
  JsonObject margins;
  margins.insert_or_assign("top", JsonValue{std::numeric_limits<double>::infinity()});
  JsonObject settings;
  // A valid page size leaves the infinite margin as the only fault to report.
  settings.insert_or_assign("page_size", JsonValue{"letter"});
  settings.insert_or_assign("margins", JsonValue{std::move(margins)});
  core::Result<core::DocumentSettings> read = settings_from_value(JsonValue{std::move(settings)});
  ASSERT_FALSE(read.ok());
  // Infinity has the right type, so the message speaks of an invalid value, as it does for a
  // negative count.
  EXPECT_EQ(read.error(), "invalid value: floating point `inf`, expected f64");
}

TEST(SettingsJson, PrettyFormIndentsNestedRecords) {
  // Two spaces for each level and no line end after the last brace. `language` and the revision's
  // `mark` are not in the input; the record's defaults supply them.
  EXPECT_EQ(
      record_cases::read_back(
          R"({"page_size":"a4","footer":{"center":"{page}"},"revisions":{"sets":[{"id":1,"name":"Blue Rev.","color":"#2563c9"}]}})",
          settings_from_value, write_settings_json, JsonStyle::pretty),
      "{\n"
      "  \"page_size\": \"a4\",\n"
      "  \"language\": \"en\",\n"
      "  \"footer\": {\n"
      "    \"center\": \"{page}\"\n"
      "  },\n"
      "  \"revisions\": {\n"
      "    \"sets\": [\n"
      "      {\n"
      "        \"id\": 1,\n"
      "        \"name\": \"Blue Rev.\",\n"
      "        \"color\": \"#2563c9\",\n"
      "        \"mark\": \"*\"\n"
      "      }\n"
      "    ]\n"
      "  }\n"
      "}");
}

}  // namespace
}  // namespace brevane::format
