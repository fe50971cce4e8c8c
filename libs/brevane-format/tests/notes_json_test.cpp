/*
 * Tests two readers of the same notes list: one works on parsed values, the other directly on
 * text. A shared table holds the inputs on which both must give the same record or the same first
 * fault, and both tests over it write the record back for comparison. Further tests cover what
 * only the text reader can show: positions, repeated keys, the nesting limit, skipped values and
 * where reading stops. Markers such as $1 in the rows stand for full ids and are expanded by
 * with_ids before the text is read.
 */
#include "brevane/format/notes_json.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "planning_cases.hpp"

namespace brevane::format {
namespace {

using planning_cases::RoundTrip;
using planning_cases::with_ids;

// Written in the form the writer produces, so it works as input and as expected output. Being a
// plain pointer, it has to be wrapped in a std::string before another literal can be added.
constexpr const char* anchor =
    R"("anchor":{"from":{"element_id":"$1","offset":0},"to":{"element_id":"$2","offset":5}})";

// The comma after the id is already here, so keys must not be empty or begin with a comma.
std::string note(const std::string& keys) {
  return R"([{"id":"$9",)" + keys + "}]";
}

// Unlike note, this puts no comma after the anchor: keys brings its own leading comma.
std::string notes_out(const std::string& keys) {
  return R"({"notes":[{"id":"$9",)" + std::string(anchor) + keys + "}]}";
}

std::string write_notes(const std::vector<core::TovikNote>& notes) {
  return planning_cases::written([&](JsonWriter& w) { write_notes_json(w, notes); });
}

// Cases both readers agree on: the same record, or the same first fault.
const std::vector<RoundTrip>& shared_cases() {
  // A local static, built on the first call, so the returned reference stays valid for both tests.
  // The rows with several absent keys pin the order of checks: id before anchor, from before to,
  // element_id before offset. Arrays are accepted for anchors and points but not for a note.
  // Undeclared keys are kept on the note and dropped inside its anchor.
  static const std::vector<RoundTrip> cases = {
      {"empty list is not written", "[]", "{}"},
      {"null list", "null", "invalid type: null, expected a sequence"},
      {"minimal note gains an empty text", note(anchor), notes_out(R"(,"text":"")")},
      {"anchor and points as arrays", note(R"("anchor":[["$1",0],["$2",5]])"),
       notes_out(R"(,"text":"")")},
      {"false resolved and null colour are dropped",
       note(std::string(anchor) + R"(,"resolved":false,"color":null,"text":"a\nb")"),
       notes_out(R"(,"text":"a\nb")")},
      {"colour, resolved, then kept keys",
       note(std::string(anchor) + R"(,"x_fdx":{"k":1},"resolved":true,"color":"yellow")"),
       notes_out(R"(,"text":"","color":"yellow","resolved":true,"x_fdx":{"k":1})")},
      {"ids in any form come back lower-case hyphenated",
       R"([{"id":"{00000000-0000-4000-8000-00000000000A}","anchor":[["urn:uuid:00000000-0000-4000-8000-000000000001",0],{"offset":5,"element_id":"00000000000040008000000000000002"}]}])",
       R"({"notes":[{"id":"$a",)" + std::string(anchor) + R"(,"text":""}]})"},
      {"undeclared keys of anchors and points are dropped",
       note(R"("anchor":{"from":{"element_id":"$1","offset":0,"z":1},"to":["$2",5],"side":2})"),
       notes_out(R"(,"text":"")")},
      {"note as array", R"([["$9"]])", "invalid type: sequence, expected struct TovikNote"},
      {"anchor null", note(R"("anchor":null)"), "invalid type: null, expected struct NoteAnchor"},
      {"anchor of one point", note(R"("anchor":[["$1",0]])"),
       "invalid length 1, expected struct NoteAnchor with 2 elements"},
      {"anchor of three points", note(R"("anchor":[["$1",0],["$1",0],["$1",0]])"),
       "invalid length 3, expected fewer elements in array"},
      {"point of one value", note(R"("anchor":[["$1"],["$1",0]])"),
       "invalid length 1, expected struct NotePoint with 2 elements"},
      {"negative offset", note(R"("anchor":[["$1",-1],["$1",0]])"),
       "invalid value: integer `-1`, expected usize"},
      {"offset with a fraction", note(R"("anchor":[["$1",1.0],["$1",0]])"),
       "invalid type: floating point `1.0`, expected usize"},
      {"id not a string", R"([{"id":5}])",
       "invalid type: integer `5`, expected a formatted UUID string"},
      {"text null", note(std::string(anchor) + R"(,"text":null)"),
       "invalid type: null, expected a string"},
      {"resolved null", note(std::string(anchor) + R"(,"resolved":null)"),
       "invalid type: null, expected a boolean"},
      {"id missing before anchor", "[{}]", "missing field `id`"},
      {"anchor missing", note(R"("text":"")"), "missing field `anchor`"},
      {"from checked before to", note(R"("anchor":{})"), "missing field `from`"},
      {"element_id checked before offset", note(R"("anchor":{"from":{},"to":{}})"),
       "missing field `element_id`"},
  };
  return cases;
}

TEST(NotesJson, ValueReaderReadsAndWritesBack) {
  planning_cases::check_round_trips(shared_cases(), note_from_value, write_notes_json);
}

// The branch follows the actual result, yet a wrong outcome cannot slip by: JSON is then compared
// with a message, or a message with JSON.
TEST(NotesJson, TextReaderAgreesAndPlacesItsMessages) {
  for (const RoundTrip& c : shared_cases()) {
    SCOPED_TRACE(c.id);
    const std::string text = with_ids(c.input);
    JsonTextReader reader(text);
    auto notes = note_from_json(reader);
    const std::string expected = with_ids(c.expected);
    if (notes) {
      EXPECT_EQ(write_notes(*notes), expected);
      EXPECT_TRUE(reader.at_end());
    } else {
      // The 9 is the length of " at line ". Only the message and the start of its position are
      // compared, because the shared rows carry no line or column.
      EXPECT_EQ(notes.error().substr(0, expected.size() + 9), expected + " at line ");
    }
  }
}

// Text-only behaviour: keys in written order, repeated keys, the nesting
// budget, skipped values and the reader's place afterwards.
TEST(NotesJson, TextReaderFollowsTheText) {
  // Ten brackets against the limit of 10 given to the reader below. Inside the anchor they are
  // skipped and cost nothing. As a kept value they count on top of the list and the note, so the
  // eighth bracket is the tenth level and is refused; it stands at column 214. A repeated key is
  // placed at the colon after its second occurrence, as in columns 51 and 77.
  const std::string deep = std::string(10, '[') + std::string(10, ']');
  const std::vector<RoundTrip> cases = {
      {"a declared key twice", R"([{"id":"$9","id":"$9"}])",
       "duplicate field `id` at line 1 column 51"},
      {"a point key twice", note(R"("anchor":[{"offset":1,"offset":1},["$1",0]])"),
       "duplicate field `offset` at line 1 column 77"},
      {"an undeclared key twice keeps the last value",
       note(std::string(anchor) + R"(,"k":1,"k":2)"), notes_out(R"(,"text":"","k":2)")},
      {"first fault in written order", R"([{"text":5,"id":"bad"}])",
       "invalid type: integer `5`, expected a string at line 1 column 10"},
      {"skipped values take no levels",
       note(R"("anchor":{"from":["$1",0],"to":["$2",5],"deep":)" + deep + "}"),
       notes_out(R"(,"text":"")")},
      {"kept values do", note(std::string(anchor) + R"(,"deep":)" + deep),
       "recursion limit exceeded at line 1 column 214"},
      {"lines and columns", "[\n  {\"id\": \"$9\",\n   \"text\": 5}]",
       "invalid type: integer `5`, expected a string at line 3 column 12"},
      {"end of text", "[", "EOF while parsing a list at line 1 column 1"},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.id);
    const std::string text = with_ids(c.input);
    JsonTextReader reader(text, 10);
    auto notes = note_from_json(reader);
    EXPECT_EQ(notes ? write_notes(*notes) : notes.error(), with_ids(c.expected));
  }
}

TEST(NotesJson, TextReaderChecksOnlyWhatItReads) {
  // Invalid UTF-8 inside a skipped value passes; inside a kept value it fails.
  const std::string bad = "\"\xff\"";
  // The bad text is joined on after with_ids has run. It sits under an undeclared anchor key,
  // which is dropped and therefore not decoded.
  const std::string in_anchor =
      with_ids(R"([{"id":"$9","anchor":{"from":["$1",0],"to":["$2",5],"x":)") + bad + "}}]";
  JsonTextReader first(in_anchor);
  EXPECT_TRUE(note_from_json(first));
  // The same bytes under an undeclared key of the note itself, whose value is kept and so has to
  // be decoded.
  const std::string in_note =
      with_ids(R"([{"id":"$9",)" + std::string(anchor) + R"(,"x":)") + bad + "}]";
  JsonTextReader second(in_note);
  auto refused = note_from_json(second);
  ASSERT_FALSE(refused);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test that leaves the column open.
  EXPECT_EQ(refused.error().rfind("invalid unicode code point at line 1 column ", 0), 0u)
      << refused.error();

  // The reader stops just past the list.
  const std::string followed = R"([] , 7)";
  JsonTextReader third(followed);
  ASSERT_TRUE(note_from_json(third));
  // A space stands between the list and the comma, so white space has been passed over by the time
  // the next character is seen.
  EXPECT_EQ(third.peek(), ',');
}

}  // namespace
}  // namespace brevane::format
