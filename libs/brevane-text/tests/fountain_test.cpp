/*
 * Checks the Fountain export by comparing whole output strings, so a stray empty line fails a case
 * just as a wrong marker does. Each test hands a table of cases to a shared runner, which builds a
 * fresh document per case, exports it and compares the result. The tables cover element markers,
 * emphasis, notes and sections, scene numbers and the title page.
 */
#include "brevane/text/fountain.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "text_documents.hpp"

namespace brevane::text {
namespace {

using core::ElementType;
using core::Project;
using core::TextStyleKind;
using testing::add;
using testing::add_note;
using testing::add_section;
using testing::style;

// One row of a table: the builder receives an empty project and fills in only what the case is
// about.
struct Case {
  const char* name;
  std::function<void(Project&)> build;
  std::string expected;
};

std::string exported(const Case& c) {
  // A new document for each case keeps settings, notes and elements from leaking into the next
  // one.
  core::BrevaneDocument document;
  c.build(document.project);
  return export_fountain(document);
}

void run(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // Adds the case's name to a failure message, since the comparison line is the same for all.
    // EXPECT_EQ lets the remaining cases run after a failure.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(exported(c), c.expected);
  }
}

TEST(FountainExport, MarksEachElementSoAReaderTakesItForItsKind) {
  run({
      {"empty script", [](Project&) {}, "\n"},
      {"blank elements only",
       [](Project& p) {
         // White space alone and no text at all are both skipped, which leaves no lines and so the
         // single line feed of an empty script.
         add(p, ElementType::action, "  ");
         add(p, ElementType::scene_heading, "");
       },
       "\n"},
      {"heading without prefix gets one full stop",
       [](Project& p) { add(p, ElementType::scene_heading, "kitchen"); }, ".kitchen\n"},
      {"typed full stops become one",
       [](Project& p) { add(p, ElementType::scene_heading, "...kitchen  at   night"); },
       ".kitchen at night\n"},
      {"lower-case prefix kept as typed",
       [](Project& p) { add(p, ElementType::scene_heading, "int. house"); }, "int. house\n"},
      {"INT alone is forced", [](Project& p) { add(p, ElementType::scene_heading, "INT"); },
       ".INT\n"},
      {"own scene number",
       [](Project& p) { add(p, ElementType::scene_heading, "INT. HOUSE").scene_number = "12A"; },
       "INT. HOUSE #12A#\n"},
      {"automatic scene numbers",
       [](Project& p) {
         // Switches numbering on for a heading without a number of its own; the number appears
         // between hash signs.
         p.settings.auto_scene_numbers = true;
         add(p, ElementType::scene_heading, "EXT. ROAD");
       },
       "EXT. ROAD #1#\n"},
      {"synopsis under the heading",
       [](Project& p) {
         // The synopsis is collapsed to "They run." and stands as a paragraph of its own below the
         // heading.
         add(p, ElementType::scene_heading, "EXT. ROAD").synopsis = " They  run.\n";
       },
       "EXT. ROAD\n\n= They run.\n"},
      {"action that reads as a heading is forced",
       [](Project& p) { add(p, ElementType::action, "INT. HOUSE"); }, "!INT. HOUSE\n"},
      {"action starting with a marker is forced",
       [](Project& p) {
         // The second line shows that the marker is looked for behind leading spaces, while the
         // spaces stay in the output. The third would otherwise be read as a transition.
         add(p, ElementType::action, "> not centred");
         add(p, ElementType::action, "  ~not a lyric");
         add(p, ElementType::action, "CUT TO:");
       },
       "!> not centred\n\n!  ~not a lyric\n\n!CUT TO:\n"},
      {"capital line forced only when text follows it",
       [](Project& p) {
         // A capitalised line with text right below it looks like a cue. The single "BANG" is the
         // last line of its element and stays plain; of the two joined by a line feed, only the
         // first is forced.
         add(p, ElementType::action, "BANG");
         add(p, ElementType::action, "BANG\nBANG");
       },
       "BANG\n\n!BANG\nBANG\n"},
      {"action escapes emphasis characters, headings do not",
       [](Project& p) {
         // Headings pass through white space collapsing only, while action goes through the styled
         // text, which escapes.
         add(p, ElementType::scene_heading, "INT. *_LAB_*");
         add(p, ElementType::action, "2*3 is_6 \\o/");
       },
       "INT. *_LAB_*\n\n2\\*3 is\\_6 \\\\o/\n"},
      {"lower-case cue is forced",
       [](Project& p) {
         add(p, ElementType::character, "bob");
         add(p, ElementType::dialogue, "Hi.");
       },
       "@bob\nHi.\n"},
      {"cue with lower-case extension is forced",
       [](Project& p) {
         // The name alone would pass as a cue; the small letters of the extension make the forcing
         // mark necessary.
         add(p, ElementType::character, "BOB").character_extensions = {"v.o."};
         add(p, ElementType::dialogue, "Hi.");
       },
       "@BOB (v.o.)\nHi.\n"},
      {"cue without a name is forced",
       [](Project& p) { add(p, ElementType::character, " ").character_extensions = {"O.S."}; },
       "@(O.S.)\n"},
      {"a speech stays together",
       [](Project& p) {
         // No empty line may fall between a cue and the parts of its speech; one appears only
         // before the next cue. Only the missing bracket of "(softly" is added, and a lyric of two
         // lines gets one "~" at its start.
         add(p, ElementType::character, "MARA").character_extensions = {"V.O."};
         add(p, ElementType::parenthetical, "beat");
         add(p, ElementType::dialogue, "Go.");
         add(p, ElementType::parenthetical, "(softly");
         add(p, ElementType::lyrics, "La la\nla");
         add(p, ElementType::character, "BOB");
         add(p, ElementType::dialogue, "No.");
       },
       "MARA (V.O.)\n(beat)\nGo.\n(softly)\n~La la\nla\n\nBOB\nNo.\n"},
      {"dialogue without a cue is action",
       [](Project& p) {
         // Without an open cue, dialogue and lyrics become separate action paragraphs, and the
         // lyric has no "~".
         add(p, ElementType::action, "Rain.");
         add(p, ElementType::dialogue, "Hello?");
         add(p, ElementType::lyrics, "La");
       },
       "Rain.\n\nHello?\n\nLa\n"},
      {"second speech of a dual pair is marked",
       [](Project& p) {
         // Only the second cue carries the caret; the first cue and both lines of dialogue stay
         // unmarked.
         add(p, ElementType::character, "ANN");
         add(p, ElementType::dialogue, "Yes.");
         add(p, ElementType::character, "BEN").dual_dialogue = true;
         add(p, ElementType::dialogue, "No.");
       },
       "ANN\nYes.\n\nBEN ^\nNo.\n"},
      {"transitions",
       [](Project& p) {
         // The double space is collapsed before the test, so the first line passes unforced. The
         // other two fail it, one for its ending and one for its small letters.
         add(p, ElementType::transition, "CUT  TO:");
         add(p, ElementType::transition, "FADE OUT.");
         add(p, ElementType::transition, "dissolve to:");
       },
       "CUT TO:\n\n> FADE OUT.\n\n> dissolve to:\n"},
      {"centred kinds and page breaks",
       [](Project& p) {
         // The first act opens the script and gets no page break, while the second gets one
         // without setting the flag. The action that sets the flag shows the other way to a break.
         add(p, ElementType::new_act, "ACT ONE");
         add(p, ElementType::action, "Dawn.");
         add(p, ElementType::action, "Later.").starts_new_page = true;
         add(p, ElementType::new_act, "ACT TWO");
         add(p, ElementType::end_of_script, "THE END");
       },
       "> ACT ONE <\n\nDawn.\n\n===\n\nLater.\n\n===\n\n> ACT TWO <\n\n> THE END <\n"},
      {"shot is action", [](Project& p) { add(p, ElementType::shot, "ANGLE ON BOB"); },
       "ANGLE ON BOB\n"},
  });
}

TEST(FountainExport, WritesEmphasisAroundTrimmedRuns) {
  run({
      {"bold and underline",
       [](Project& p) {
         // Positions count code points and exclude the end, so 2 to 3 covers "x" alone. The
         // underscore stands outside the asterisks on both sides.
         auto& e = add(p, ElementType::action, "a x b");
         e.styles = {style(TextStyleKind::bold, 2, 3), style(TextStyleKind::underline, 2, 3)};
       },
       "a _**x**_ b\n"},
      {"spaces stay outside the markers",
       [](Project& p) {
         // The range 1 to 6 covers " big " with both spaces, which end up outside the asterisks.
         add(p, ElementType::action, "a big b").styles = {style(TextStyleKind::italic, 1, 6)};
       },
       "a *big* b\n"},
      {"bold italic, and escapes inside",
       [](Project& p) {
         // The typed asterisk is escaped inside the run, so it cannot close the markers early.
         auto& e = add(p, ElementType::action, "x*y");
         e.styles = {style(TextStyleKind::bold, 0, 3), style(TextStyleKind::italic, 0, 3)};
       },
       "***x\\*y***\n"},
      {"a run of spaces gets no markers",
       [](Project& p) {
         // The range covers only the three spaces, so the bold has nothing to enclose and is
         // dropped.
         add(p, ElementType::action, "a   b").styles = {style(TextStyleKind::bold, 1, 4)};
       },
       "a   b\n"},
      {"colour and strikethrough do not cut a run",
       [](Project& p) {
         // The accented letter takes two bytes, so positions read as bytes would cut the word in
         // the wrong place. The strikethrough on that letter must not split the bold run into
         // three.
         auto& e = add(p, ElementType::dialogue, "héllo");
         e.styles = {style(TextStyleKind::bold, 0, 5), style(TextStyleKind::strikethrough, 1, 2)};
       },
       "**héllo**\n"},
  });
}

TEST(FountainExport, PlacesNotesAndOutlineSections) {
  run({
      {"notes of a cue come after its speech",
       [](Project& p) {
         // The cue's note waits for the end of the speech and becomes its own paragraph before
         // "Rain.", while the dialogue's note stays on its line. The note of two spaces leaves no
         // trace.
         add(p, ElementType::character, "BOB");
         add(p, ElementType::dialogue, "Hi.");
         add(p, ElementType::action, "Rain.");
         add_note(p, "cue  note", 1);
         add_note(p, "on the line", 2);
         add_note(p, "  ", 3);
       },
       "BOB\nHi. [[on the line]]\n\n[[cue note]]\n\nRain.\n"},
      {"a note cannot close early or swallow its brackets",
       [](Project& p) {
         // Spaces go between equal brackets in a row and beside brackets at either end. Both notes
         // follow on the action's line in the order they were added.
         add(p, ElementType::action, "Rain.");
         add_note(p, "see [[x]] and [y]", 1);
         add_note(p, "[z]]]", 1);
       },
       "Rain. [[see [ [x] ] and [y] ]] [[ [z] ] ] ]]\n"},
      {"a note on a blank element is dropped",
       [](Project& p) {
         // Notes are written along with their element, so one tied to a skipped element does not
         // appear.
         add(p, ElementType::action, "Rain.");
         add(p, ElementType::action, " ");
         add_note(p, "lost", 2);
       },
       "Rain.\n"},
      {"sections before the element, also a skipped one",
       [](Project& p) {
         // Shows the full order before an element: the held note of the heading, the sections,
         // then the page break. The blank second element keeps its section but loses its break, so
         // "===" appears once, for the third.
         add(p, ElementType::scene_heading, "INT. A");
         add(p, ElementType::action, "").starts_new_page = true;
         add(p, ElementType::action, "Go.").starts_new_page = true;
         add_note(p, "held", 1);
         add_section(p, 2, "Act  one", "", 2);
         add_section(p, 1, "Turn", "It  turns.", 3);
       },
       "INT. A\n\n[[held]]\n\n## Act one\n\n# Turn\n= It turns.\n\n===\n\nGo.\n"},
  });
}

// A hash sign inside a number would end it early for a reader, so "1#2" is written as "12". When
// nothing is left, the heading carries no number.
TEST(FountainExport, ScrubsHashesFromSceneNumbers) {
  run({
      {"hash inside",
       [](Project& p) { add(p, ElementType::scene_heading, "INT. A").scene_number = "1#2"; },
       "INT. A #12#\n"},
      {"only hashes",
       [](Project& p) { add(p, ElementType::scene_heading, "INT. A").scene_number = "##"; },
       "INT. A\n"},
  });
}

TEST(FountainExport, WritesTheTitlePageKeys) {
  run({
      {"credit alone is no title page",
       [](Project& p) {
         // A credit without title or author does not count as title page text, so neither the key
         // nor the closing empty line is written.
         p.title_page.credit = "Written by";
         add(p, ElementType::action, "Go.");
       },
       "Go.\n"},
      {"title only",
       [](Project& p) {
         // A single value shares the line with its key, trimmed, and an empty line parts it from
         // the script.
         p.title_page.title = " Pilot ";
         add(p, ElementType::action, "Go.");
       },
       "Title: Pilot\n\nGo.\n"},
      {"every key",
       [](Project& p) {
         // Covers several rules at once: the underscore in the title is escaped inside the
         // underlining, the episode follows without underlining, the blank second author still
         // makes the key plural, and the break at the end of the source adds no line.
         auto& t = p.title_page;
         t.title = "Big_Deal";
         t.underline_title = true;
         t.episode = "\"One\"";
         t.credit = "by";
         t.authors = {"Ann", " "};
         t.source = "Based on\r\nthe book\n";
         t.date = "May 1";
         t.contact = "ann@example.com\n555";
       },
       "Title:\n   _Big\\_Deal_\n   \"One\"\nCredit: by\nAuthors: Ann\nSource:\n   Based on\n"
       "   the book\nDraft date: May 1\nContact:\n   ann@example.com\n   555\n\n"},
      {"values over several lines stay under their key",
       [](Project& p) {
         // Mixes the three kinds of line break and puts empty lines inside values. The empty ones
         // are dropped, as they would end the title page, and a single author on two lines keeps
         // the singular key.
         auto& t = p.title_page;
         t.title = "The Long\nNight";
         t.underline_title = true;
         t.credit = "written\rby";
         t.authors = {"Ann\n\n  Lee  "};
         t.contact = "Ann Lee\n\n12 High St\r\n\nLeeds\n";
         add(p, ElementType::scene_heading, "INT. HALL - NIGHT");
       },
       "Title:\n   _The Long_\n   _Night_\nCredit:\n   written\n   by\nAuthor:\n   Ann\n   Lee\n"
       "Contact:\n   Ann Lee\n   12 High St\n   Leeds\n\nINT. HALL - NIGHT\n"},
      {"blank title is not underlined",
       [](Project& p) {
         // With no title the underline setting must not produce a "Title" key holding bare
         // underscores. The author alone is enough for a title page.
         p.title_page.underline_title = true;
         p.title_page.authors = {"Ann"};
       },
       "Author: Ann\n\n"},
  });
}

}  // namespace
}  // namespace brevane::text
