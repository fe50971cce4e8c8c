/*
 * Checks that a title page reads from JSON and writes back along two paths: from a parsed value,
 * and straight from text through `JsonTextReader`. Helpers turn either path into one string, the
 * written page or the reader's message, for the tables to compare. `check_value` also holds both
 * paths to the same page, while `check_text` serves inputs where they part, such as repeated keys
 * and messages with a position. The last test checks where the text reader stops.
 */
#include "brevane/format/title_page_json.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record_cases.hpp"

namespace brevane::format {
namespace {

std::string write(const core::TitlePage& page, JsonStyle style = JsonStyle::compact) {
  JsonWriter writer(style);
  write_title_page_json(writer, page);
  return std::move(writer).finish();
}

// Reads a title page from the parsed `input` and writes it back, or gives
// the reader's message.
std::string value_round_trip(std::string_view input, JsonStyle style = JsonStyle::compact) {
  return record_cases::read_back(input, title_page_from_value, write_title_page_json, style);
}

// The same through the text reader.
std::string text_round_trip(std::string_view input) {
  JsonTextReader reader(input);
  core::Result<core::TitlePage> read = title_page_from_json(reader);
  return read ? write(*read) : read.error();
}

using record_cases::Case;

// Cases of the value form. Whatever reads also reads alike from text, reads
// back to itself, and holds the same record in the pretty form.
void check_value(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const std::string written = value_round_trip(c.input);
    EXPECT_EQ(written, c.expected);
    // A written page begins with a brace and the messages in these tables do not, so this tells
    // success from failure. Failing rows are not compared because the text path adds a position to
    // its message and may name another member.
    if (written.starts_with('{')) {
      // A declared key given twice would break this comparison, since the text path refuses it;
      // such inputs belong in `check_text`.
      EXPECT_EQ(text_round_trip(c.input), written);
      EXPECT_EQ(value_round_trip(written), written);
      // The inner call writes the pretty form, and the outer one reads that and writes it compact,
      // so layout must not change the record.
      EXPECT_EQ(value_round_trip(value_round_trip(c.input, JsonStyle::pretty)), written);
    }
  }
}

// Messages expected here end in their position, with lines and columns counted from 1.
void check_text(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(text_round_trip(c.input), c.expected);
  }
}

// These six members are written even when empty; the others appear only when they hold something.
const std::string empty_page =
    R"({"title":"","credit":"","authors":[],"source":"","contact":"","date":""})";
// An empty page up to its last always-written member, to append to.
const std::string page_head =
    R"({"title":"","credit":"","authors":[],"source":"","contact":"","date":"")";

// Defaults are dropped on writing, so a line with `left`, 0 and a null indent shrinks to its text.
// Undeclared members are kept and go last in byte order: `Title` comes before `tovikcover` because
// capitals sort first, and the members inside `tovikcover` are sorted too. An indent of 1 is
// written 1.0, being a float. A `space_before` of 61 comes through unchanged, so range limits are
// no part of reading.
TEST(TitlePageJson, ReadsAndWritesBack) {
  check_value({
      {"empty object", "{}", empty_page},
      {"empty optional members are not written",
       R"({"episode":"","underline_title":false,"as_written":[]})", empty_page},
      {"a line at its defaults",
       R"({"as_written":[{"text":"FADE IN","alignment":"left","space_before":0,"left_indent":null}]})",
       page_head + R"(,"as_written":[{"text":"FADE IN"}]})"},
      {"a line with every member",
       R"({"as_written":[{"x":1,"space_before":2,"right_indent":7,"left_indent":1,"alignment":{"center":null},"styles":[{"style":"bold","from":0,"to":2}],"text":"BY"}]})",
       page_head +
           R"(,"as_written":[{"text":"BY","styles":[{"style":"bold","from":0,"to":2}],"alignment":"center","left_indent":1.0,"right_indent":7.0,"space_before":2,"x":1}]})"},
      {"limits are not judged",
       R"({"as_written":[{"text":"a\nb","space_before":61,"left_indent":9.0,"alignment":"right"}]})",
       page_head +
           R"(,"as_written":[{"text":"a\nb","alignment":"right","left_indent":9.0,"space_before":61}]})"},
      {"every field, kept keys last in byte order",
       R"({"tovikcover":{"writers":["A"],"blind":false},"Title":"kept","date":"Draft\n2024",)"
       R"("contact":"c","source":"s","authors":["A","and","B"],"credit":"Written by",)"
       R"("underline_title":true,"episode":"\"Pilot\"","title":"NIGHT \"OWL\""})",
       R"({"title":"NIGHT \"OWL\"","episode":"\"Pilot\"","underline_title":true,)"
       R"("credit":"Written by","authors":["A","and","B"],"source":"s","contact":"c",)"
       R"("date":"Draft\n2024","Title":"kept","tovikcover":{"blind":false,"writers":["A"]}})"},
  });
}

