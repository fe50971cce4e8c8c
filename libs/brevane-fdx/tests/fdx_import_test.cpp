/*
 * Covers the import of Final Draft XML into a document: error messages, paragraphs and their
 * ranges, dual dialogue, outline, page settings, and the data kept for writing the file back. Most
 * tests pass a fragment to import_body, which wraps it in a minimal file, imports it and validates
 * the document, so they check the format rules as well as their own values. Two tests go another
 * way: one calls import_script_body directly to compare two ways of walking the text, and one runs
 * whole sample files through import, save and load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "brevane/core/unicode_text.hpp"
#include "brevane/fdx/fdx_import.hpp"
#include "brevane/fdx/fdx_round_trip.hpp"
#include "brevane/format/document_file.hpp"
#include "brevane/format/document_json.hpp"
#include "brevane/format/validation.hpp"
#include "script_body.hpp"
#include "signature/fdx_signature.hpp"

namespace brevane::fdx {
namespace {

using core::ElementType;

// body becomes the content of Content and rest follows it inside FinalDraft, which is where
// settings, revisions and the title page go. The error text is built only on failure, since a good
// result has no error to read.
FdxImport import_body(const std::string& body, const std::string& rest = "") {
  auto imported = import_fdx_document(
      "<FinalDraft><Content>" + body + "</Content>" + rest + "</FinalDraft>", "T");
  EXPECT_TRUE(imported) << (imported ? "" : message(imported.error()));
  EXPECT_TRUE(format::validate_document(imported->document));
  return std::move(imported).value();
}

TEST(FdxImport, FailsWithTheFourMessages) {
  // The second input needs its explicit length because it holds a NUL byte, where a plain C string
  // would end. It is a UTF-16 byte order mark followed by half a surrogate pair, so it cannot be
  // read as UTF-16 either. For "<a>x</b>" byte 7, counted from zero, is the final ">". Element
  // names are case-sensitive, and a Content inside TitlePage does not count as the script.
  const std::pair<std::string, const char*> cases[] = {
      {"<FinalDraft>\xFF</FinalDraft>",
       "the file is not UTF-8 text, so it is not a Final Draft file Brevane can read"},
      {std::string("\xFF\xFE\x00\xD8", 4),
       "the file is not UTF-8 text, so it is not a Final Draft file Brevane can read"},
      {"<a>x</b>", "the file is not valid XML (closing tag does not match at byte 7)"},
      {"<finaldraft><Content/></finaldraft>",
       "the file is not a Final Draft script (it has no FinalDraft element)"},
      {"<FinalDraft><TitlePage><Content/></TitlePage></FinalDraft>",
       "the Final Draft script has no script content"},
  };
  for (const auto& [bytes, want] : cases) {
    auto imported = import_fdx_document(bytes, "x");
    // Must stop the test here, because the next line reads an error that exists only when the
    // import failed.
    ASSERT_FALSE(imported) << want;
    EXPECT_EQ(message(imported.error()), want);
  }
}

TEST(FdxImport, ReadsParagraphTypesTextAndRanges) {
  const FdxImport result = import_body(
      R"(<Paragraph Type="Character"><Text Style="Bold">MARY (V.O.)</Text></Paragraph>)"
      R"(<Paragraph Type="Action"><Text Style="Bold">Rain f</Text><Text Style="Bold+Underline">alls.</Text></Paragraph>)"
      R"(<Paragraph><Text>none</Text></Paragraph>)"
      R"(<Paragraph Type="General" Alignment="Center"><Text>THE END</Text></Paragraph>)"
      R"(<Paragraph Type="Character"><Text Style="Bold">BOB  (O.S.)</Text></Paragraph>)"
      R"(<Paragraph Type="Scene Heading" Number=" 12A "><SceneProperties Color="#FFFF00000000"><Summary><Paragraph><Text> Night </Text></Paragraph></Summary></SceneProperties><Text>INT. A</Text></Paragraph>)"
      R"(<Paragraph Type="Summary"><Text>falls</Text></Paragraph>)"
      R"(<Paragraph Type="Dialogue"><Text Style="AllCaps">stra&#223;e</Text><Text>&#0;!</Text></Paragraph>)");
  const auto& e = result.document.project.elements;
  // Eight paragraphs give seven elements: the Summary paragraph joins the synopsis of the scene
  // heading before it.
  ASSERT_EQ(e.size(), 7u);
  EXPECT_EQ(e[0].text, "MARY");
  EXPECT_EQ(e[0].character_extensions, std::vector<std::string>{"V.O."});
  // Cue styles are measured over the cue as printed, extension included: "MARY (V.O.)" has 11
  // characters, though text holds only the 4 of "MARY".
  EXPECT_EQ(e[0].styles, (std::vector<core::TextStyle>{{core::TextStyleKind::bold, 0, 11, {}}}));
  // "Rain f" has 6 characters and "alls." has 5. Both runs are bold, so their ranges join into 0
  // to 11, while underline covers 6 to 11.
  EXPECT_EQ(e[1].styles,
            (std::vector<core::TextStyle>{{core::TextStyleKind::bold, 0, 11, {}},
                                          {core::TextStyleKind::underline, 6, 11, {}}}));
  // A paragraph without a Type reads as general text, and "General" is remembered as its type.
  EXPECT_EQ(e[2].type, ElementType::general_text);
  EXPECT_EQ(preserved_fdx_text(e[2].extra_fields, "type"), "General");
  // The alignment decides here: a General paragraph set to Center becomes a centered element.
  EXPECT_EQ(e[3].type, ElementType::centered);
  // A cue that does not print as read keeps its split but not its styles.
  EXPECT_EQ(e[4].text, "BOB");
  // The source has two spaces before "(O.S.)" where a printed cue has one, so ranges counted on
  // the source would not fit the printed text.
  EXPECT_TRUE(e[4].styles.empty());
  EXPECT_EQ(e[5].scene_number, "12A");
  // Four hex digits a channel shrink to two, in lower case: FFFF 0000 0000 becomes ff 00 00.
  EXPECT_EQ(e[5].scene_color, "#ff0000");
  // The summary inside SceneProperties comes first with its spaces kept, then a line break, then
  // the text of the Summary paragraph.
  EXPECT_EQ(e[5].synopsis, " Night \nfalls");
  // AllCaps grows the sharp s; a NUL from "&#0;" never reaches the text.
  EXPECT_EQ(e[6].text, "STRASSE!");
  // The stored signature must equal one computed from the finished element, so an element nobody
  // has edited still matches it. Signing before the last change to an element would break this.
  for (const core::ScreenplayElement& element : e) {
    EXPECT_EQ(preserved_fdx_text(element.extra_fields, "signature"), element_signature(element));
  }
}

TEST(FdxImport, ReadsDualDialogueOutlineAndCustomTypes) {
  const FdxImport result = import_body(
      R"(<Paragraph Type="Outline 1" id="11111111-1111-4111-8111-111111111111"><Text>Act</Text></Paragraph>)"
      R"(<Paragraph Type="Summary"><Text></Text></Paragraph><Paragraph Type="Summary"><Text>B</Text></Paragraph>)"
      R"(<Paragraph Type="Note"><Text>bold</Text></Paragraph>)"
      R"(<Paragraph><DualDialogue><Paragraph Type="Character"><Text>A</Text></Paragraph>)"
      R"(<Paragraph Type="Dialogue"><Text>Hi</Text></Paragraph><Paragraph Type="Character"><Text>B</Text></Paragraph>)"
      R"(<Paragraph Type="Dialogue"><Text>Yo</Text></Paragraph></DualDialogue></Paragraph>)"
      R"(<Paragraph Type="Outline 2"><Text>Tail</Text></Paragraph><Tabstops/>)",
      R"(<ElementSettings Type="Note"><FontSpec Style="Bold+AllCaps"/><ParagraphSpec LeftIndent="2.6" RightIndent="6.0"/><Behavior PaginateAs="Dialogue"/></ElementSettings>)"
      R"(<LockedPages><Page/></LockedPages><Writers>  </Writers>)");
  const auto& project = result.document.project;
  const auto& e = project.elements;
  // The note and the four paragraphs inside DualDialogue become elements; outline and summary
  // paragraphs go to project.outline instead.
  ASSERT_EQ(e.size(), 5u);
  // "Note" is not a built-in type, so PaginateAs in its settings makes it dialogue. The bold and
  // capitals of those settings are applied to the paragraph itself, hence "BOLD" with a bold range
  // of 0 to 4.
  EXPECT_EQ(e[0].type, ElementType::dialogue);
  EXPECT_EQ(e[0].text, "BOLD");
  EXPECT_EQ(e[0].styles, (std::vector<core::TextStyle>{{core::TextStyleKind::bold, 0, 4, {}}}));
  // The flag marks the second cue of the pair, B, and not the first.
  EXPECT_FALSE(e[1].dual_dialogue);
  EXPECT_TRUE(e[3].dual_dialogue);
  // The first cue carries the wrapper around the pair, emptied of its paragraphs, so that it can
  // be written again.
  EXPECT_EQ(preserved_fdx_text(e[1].extra_fields, "dual_wrapper"),
            "<Paragraph><DualDialogue/></Paragraph>");
  ASSERT_EQ(project.outline.size(), 2u);
  EXPECT_EQ(core::format_uuid(project.outline[0].id), "11111111-1111-4111-8111-111111111111");
  // The empty first summary still counts as a line, so the joined text starts with a line break.
  EXPECT_EQ(project.outline[0].summary, "\nB");
  // An outline entry points at the element that follows it. "Outline 2" has none after it, so it
  // falls back to the last element.
  EXPECT_EQ(project.outline[0].element_id, e[0].id);
  EXPECT_EQ(project.outline[1].element_id, e[4].id);
  EXPECT_EQ(
      result.report.changed,
      std::vector<std::string>{"Final Draft's \"Note\" element is shown as Dialogue, which sits "
                               "differently on the page; it goes back as \"Note\"."});
  // Locked pages are reported because the element has content. Writers holds just spaces, so it is
  // not worth a line to the user.
  EXPECT_EQ(result.report.kept, std::vector<std::string>{"Locked pages"});
}

TEST(FdxImport, ReadsPageLayoutAndElementSettings) {
  struct Case {
    const char* id;
    const char* layout;
    std::vector<std::string> changed;
    // The file names no usable page size, so Letter is taken and said.
    bool page_size_assumed;
  };
  // Margins are in points, so 30 is about 0.42 inch and is refused, while 90 is 1.25 inches and
  // passes. A width of 8.26 still counts as A4, so sizes match with a small tolerance. Legal is a
  // usable size that gets replaced, which is a reported change and not an assumption; a missing or
  // unreadable size is the reverse.
  const Case cases[] = {
      {"legal",
       R"(<PageLayout><PageSize Width="8.5" Height="14"/></PageLayout>)",
       {"The page size (8.5 \u00D7 14 in) is shown as US Letter."},
       false},
      {"top 30",
       R"(<PageLayout TopMargin="30"/>)",
       {"The page margins are outside what Brevane allows, so standard margins are used."},
       true},
      {"letter",
       R"(<PageLayout TopMargin="90"><PageSize Width="8.50" Height="11.00"/></PageLayout>)",
       {},
       false},
      {"a4", R"(<PageLayout><PageSize Width="8.26" Height="11.69"/></PageLayout>)", {}, false},
      {"no layout", "", {}, true},
      {"width no number",
       R"(<PageLayout><PageSize Width="wide" Height="11"/></PageLayout>)",
       {},
       true},
  };
  for (const Case& c : cases) {
    const FdxImportReport report = import_body("", c.layout).report;
    EXPECT_EQ(report.changed, c.changed) << c.id;
    EXPECT_EQ(report.page_size_assumed, c.page_size_assumed) << c.id;
  }
  const FdxImport a4 = import_body(
      "",
      R"(<PageLayout TopMargin="90" BreakDialogueAndActionAtSentences="yes"><PageSize Width="8.27" Height="11.69"/></PageLayout>)"
      R"(<ElementSettings Type="Action"><ParagraphSpec LeftIndent="1.50" RightIndent="7.50" SpaceBefore="12" Spacing="1.5"/></ElementSettings>)"
      R"(<ElementSettings Type="Scene Heading"><FontSpec Style="AllCaps"/></ElementSettings>)"
      R"(<TargetScriptLength> +0120 </TargetScriptLength><SceneNumberOptions ShowNumbersOnRight="No" LeftLocation="9"/>)");
  const core::DocumentSettings& s = a4.document.project.settings;
  EXPECT_EQ(s.page_size, core::PageSize::a4);
  // The value is matched with its case: "yes" is not "Yes", so the setting is off.
  EXPECT_FALSE(s.whole_sentences);
  EXPECT_EQ(s.margins.top, 1.25);
  const core::ElementFormat& action = s.element_formats.at(ElementType::action);
  // An override is stored where the file differs from the format for the page. On A4 an action
  // ends at 7.27, so 7.50 is stored, while a left indent of 1.50 and a space of 12 points are the
  // defaults and stay unset.
  EXPECT_EQ(action.right_indent, 7.5);
  EXPECT_FALSE(action.left_indent);
  EXPECT_FALSE(action.space_before);
  // The file says nothing of space after, yet the override is stored as 0 rather than left unset.
  EXPECT_EQ(action.space_after, 0u);
  // Spacing is held as whole lines, so 1.5 rounds to 2.
  EXPECT_EQ(action.line_spacing, 2u);
  // Scene headings are bold by default, so a FontSpec listing only AllCaps has to be stored as an
  // explicit false.
  EXPECT_EQ(s.element_formats.at(ElementType::scene_heading).bold, false);
  // Spaces around the number, a plus sign and leading zeros are all accepted in " +0120 ".
  EXPECT_EQ(s.target_pages, 120u);
  EXPECT_FALSE(s.scene_number_display.right);
  // A LeftLocation of 9 inches lies beyond the 8.27 inch page, so the default position stays.
  EXPECT_EQ(s.scene_number_display.left_position, 0.75);
  // An empty body still gives one element.
  ASSERT_EQ(a4.document.project.elements.size(), 1u);
  EXPECT_EQ(a4.document.project.elements[0].type, ElementType::action);
}

TEST(FdxImport, KeepsRoundTripDataAndMendsMarksWithoutPasses) {
  const FdxImport result = import_body(
      R"(<Paragraph Type="Action"><Text RevisionID="2">A</Text><Text RevisionID=" +2 ">B</Text><Text RevisionID="3">C</Text></Paragraph>)",
      "\n  <Revisions/>\n  <TitlePage><Content/></TitlePage>\n");
  const core::Project& project = result.document.project;
  // " +2 " reads as 2, so the marks on A and B join into 0 to 2, and C gets 2 to 3.
  EXPECT_EQ(project.elements[0].revisions, (std::vector<core::RevisionMark>{{2, 0, 2}, {3, 2, 3}}));
  // Revisions is empty, so the import makes sets for the passes the marks name, 2 and 3; without
  // them the marks would refer to nothing.
  ASSERT_EQ(project.settings.revisions.sets.size(), 2u);
  EXPECT_EQ(project.settings.revisions.sets[0].name, "Pink Rev.");

  const json::JsonValue* round_trip = result.document.extra_fields->find("x_fdx");
  ASSERT_TRUE(round_trip && round_trip->as_object());
  const json::JsonObject& object = *round_trip->as_object();
  const json::JsonArray& nodes = *object.find("nodes")->as_array();
  // Three child elements give three nodes; the line breaks between them are not stored. Content is
  // kept as an empty placeholder that holds its place in the order, since its paragraphs live in
  // the elements, while TitlePage is kept whole.
  ASSERT_EQ(nodes.size(), 3u);
  EXPECT_EQ(*nodes[0].as_string(), "<Content/>");
  EXPECT_EQ(*nodes[2].as_string(), "<TitlePage><Content/></TitlePage>");
  // With no such notes the key is left out altogether, not written as an empty list.
  EXPECT_EQ(object.find("unplaced_notes"), nullptr);
  const json::JsonObject& signatures = *object.find("signatures")->as_object();
  EXPECT_EQ(signatures.size(), 19u);
  EXPECT_EQ(*signatures.find("script")->as_string(), script_signature(project.elements));

  // Paragraphs kept alike share one copy of what is kept; any difference
  // (here the type, the text, or a styled run) gives each its own.
  const FdxImport cues =
      import_body(R"(<Paragraph Type="Character"><Text>ANNA</Text></Paragraph>)"
                  R"(<Paragraph Type="Character"><Text>ANNA</Text></Paragraph>)"
                  R"(<Paragraph Type="Dialogue"><Text>ANNA</Text></Paragraph>)"
                  R"(<Paragraph Type="Character"><Text>BORIS</Text></Paragraph>)"
                  R"(<Paragraph Type="Character"><Text Style="Bold">ANNA</Text></Paragraph>)",
                  "");
  const std::vector<core::ScreenplayElement>& read = cues.document.project.elements;
  ASSERT_EQ(read.size(), 5u);
  EXPECT_EQ(read[0].extra_fields, read[1].extra_fields);
  // Starts at 2 because the first two cues are the alike pair; the three after them differ from
  // the first in type, text and style in turn.
  for (std::size_t i = 2; i < read.size(); ++i) {
    EXPECT_NE(read[i].extra_fields, read[0].extra_fields) << i;
  }
  // Sharing the kept data must not make the two cues one element, so their ids still differ.
  EXPECT_NE(read[0].id, read[1].id);
}

// An element keeps the id its paragraph gives, in any case of hex digits,
// unless an earlier element already took it; the others get ids of their own.
TEST(FdxImport, KeepsEachIdTheFileGivesOnce) {
  const std::string a = "aaaaaaaa-aaaa-4aaa-8aaa-aaaaaaaaaaaa";
  const std::string b = "BBBBBBBB-BBBB-4BBB-8BBB-BBBBBBBBBBBB";
  const FdxImport result =
      import_body("<Paragraph Type=\"Action\" id=\"" + a + "\"><Text>one</Text></Paragraph>" +
                  "<Paragraph Type=\"Action\" id=\"" + a + "\"><Text>two</Text></Paragraph>" +
                  "<Paragraph Type=\"Action\" id=\"not an id\"><Text>three</Text></Paragraph>" +
                  "<Paragraph Type=\"Action\" id=\"" + b + "\"><Text>four</Text></Paragraph>");
  const auto& e = result.document.project.elements;
  ASSERT_EQ(e.size(), 4u);
  EXPECT_EQ(core::format_uuid(e[0].id), a);
  // format_uuid writes lower case, so the upper-case id of the file is lowered before comparing.
  EXPECT_EQ(core::format_uuid(e[3].id), core::lower_case(b));
  EXPECT_NE(e[1].id, e[0].id);
  EXPECT_NE(e[2].id, e[1].id);
  EXPECT_NE(e[2].id, e[3].id);
}

// The importer hands the body's text back to the system as it walks it; the
// pages it gives back hold only text already read, so the script read is
// the one a walk that keeps its text reads. The body spans several steps of
// giving back, with paragraphs of every length across page ends.
TEST(FdxImport, AWalkThatHandsBackItsTextReadsTheSameScript) {
  std::string body;
  // Builds at least 5 MiB of paragraphs. Every third one is an action, the letters run from 1 to
  // 97 a paragraph, and the two-byte letter at the end shifts the boundaries further, so text and
  // characters fall across page ends in many ways.
  for (std::size_t i = 0; body.size() < (5u << 20); ++i) {
    body += i % 3 ? "<Paragraph Type=\"Dialogue\"><Text>" : "<Paragraph Type=\"Action\"><Text>";
    body += std::string(i % 97 + 1, static_cast<char>('a' + i % 26)) + " \xC3\xA9</Text>";
    if (i % 5 == 0) body += "<Text Style=\"Bold\">b</Text>";
    body += "</Paragraph>\n";
  }
  std::string handed_back = body;  // a buffer of its own, as the file text is
  // Each walk has its own context, so nothing the first leaves behind can affect the second.
  ParagraphImportContext keeping;
  ParagraphImportContext giving_back;
  FdxImportReport report;
  const ScriptBody kept = import_script_body(body, keeping, report);
  // The final true turns on the handing back of text; after this call handed_back is not read
  // again.
  const ScriptBody read = import_script_body(handed_back, giving_back, report, true);
  ASSERT_EQ(read.elements.size(), kept.elements.size());
  for (std::size_t i = 0; i < kept.elements.size(); ++i) {
    const core::ScreenplayElement& want = kept.elements[i];
    const core::ScreenplayElement& got = read.elements[i];
    // Ids are left out of the comparison because these paragraphs give none, so each import makes
    // its own. The kept data is compared by content, since the two walks hold separate copies.
    const bool same = got.text == want.text && got.type == want.type && got.styles == want.styles &&
                      *got.extra_fields == *want.extra_fields;
    if (!same) {
      ADD_FAILURE() << "element " << i << " reads \"" << got.text << "\", not \"" << want.text
                    << "\"";
      // Stops at the first difference, because one shifted paragraph would make thousands after it
      // fail too.
      break;
    }
  }
}

// The report with every id masked, so that two imports compare equal.
std::string masked_report(const FdxImportReport& report) {
  // Joins both lists with a "--" line after each, so that a message moving from kept to changed
  // alters the text, and ends with how the title page was read.
  std::string text;
  for (const auto* list : {&report.kept, &report.changed}) {
    for (const std::string& line : *list) text += line + "\n";
    text += "--\n";
  }
  return text + (report.title_page_as_written ? "as written" : "fields");
}

// Every corpus file imports to a document that keeps every rule and whose
// saved form loads back, with the same report each time.
TEST(FdxImport, ImportsEveryCorpusFile) {
  const std::filesystem::path corpus = std::filesystem::path(BREVANE_CORPUS_DIR) / "fdx";
  if (!std::filesystem::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    auto imported = import_fdx_document(bytes.str(), entry.path().stem().string());
    // Ends the test at the first file that does not import, since the lines below need the
    // document.
    ASSERT_TRUE(imported) << entry.path() << ": " << message(imported.error());
    auto valid = format::validate_document(imported->document);
    EXPECT_TRUE(valid) << entry.path() << ": " << (valid ? "" : format::message(valid.error()));
    // Saving and loading checks more than validation: it shows that the JSON written for a real
    // script is accepted by the loader.
    auto saved = format::save_document_json(imported->document);
    ASSERT_TRUE(saved) << entry.path();
    EXPECT_TRUE(format::load_document_json(*saved)) << entry.path();
    // Imports the same bytes a second time, so a report that depended on generated ids or on
    // container order would show up as a difference.
    auto again = import_fdx_document(bytes.str(), entry.path().stem().string());
    ASSERT_TRUE(again) << entry.path();
    EXPECT_EQ(masked_report(again->report), masked_report(imported->report)) << entry.path();
  }
}

}  // namespace
}  // namespace brevane::fdx
