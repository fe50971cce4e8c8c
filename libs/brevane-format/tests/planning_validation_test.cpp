/*
 * Checks the rules applied to planning records once they have been read: board, notes, characters,
 * breakdown and outline. A case's JSON text goes through read(), which replaces the "$n" ids and
 * builds the record; the matching validator then judges it, and outcome() turns the verdict into a
 * string to compare. Notes, breakdown and outline are judged against the small screenplay from
 * script(), so the ids and offsets in their cases must agree with it. Several inputs break two
 * rules at once, and the expected message fixes which one is reported first.
 */
#include "brevane/format/planning_validation.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "brevane/format/beat_board_json.hpp"
#include "brevane/format/breakdown_json.hpp"
#include "brevane/format/characters_json.hpp"
#include "brevane/format/notes_json.hpp"
#include "brevane/format/outline_json.hpp"
#include "planning_cases.hpp"

namespace brevane::format {
namespace {

using planning_cases::id;
using planning_cases::json;
using Elements = std::vector<core::ScreenplayElement>;

// The digit is expanded by id(), so an element made with '3' is the one that case texts call $3.
// Fields not set here keep their defaults; script() adds the cue extension and the omitted scene
// afterwards.
core::ScreenplayElement element(char id_digit, core::ElementType type, std::string text) {
  core::ScreenplayElement e;
  e.id = id(id_digit);
  e.type = type;
  e.text = std::move(text);
  return e;
}

// $1 heading; $2 the cue JANE (V.O.), 11 code points; $3 "café ☕", 6 code
// points; $5 a heading holding an omitted scene that keeps the action $6.
Elements script() {
  // The order matters to the tests. Breakdown cases reach elements by index (0 is $1, 1 is $2, 2
  // is $3, 3 is $5), and a note case relies on $1 standing before $3. An element added in the
  // middle would shift those indexes.
  Elements elements;
  elements.push_back(element('1', core::ElementType::scene_heading, "INT. ROOM - DAY"));
  elements.push_back(element('2', core::ElementType::character, "JANE"));
  // The extension is stored bare. The display text adds a space and parentheses, so 4 + 1 + 6
  // gives the 11 code points that bound offsets into this cue.
  elements.back().character_extensions = {"V.O."};
  // In UTF-8 this text takes nine bytes: three for "caf", two for the accented letter, one for the
  // space and three for the cup. A limit taken from the byte length would accept offset 7, which
  // the note and breakdown cases expect to be refused.
  elements.push_back(element('3', core::ElementType::action, "caf\u00e9 \u2615"));
  elements.push_back(element('5', core::ElementType::scene_heading, "EXT. YARD - DAY"));
  elements.back().omitted_scene = core::OmittedScene{};
  // This element exists only inside the omitted scene, not in the outer list. Notes and outline
  // items that point at $6 are therefore refused, while the breakdown check does look at the tags
  // it carries.
  elements.back().omitted_scene->elements.push_back(
      element('6', core::ElementType::action, "kept"));
  return elements;
}

// An empty string stands for a pass, so a single string comparison covers both success and the
// exact message.
std::string outcome(const core::Result<void, DocumentError>& checked) {
  return checked ? std::string() : message(checked.error());
}

// Reads `text` with a field rule, failing the test when it does not read.
template <class Rule>
auto read(const Rule& rule, const std::string& text) {
  auto record = rule(json(text));
  // EXPECT is used because GoogleTest's fatal ASSERT macros only work in functions that return
  // void. After a failed read a default-constructed record is returned, so a validator message
  // that follows says nothing about the case itself.
  EXPECT_TRUE(record) << text << ": " << (record ? "" : record.error());
  return record ? std::move(record).value() : decltype(std::move(record).value()){};
}

// The messages are compared in full, so rewording one in a validator means changing it here too.
// The id is only a label, which SCOPED_TRACE adds to a failure.
struct Case {
  const char* id;
  std::string input;
  std::string expected;  // "" when the record passes
};

// Members without braces, so that board() can splice them into both beats and the group. The
// negative x belongs to a valid board: positions need only be finite, while sizes must be above
// zero.
constexpr const char* rect = R"("x":-5000,"y":0,"width":10,"height":10)";

// Builds beats $1 and $2, group $3 and connection $4 from $1 to $2. The text for the first beat
// must start with a comma, as it follows the rectangle. A key repeated there overrides the earlier
// value, so ,"width":0 replaces the width of 10. The rest goes inside the connections array after
// $4, again with its own comma.
std::string board(const std::string& beat_one_extra, const std::string& rest = "") {
  return R"({"beats":[{"id":"$1",)" + std::string(rect) + beat_one_extra + R"(},{"id":"$2",)" +
         rect + R"(}],"groups":[{"id":"$3",)" + rect +
         R"(}],"connections":[{"id":"$4","from":"$1","to":"$2"})" + rest + "]}";
}

// Beats, groups and connections share one pool of ids. It is checked across the board before the
// first beat's size: a height of -1 still gives the id message when a later connection reuses $1.
// Texts are checked before connections, as the NUL body beside a self-joining connection shows.
TEST(PlanningValidation, BeatBoardRulesInOrder) {
  const std::string bad_ids = "invalid Beat Board: beat, group, and connection IDs must be unique";
  const std::string bad_rect = "invalid Beat Board: positions must be finite and sizes positive";
  const std::string bad_color = "invalid Beat Board: colours must be a palette name or #rrggbb";
  const std::string bad_link =
      "invalid Beat Board: connections must join two different beats on the board";
  const std::string nul = "screenplay element text contains a NUL character";
  // In the group case both positions are looked up in a fresh board(""). This works because $3,
  // the later spot, is replaced first and leaves the position of $1 unshifted. The beat's id then
  // ends in "a" and the group's in "A", which are equal once parsed as UUIDs. The stored-picture
  // case inserts at index 1, just after the opening brace.
  const std::vector<Case> cases = {
      {"valid board, twin connections", board("", R"(,{"id":"$5","from":"$1","to":"$2"})"), ""},
      {"empty board", "{}", ""},
      {"picture among the board's own",
       board(R"(,"image_id":"$9")")
           .insert(
               1,
               R"("images":[{"id":"$9","media_type":"image/png","data":"AA==","pixel_width":1,"pixel_height":1}],)"),
       ""},
      {"picture not stored on the board", board(R"(,"image_id":"$9")"),
       "invalid image: a beat shows an image that is not stored"},
      {"group shares a beat's id in other letters",
       board("")
           .replace(board("").find("$3"), 2, "00000000-0000-4000-8000-00000000000A")
           .replace(board("").find("$1"), 2, "$a"),
       bad_ids},
      {"connection shares the group's id", board("", R"(,{"id":"$3","from":"$1","to":"$2"})"),
       bad_ids},
      {"width 0", board(R"(,"width":0)"), bad_rect},
      {"repeated id wins over a bad size",
       board(R"(,"height":-1)", R"(,{"id":"$1","from":"$1","to":"$2"})"), bad_ids},
      {"empty colour", board(R"(,"color":"")"), bad_color},
      {"palette names are lower case", board(R"(,"color":"Red")"), bad_color},
      {"mixed-case hex passes", board(R"(,"color":"#AbCdEf")"), ""},
      {"NUL in a tag", board(R"(,"tags":["a\u0000"])"), nul},
      {"NUL before a bad connection",
       board(R"(,"body":"\u0000")", R"(,{"id":"$5","from":"$1","to":"$1"})"), nul},
      {"connection to itself", board("", R"(,{"id":"$5","from":"$2","to":"$2"})"), bad_link},
      {"connection to a group", board("", R"(,{"id":"$5","from":"$1","to":"$3"})"), bad_link},
      {"connection with no beats", R"({"connections":[{"id":"$5","from":"$1","to":"$2"}]})",
       bad_link},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(outcome(validate_beat_board(read(beat_board_from_value, c.input))), c.expected);
  }

  // JSON has no literal for NaN or infinity, so these values are set on a board that was read
  // normally. Ordered comparisons with NaN are false, so a check such as "refuse when too small"
  // would let it through.
  core::BeatBoard nan_board = read(beat_board_from_value, board(""));
  nan_board.groups[0].rect.x = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(outcome(validate_beat_board(nan_board)), bad_rect);
  // Back to a finite number, so that the next check can fail only on the infinite height. That
  // height is above zero and would satisfy a plain greater-than-zero test.
  nan_board.groups[0].rect.x = 0;
  nan_board.beats[1].rect.height = std::numeric_limits<double>::infinity();
  EXPECT_EQ(outcome(validate_beat_board(nan_board)), bad_rect);
}

// The id is put in quotes here, but from and to are inserted as they stand, so callers pass whole
// JSON arrays such as ["$3",3]: an element id and an offset in code points. The extra text needs
// its own leading comma.
std::string note(const std::string& id, const std::string& from, const std::string& to,
                 const std::string& extra = "") {
  return R"({"id":")" + id + R"(","anchor":[)" + from + "," + to + "]" + extra + "}";
}

// An offset may equal the text's length but not pass it: 11 is accepted in $2 and 12 refused, and
// 7 is refused in $3 even for an empty range. Direction follows element order first, so $3 to $1
// runs backwards whatever the offsets. Since $7 is not in the script, the NUL and colour cases
// have a bad anchor as well, which shows that anchors are judged after both.
TEST(PlanningValidation, NotesRulesInOrder) {
  const std::string bad_anchor =
      "invalid TovikNote: anchors must point forwards into existing elements' text";
  const std::vector<Case> cases = {
      {"no notes", "[]", ""},
      {"equal points cover nothing and pass", "[" + note("$9", R"(["$3",3])", R"(["$3",3])") + "]",
       ""},
      {"cue offset up to its display text", "[" + note("$9", R"(["$2",0])", R"(["$2",11])") + "]",
       ""},
      {"cue offset past its display text", "[" + note("$9", R"(["$2",0])", R"(["$2",12])") + "]",
       bad_anchor},
      {"an emoji is one code point", "[" + note("$9", R"(["$1",4])", R"(["$3",6])") + "]", ""},
      {"past the emoji", "[" + note("$9", R"(["$3",7])", R"(["$3",7])") + "]", bad_anchor},
      {"backwards in one element", "[" + note("$9", R"(["$3",4])", R"(["$3",2])") + "]",
       bad_anchor},
      {"backwards across elements", "[" + note("$9", R"(["$3",0])", R"(["$1",2])") + "]",
       bad_anchor},
      {"element only in an omitted scene", "[" + note("$9", R"(["$6",0])", R"(["$6",1])") + "]",
       bad_anchor},
      {"repeated id before anything else",
       "[" + note("$9", R"(["$1",0])", R"(["$1",0])") + "," +
           note("$9", R"(["$7",0])", R"(["$7",0])", R"(,"text":"\u0000")") + "]",
       "invalid TovikNote: note IDs must be unique"},
      {"NUL before colour",
       "[" + note("$9", R"(["$7",0])", R"(["$7",0])", R"(,"text":"\u0000","color":"x")") + "]",
       "screenplay element text contains a NUL character"},
      {"colour before anchor",
       "[" + note("$9", R"(["$7",0])", R"(["$7",0])", R"(,"color":"#12345")") + "]",
       "invalid TovikNote: colours must be a palette name or #rrggbb"},
  };
  // Notes refer to the screenplay without changing it, so one const script serves the whole table.
  // The breakdown test has to build a new one for each case.
  const Elements elements = script();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(outcome(validate_notes(read(note_from_value, c.input), elements)), c.expected);
  }
}

// Names are compared without regard to letter case, outer or repeated white space, or a cue
// extension, so "BOB (V.O.)" clashes with "BOB". The same form decides whether there is a name at
// all, which leaves "(V.O.)" on its own unnamed.
TEST(PlanningValidation, CharacterRulesCompareNormalisedNames) {
  const std::string same = "invalid character: two characters cannot have the same name";
  const std::string unnamed = "invalid character: characters need a name";
  const std::vector<Case> cases = {
      {"distinct names", R"([{"id":"$1","name":"Jane Doe"},{"id":"$2","name":"John"}])", ""},
      {"letter case", R"([{"id":"$1","name":"Jane Doe"},{"id":"$2","name":"JANE DOE"}])", same},
      {"white space", R"([{"id":"$1","name":"JANE DOE"},{"id":"$2","name":" JANE  DOE\t"}])", same},
      {"an extension", R"j([{"id":"$1","name":"BOB"},{"id":"$2","name":"BOB (V.O.)"}])j", same},
      {"only spaces", R"([{"id":"$1","name":"   "}])", unnamed},
      {"only an extension", R"j([{"id":"$1","name":"(V.O.)"}])j", unnamed},
      {"repeated id first", R"([{"id":"$1","name":"A"},{"id":"$1","name":""}])",
       "invalid character: character IDs must be unique"},
      {"NUL in notes", R"([{"id":"$1","name":"A","notes":"\u0000","color":"bad"}])",
       "screenplay element text contains a NUL character"},
      {"colour", R"([{"id":"$1","name":"A","color":"grey"}])",
       "invalid character: colours must be a palette name or #rrggbb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(outcome(validate_characters(read(characters_from_value, c.input))), c.expected);
  }
}

// Categories listed in a breakdown replace the built-in set instead of adding to it: the same
// "props" item passes when none are listed and is refused when only "cast" is.
TEST(PlanningValidation, BreakdownRulesInOrder) {
  const std::string bad_id =
      "invalid breakdown: category IDs must be unique standard keys or UUIDs";
  const std::string bad_category =
      "invalid breakdown: categories need a one-line name and a #rrggbb colour";
  const std::string cover = "invalid breakdown: tags must cover characters of the element's text";
  const std::string gun = R"({"id":"$8","category":"props","name":"Gun"})";
  // The edit works on the elements, not on the breakdown, because tags and scene items are stored
  // on the screenplay's elements while the items they name are listed in the breakdown.
  struct TagCase {
    const char* id;
    std::string breakdown;
    std::function<void(Elements&)> tag;
    std::string expected;
  };
  const auto no_tags = [](Elements&) {};
  // Returns an edit that runs later on the case's own script. The arguments are captured by value,
  // since references to them would dangle once this call returns. For example, tag(2, 5, 6) covers
  // the cup in $3, and tag(1, 5, 11) covers "(V.O.)" in the cue's display text.
  const auto tag = [](std::size_t at, std::uint64_t from, std::uint64_t to, char item = '8') {
    return [=](Elements& e) { e[at].tags.push_back({id(item), from, to}); };
  };
  const std::vector<TagCase> cases = {
      {"built-in categories in force", R"({"items":[)" + gun + "]}", tag(2, 5, 6), ""},
      {"a capital in a built-in key",
       R"({"categories":[{"id":"Props","name":"P","color":"#000000"}]})", no_tags, bad_id},
      {"a key given twice",
       R"({"categories":[{"id":"props","name":"P","color":"#000000"},{"id":"props","name":"Q","color":"#000000"}]})",
       no_tags, bad_id},
      {"UUID ids in capitals and hex colours in capitals pass",
       R"({"categories":[{"id":"00000000-0000-4000-8000-00000000000A","name":"P","color":"#ABCDEF"}]})",
       no_tags, ""},
      {"name with a trailing blank",
       R"({"categories":[{"id":"props","name":"Props ","color":"#000000"}]})", no_tags,
       bad_category},
      {"colour of eight characters",
       R"({"categories":[{"id":"props","name":"Props","color":"#0000000"}]})", no_tags,
       bad_category},
      {"item outside the document's own categories",
       R"({"categories":[{"id":"cast","name":"Cast","color":"#000000"}],"items":[)" + gun + "]}",
       no_tags, "invalid breakdown: every item belongs to one of the categories"},
      {"repeated item id", R"({"items":[)" + gun + "," + gun + "]}", no_tags,
       "invalid breakdown: item IDs must be unique"},
      {"item name empty", R"({"items":[{"id":"$8","category":"props","name":""}]})", no_tags,
       "invalid breakdown: items need a one-line name"},
      {"NUL in item notes",
       R"({"items":[{"id":"$8","category":"props","name":"G","notes":"\u0000"}]})", no_tags,
       "screenplay element text contains a NUL character"},
      {"ignored word with a line feed", R"({"ignored_suggestions":["a\nb"]})", no_tags,
       "invalid breakdown: ignored suggestions are one-line words"},
      {"empty tag", R"({"items":[)" + gun + "]}", tag(2, 3, 3), cover},
      {"tag one past the text", R"({"items":[)" + gun + "]}", tag(2, 0, 7), cover},
      {"tag over a cue's extension", R"({"items":[)" + gun + "]}", tag(1, 5, 11), ""},
      {"unknown item before its range", "{}", tag(2, 3, 3),
       "invalid breakdown: a tag names an unknown item"},
      {"tag kept in an omitted scene", "{}",
       [](Elements& e) {
         // The range 0 to 1 is valid in "kept", so the only fault is that the empty breakdown has
         // no item $8.
         e[3].omitted_scene->elements[0].tags.push_back({id('8'), 0, 1});
       },
       "invalid breakdown: a tag names an unknown item"},
      {"top-level elements before omitted ones", R"({"items":[)" + gun + "]}",
       [](Elements& e) {
         // Two faults are planted: $9 is unknown here, and the action at index 2 is given a scene
         // item. The expected message belongs to the second, so the outer element's fault is
         // reported ahead of the one inside the omitted scene.
         e[3].omitted_scene->elements[0].tags.push_back({id('9'), 0, 1});
         e[2].scene_items.push_back(id('8'));
       },
       "invalid breakdown: only scene headings list scene items"},
      {"scene items on a heading", R"({"items":[)" + gun + "]}",
       [](Elements& e) { e[0].scene_items.push_back(id('8')); }, ""},
      {"scene item listed twice", R"({"items":[)" + gun + "]}",
       [](Elements& e) {
         // Both entries name the known item $8, which leaves the repetition as the only thing to
         // refuse.
         e[0].scene_items = {id('8'), id('8')};
       },
       "invalid breakdown: scene items name known items, each once"},
  };
  for (const TagCase& c : cases) {
    SCOPED_TRACE(c.id);
    // Built anew because the edit changes it; a shared script would carry the tags of earlier
    // cases into later ones.
    Elements elements = script();
    c.tag(elements);
    EXPECT_EQ(outcome(validate_breakdown(read(breakdown_from_value, c.breakdown), elements)),
              c.expected);
  }
}

// Added keys follow the defaults and override them when repeated, so ,"level":0 turns the item's
// level from 1 to 0.
std::string outline_item(const std::string& keys) {
  return R"([{"id":"$9","level":1,"element_id":"$1")" + keys + "}]";
}

// Item rules come before layer rules: level 0 together with nine empty layer names gives the level
// message. The range 1 to 8 does not depend on how many layers exist, and an end element may stand
// before the start as long as both are in the script's outer list.
TEST(PlanningValidation, OutlineRulesInOrder) {
  const std::string goal =
      "invalid outline: page goals run forwards from page 1 by at least an eighth of a page";
  struct OutlineCase {
    const char* id;
    std::string items;
    std::vector<std::string> layers;
    std::string expected;
  };
  // The first row can use a position found in outline_item("") because the longer text begins the
  // same way; 17 is the length of "element_id":"$1" with its quotes. In the goal rows 1.125 is
  // exact in binary, so 1.125 - 1 is exactly an eighth and passes, while 1.1 falls short. Eight
  // layers all named "Act" pass, so layer names may repeat.
  const std::vector<OutlineCase> cases = {
      {"valid item, empty title, end before start, level beyond the layers",
       outline_item(R"(,"level":5,"end_element_id":"$1","title":"")")
           .replace(outline_item("").find(R"("element_id":"$1")"), 17, R"("element_id":"$3")"),
       {},
       ""},
      {"level 0", outline_item(R"(,"level":0)"), {}, "invalid outline: levels must be 1 to 8"},
      {"level 9", outline_item(R"(,"level":9)"), {}, "invalid outline: levels must be 1 to 8"},
      {"repeated id first",
       R"([{"id":"$9","level":1,"element_id":"$1"},{"id":"$9","level":0,"element_id":"$1"}])",
       {},
       "invalid outline: item IDs must be unique"},
      {"tab in the title",
       outline_item(R"(,"title":"a\tb")"),
       {},
       "invalid outline: titles must be one line"},
      {"C1 control in the title",
       outline_item(R"(,"title":"a\u0085")"),
       {},
       "invalid outline: titles must be one line"},
      {"NUL in the summary",
       outline_item(R"(,"summary":"\u0000","color":"x")"),
       {},
       "screenplay element text contains a NUL character"},
      {"colour",
       outline_item(R"(,"color":"")"),
       {},
       "invalid outline: colours must be a palette name or #rrggbb"},
      {"start in an omitted scene",
       R"([{"id":"$9","level":1,"element_id":"$6"}])",
       {},
       "invalid outline: items must start at an element of the script"},
      {"unknown end",
       outline_item(R"(,"end_element_id":"$7")"),
       {},
       "invalid outline: items must end at an element of the script"},
      {"goal of an eighth", outline_item(R"(,"goal":[1,1.125])"), {}, ""},
      {"goal under an eighth", outline_item(R"(,"goal":[1,1.1])"), {}, goal},
      {"goal before page 1", outline_item(R"(,"goal":[0.5,2])"), {}, goal},
      {"goal ending at 10001", outline_item(R"(,"goal":[10000,10001])"), {}, ""},
      {"goal past 10001", outline_item(R"(,"goal":[10000,10001.125])"), {}, goal},
      {"eight layers", "[]", std::vector<std::string>(8, "Act"), ""},
      {"nine layers, none used", "[]", std::vector<std::string>(9, "Act"),
       "invalid outline: at most 8 layers"},
      {"item rules before layers", outline_item(R"(,"level":0)"), std::vector<std::string>(9, ""),
       "invalid outline: levels must be 1 to 8"},
      {"layer with a trailing blank",
       "[]",
       {"Acts", "Beats "},
       "invalid outline: layer names are one line of 1 to 40 characters"},
      {"layer of 41 characters",
       "[]",
       {std::string(41, 'x')},
       "invalid outline: layer names are one line of 1 to 40 characters"},
  };
  const Elements elements = script();
  for (const OutlineCase& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(outcome(validate_outline(read(outline_from_value, c.items), c.layers, elements)),
              c.expected);
  }

  // A normally read item is changed in memory, since JSON has no literal for infinity or NaN. The
  // pointer and count pass it as a list of one, so it has to outlive both calls.
  core::OutlineItem item = read(outline_from_value, outline_item(""))[0];
  // An infinite end is far more than an eighth past the start, so the minimum length alone would
  // not refuse it.
  item.goal = core::PageGoal{1, std::numeric_limits<double>::infinity()};
  EXPECT_EQ(outcome(validate_outline({&item, 1}, {}, elements)), goal);
  // With NaN as the start, tests such as "starts before page 1" or "shorter than an eighth" are
  // both false, yet the goal must still be refused.
  item.goal = core::PageGoal{std::numeric_limits<double>::quiet_NaN(), 3};
  EXPECT_EQ(outcome(validate_outline({&item, 1}, {}, elements)), goal);
}

}  // namespace
}  // namespace brevane::format