// Members are visited in byte order of their keys, so `credit` is reported before `title` although
// it stands later in the text. A page has no array form: `[]` is a wrong type, not a wrong length.
TEST(TitlePageJson, ReadingMessages) {
  check_value({
      {"null page", "null", "invalid type: null, expected struct TitlePage"},
      {"page as an array", "[]", "invalid type: sequence, expected struct TitlePage"},
      {"null title", R"({"title":null})", "invalid type: null, expected a string"},
      {"numeric title", R"({"title":5})", "invalid type: integer `5`, expected a string"},
      {"underline as text", R"({"underline_title":"yes"})",
       "invalid type: string \"yes\", expected a boolean"},
      {"authors as text", R"({"authors":"A"})", "invalid type: string \"A\", expected a sequence"},
      {"author as a number", R"({"authors":["A",2]})",
       "invalid type: integer `2`, expected a string"},
      {"line as text", R"({"as_written":["FADE IN"]})",
       "invalid type: string \"FADE IN\", expected struct TitleLine"},
      {"alignment in capitals", R"({"as_written":[{"alignment":"Center"}]})",
       "unknown variant `Center`, expected one of `left`, `center`, `right`"},
      {"alignment with a value", R"({"as_written":[{"alignment":{"center":1}}]})",
       "invalid type: integer `1`, expected unit"},
      {"alignment as an empty object", R"({"as_written":[{"alignment":{}}]})",
       "invalid value: map, expected map with a single key"},
      {"alignment as a number", R"({"as_written":[{"alignment":1}]})",
       "invalid type: integer `1`, expected string or map"},
      {"space before written as a float", R"({"as_written":[{"space_before":2.0}]})",
       "invalid type: floating point `2.0`, expected u32"},
      {"negative space before", R"({"as_written":[{"space_before":-1}]})",
       "invalid value: integer `-1`, expected u32"},
      {"indent as text", R"({"as_written":[{"left_indent":"1"}]})",
       "invalid type: string \"1\", expected f64"},
      {"of two bad members the first key in byte order", R"({"title":5,"credit":true})",
       "invalid type: boolean `true`, expected a string"},
  });
}

// Here the order of the text decides: `{"title":5,"credit":true}` reports the 5, at column 10
// where it stands. A wrong number is placed at its last character, so 2.0 in columns 22 to 24
// gives 24. A repeated key is placed just past the key: the second `title` fills columns 14 to 20,
// giving 21, and spelling one letter as an escape moves that to 26.
TEST(TitlePageJson, TextFormReadsInTextOrderAndPlacesItsMessages) {
  check_text({
      {"title twice", R"({"title":"A","title":"B"})",
       "duplicate field `title` at line 1 column 21"},
      {"a line key twice", R"({"as_written":[{"text":"a","space_before":1,"text":"b"}]})",
       "duplicate field `text` at line 1 column 51"},
      {"keys compare after unescaping", R"({"title":"A","t\u0069tle":"B"})",
       "duplicate field `title` at line 1 column 26"},
      {"an undeclared key twice keeps its later value", R"({"x":1,"x":2})",
       page_head + R"(,"x":2})"},
      {"of two bad members the first in the text", R"({"title":5,"credit":true})",
       "invalid type: integer `5`, expected a string at line 1 column 10"},
      {"a bad value on a later line", "{\n  \"as_written\": [\n    {\"space_before\": 2.0}\n  ]\n}",
       "invalid type: floating point `2.0`, expected u32 at line 3 column 24"},
      {"not an object", "[1]",
       "invalid type: sequence, expected struct TitlePage at line 1 column 3"},
      {"a line that is not an object", R"({"as_written":[5]})",
       "invalid type: integer `5`, expected struct TitleLine at line 1 column 16"},
      {"alignment object of two members is grammar",
       R"({"as_written":[{"alignment":{"left":null,"right":null}}]})",
       "expected a map with a single key at line 1 column 54"},
      {"trailing comma", R"({"title":"A",})", "trailing comma at line 1 column 14"},
      {"text ends early", R"({"title":"A")", "EOF while parsing an object at line 1 column 12"},
  });
}

TEST(TitlePageJson, TextFormDiffersFromTheParsedValueOnlyInDuplicates) {
  // The parser keeps the last of repeated keys, so the value form reads B.
  EXPECT_EQ(value_round_trip(R"({"title":"A","title":"B"})"),
            R"({"title":"B","credit":"","authors":[],"source":"","contact":"","date":""})");
}

// A page inside an array must use up exactly its own text. If the reader also took the comma after
// the brace, or stopped short of the brace, the following `next_item` would not lead on to the 5.
TEST(TitlePageJson, TextReaderStopsJustPastThePage) {
  JsonTextReader reader(R"([ {"title":"T","as_written":[{"text":"x"}]} , 5])");
  ASSERT_TRUE(reader.begin_array().ok());
  ASSERT_TRUE(*reader.next_item());
  core::Result<core::TitlePage> page = title_page_from_json(reader);
  ASSERT_TRUE(page.ok()) << page.error();
  EXPECT_EQ(page->title, "T");
  ASSERT_TRUE(*reader.next_item());
  core::Result<JsonValue> next = reader.read_value();
  ASSERT_TRUE(next.ok());
  EXPECT_EQ(*next, JsonValue{5});
}

}  // namespace
}  // namespace brevane::format
