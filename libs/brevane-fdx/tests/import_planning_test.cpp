/*
 * Builds small FDX documents from strings, imports them and checks the title page, Beat Board,
 * outline and cast that result. The helpers write XML fragments, and import_file wraps them, runs
 * the importer and validates the document before a test looks at it. The tests also read the
 * report, because content that has no place in the project is named there.
 */
#include <gtest/gtest.h>

#include "brevane/fdx/fdx_import.hpp"
#include "brevane/format/validation.hpp"
#include "title_layout.hpp"

namespace brevane::fdx {
namespace {

// Goes through the whole importer rather than one section reader, so ids, anchors and settings
// must also pass format::validate_document. The validator's message is built only when it fails.
FdxImport import_file(const std::string& body, const std::string& sections) {
  auto imported = import_fdx_document(
      "<FinalDraft><Content>" + body + "</Content>" + sections + "</FinalDraft>", "Name");
  EXPECT_TRUE(imported);
  auto valid = format::validate_document(imported->document);
  EXPECT_TRUE(valid) << (valid ? "" : format::message(valid.error()));
  return std::move(imported).value();
}

// An empty style leaves the Style attribute out altogether. The text goes in unescaped, so callers
// pass text that is already valid XML.
std::string title_paragraph(int space_before, const std::string& text,
                            const std::string& style = "") {
  return "<Paragraph Alignment=\"Center\" SpaceBefore=\"" + std::to_string(space_before) +
         "\"><Text" + (style.empty() ? "" : " Style=\"" + style + "\"") + ">" + text +
         "</Text></Paragraph>";
}

TEST(TitlePageImport, TakesFieldsOnlyWhenTheLayoutMatches) {
  // At width 4 "one two" does not fit on a line, and the nine letters of "threefour" are cut into
  // pieces of 4, 4 and 1.
  EXPECT_EQ(wrap_title_line("  one two  threefour ", 4),
            (std::vector<std::string>{"one", "two", "thre", "efou", "r"}));
  // Blank text still yields one empty line, and a width of 0 must not stop the call from
  // returning.
  EXPECT_EQ(wrap_title_line(" ", 0), std::vector<std::string>{""});

  // The credit style is the single difference between the two imports below, which shows that one
  // unexpected style decides whether the page becomes fields or stays as written.
  const auto page = [](const std::string& credit_style) {
    return "<TitlePage><Content>" + title_paragraph(216, "My Film", "AllCaps+Underline") +
           title_paragraph(36, "Written by", credit_style) + title_paragraph(12, "Ann Lee") +
           "<Paragraph SpaceBefore=\"324\"><Text>Agent&#13;&#10;Street</Text></Paragraph>"
           "<Paragraph/></Content></TitlePage>";
  };
  const FdxImport fields = import_file("", page(""));
  const core::Project& p = fields.document.project;
  EXPECT_FALSE(fields.report.title_page_as_written);
  // The AllCaps style is applied to the letters themselves, while Underline becomes a flag of its
  // own.
  EXPECT_EQ(p.title_page.title, "MY FILM");
  EXPECT_TRUE(p.title_page.underline_title);
  EXPECT_EQ(p.title_page.credit, "Written by");
  EXPECT_EQ(p.title_page.authors, std::vector<std::string>{"Ann Lee"});
  EXPECT_EQ(p.title_page.contact, "Agent\nStreet");
  EXPECT_EQ(p.metadata.title, "MY FILM");
  EXPECT_EQ(p.metadata.author, "Ann Lee");

  // Bold on the credit has no field to go to, so the whole page is kept line by line and the title
  // field stays empty.
  const FdxImport written = import_file("", page("Bold"));
  const core::Project& w = written.document.project;
  EXPECT_TRUE(written.report.title_page_as_written);
  EXPECT_EQ(w.title_page.title, "");
  // Title, credit and author give three lines and the contact paragraph splits into two; the empty
  // paragraph at the end adds none.
  ASSERT_EQ(w.title_page.as_written.size(), 5u);
  // The spacing changes from points to lines of 12 points: 216 / 12 = 18.
  EXPECT_EQ(w.title_page.as_written[0].space_before, 18u);
  // The carriage return before the line feed stays with the line as a blank.
  EXPECT_EQ(w.title_page.as_written[3].text, "Agent ");
  // The project title is still found on a page kept as written, though title_page.title is empty.
  EXPECT_EQ(w.metadata.title, "MY FILM");

  // A title page without text falls back to the name passed to import_fdx_document.
  const FdxImport none = import_file("", "<TitlePage><Content><Paragraph/></Content></TitlePage>");
  EXPECT_EQ(none.document.project.title_page.title, "");
  EXPECT_EQ(none.document.project.metadata.title, "Name");
}

// The number must be a single digit, as it completes the last group of the UUID. The title starts
// with a blank on purpose, to show that it is not trimmed.
std::string beat(int n, const std::string& extra = "", const std::string& children = "") {
  return "<ListItem Type=\"Beat\" Id=\"bbbbbbbb-0000-4000-8000-00000000000" + std::to_string(n) +
         "\" Title=\" Beat " + std::to_string(n) + "\"" + extra + ">" + children + "</ListItem>";
}

TEST(BeatBoardImport, PlacesBeatsJoinsLinksAndNamesOtherKinds) {
  const std::string b1 = "bbbbbbbb-0000-4000-8000-000000000001";
  const std::string b2 = "bbbbbbbb-0000-4000-8000-000000000002";
  // Beat 1 appears twice, and the first link reuses the id of beat 1, so both repeats need fresh
  // ids. The second link joins a beat to itself and makes no connection. Item kinds that are not
  // understood are reported once per kind, with "unnamed" for an item without a Type.
  const FdxImport row =
      import_file("", "<ListItems>" +
                          beat(1, "",
                               "<Content><Paragraph><Text>One</Text></"
                               "Paragraph><Paragraph><Text>Two</Text></Paragraph></Content>") +
                          beat(2, " Color=\"#00000000FFFF\"") + beat(1) +
                          "<ListItem Type=\"PeerLink\" StartPoint=\"" + b1 + "\" EndPoint=\"" + b2 +
                          "\" Id=\"" + b1 +
                          "\"/>"
                          "<ListItem Type=\"PeerLink\" StartPoint=\"" +
                          b1 + "\" EndPoint=\"" + b1 +
                          "\"/>"
                          "<ListItem Type=\"Character\"/><ListItem Type=\"Scene\"/><ListItem "
                          "Type=\"Character\"/><ListItem/>"
                          "</ListItems>");
  const core::BeatBoard& board = row.document.project.beat_board;
  ASSERT_EQ(board.beats.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // Beats without a place on the board form a row with a step of 280, at 40, 320 and 600; the
    // width of 240 leaves gaps of 40.
    EXPECT_EQ(board.beats[i].rect,
              (core::BoardRect{40 + 280.0 * static_cast<double>(i), 40, 240, 200}));
  }
  EXPECT_EQ(board.beats[0].title, " Beat 1");
  EXPECT_EQ(board.beats[0].body, "One\nTwo");
  EXPECT_EQ(board.beats[1].color, "#0000ff");
  EXPECT_NE(board.beats[2].id, board.beats[0].id);
  ASSERT_EQ(board.connections.size(), 1u);
  EXPECT_EQ(board.connections[0].from, board.beats[0].id);
  EXPECT_NE(board.connections[0].id, board.beats[0].id);
  EXPECT_EQ(row.report.kept,
            (std::vector<std::string>{"Beat Board items of the kind \"Character\"",
                                      "Beat Board items of the kind \"Scene\"",
                                      "Beat Board items of the kind \"unnamed\""}));

  // The width of 0 makes the second rectangle unusable, so beat 2 takes its default place whole
  // instead of keeping the given Left and Top. That place follows its position among the beats, x
  // = 40 + 280 = 320, even though beat 1 was placed.
  const FdxImport placed = import_file(
      "", "<ListItems>" + beat(1) + beat(2) +
              "</ListItems><DisplayBoards><Board Type=\"Beat\">"
              "<Item Id=\"" +
              b1 +
              "\" Left=\" 12.5 \" Top=\"3\" Width=\"100\" Height=\"50\"/>"
              "<Item Id=\"" +
              b2 + "\" Left=\"1\" Top=\"1\" Width=\"0\" Height=\"50\"/></Board></DisplayBoards>");
  const auto& beats = placed.document.project.beat_board.beats;
  EXPECT_EQ(beats[0].rect, (core::BoardRect{12.5, 3, 100, 50}));
  EXPECT_EQ(beats[1].rect, (core::BoardRect{320, 40, 240, 200}));
}

TEST(OutlineImport, ReadsLayersAndPlacesPageGoals) {
  // Four scenes of a heading and twelve action lines give the page goals real text to land on,
  // with scene headings inside the script where a goal can end.
  std::string body;
  for (int scene = 0; scene < 4; ++scene) {
    body += "<Paragraph Type=\"Scene Heading\"><Text>INT. ROOM " + std::to_string(scene) +
            "</Text></Paragraph>";
    for (int line = 0; line < 12; ++line) {
      body += "<Paragraph Type=\"Action\"><Text>Something happens here.</Text></Paragraph>";
    }
  }
  const auto goal = [](const std::string& level, const std::string& number,
                       const std::string& length) {
    return "<SubordinateTo Type=\"PageGoal\" Level=\"" + level + "\" Number=\"" + number +
           "\" Length=\"" + length + "\"/>";
  };
  // Three goals compete on Outline 1 and just the one from 0 with length 100 survives. The lanes
  // are out of order, one has no label, one has no level number, and the long label holds a
  // control character.
  const FdxImport result =
      import_file(body, "<ListItems>" + beat(1, "", goal("Outline 2", "0", "1")) +
                            beat(2, "", goal("Outline 1", "0.06", "0.06")) +
                            beat(3, "", goal("Outline 1", "0", "100")) +
                            beat(3, "", goal("Outline 1", "0", "1")) +
                            "</ListItems><DisplayBoards><Board Type=\"StoryMap\"><Lanes>"
                            "<Lane Type=\"Outline 3\" Label=\"Beat&#1;s of a very long name that "
                            "goes well past forty\"/>"
                            "<Lane Type=\"Outline 1\" Label=\"Act\"/><Lane Type=\"Outline\"/><Lane "
                            "Type=\"Outline 2\"/>"
                            "</Lanes><Item Id=\"x\"/></Board></DisplayBoards>");
  const core::Project& p = result.document.project;
  // Layers are ordered by level. A missing label is replaced by the lane's type name, and the
  // control character goes before the label is cut to 40 characters.
  EXPECT_EQ(p.outline_layers, (std::vector<std::string>{
                                  "Act", "Outline 2", "Beats of a very long name that goes well"}));
  ASSERT_EQ(p.outline.size(), 2u);
  // Both start on page 1 at the first scene heading; the level-1 goal runs
  // to the end of the script, the level-2 one ends before a scene heading.
  EXPECT_EQ(p.outline[0].level, 1);
  // FDX counts from 0 and page goals from 1, so number 0 with length 100 gives 1 and 0 + 100 + 1 =
  // 101.
  EXPECT_EQ(p.outline[0].goal, (core::PageGoal{1, 101}));
  EXPECT_FALSE(p.outline[0].end_element_id);
  EXPECT_EQ(p.outline[1].level, 2);
  EXPECT_EQ(p.outline[1].element_id, p.elements[0].id);
  ASSERT_TRUE(p.outline[1].end_element_id);
  const auto end = std::find_if(p.elements.begin(), p.elements.end(), [&](const auto& e) {
    return e.id == *p.outline[1].end_element_id;
  });
  // Stops the test before the next line reads the element after the end, which must exist for the
  // goal to end ahead of a heading.
  ASSERT_NE(end + 1, p.elements.end());
  EXPECT_EQ((end + 1)->type, core::ElementType::scene_heading);
  EXPECT_EQ(result.report.kept,
            std::vector<std::string>{"Story Map items that are not beats with a page goal"});
}

TEST(CastImport, MakesOneProfilePerCharacterWithAnActor) {
  // Names are compared without case, outer blanks or a bracketed extension, so " John  " and "Mary
  // (V.O.) Ann" repeat earlier members, and the first one wins. A blank actor, a blank name or a
  // missing Actor gives no profile.
  const FdxImport result = import_file(
      "",
      R"(<Cast><Member Character="JOHN" Actor=" A "/><Member Character=" John  " Actor="B"/>)"
      R"(<Member Character="MARY ANN" Actor="C"/><Member Character="Mary (V.O.) Ann" Actor="D"/>)"
      R"(<Member Character="SUE" Actor=" "/><Member Character="  " Actor="E"/><Member Character="TOM"/></Cast>)");
  const auto& cast = result.document.project.characters;
  ASSERT_EQ(cast.size(), 2u);
  EXPECT_EQ(cast[0].name, "JOHN");
  EXPECT_EQ(cast[0].actor, "A");
  EXPECT_EQ(cast[1].name, "MARY ANN");
}

}  // namespace
}  // namespace brevane::fdx
