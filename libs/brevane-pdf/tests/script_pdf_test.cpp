/*
 * Checks whole exports: which pages come out, in what order, and which error is given when there
 * is nothing to print. Documents are built in memory, paginated where a test needs to know what
 * falls on which page, and passed to render_script_pdf, layout_notes_pages or export_pdf_document.
 * The first two are checked by the texts on their pages, the last by its message or its finished
 * bytes. Notes and revisions refer to elements by id and by character offsets, so the element
 * texts and the offsets in a test belong together.
 */
#include "brevane/pdf/script_pdf.hpp"

#include <gtest/gtest.h>

#include "brevane/pdf/notes_pages.hpp"
#include "brevane/pdf/pdf_export.hpp"
#include "drawn_text.hpp"

namespace brevane::pdf {
namespace {

using testing::texts_of;

core::ScreenplayElement element(core::ElementType type, std::string text) {
  core::ScreenplayElement made;
  // Notes are anchored by element id, so every element needs one of its own.
  made.id = core::new_uuid_v4();
  made.type = type;
  made.text = std::move(text);
  return made;
}

/// 40 pages of one-line actions with page numbers on.
core::BrevaneDocument forty_pages() {
  core::BrevaneDocument document;
  // A one-line action takes two rows with the blank one between paragraphs, so the 54 rows of a
  // letter page hold 27 of them.
  for (int i = 0; i < 27 * 40; ++i) {
    document.project.elements.push_back(
        element(core::ElementType::action, "Line " + std::to_string(i) + "."));
  }
  document.project.settings.page_numbers = true;
  core::RevisionSet blue;
  blue.id = 1;
  blue.name = "Blue";
  blue.color = "#2563c9";
  document.project.settings.revisions.sets = {blue};
  return document;
}

TEST(RenderScriptPdf, RevisedPagesOnlyKeepTheirNumbers) {
  core::BrevaneDocument document = forty_pages();
  const auto script = pagination::paginate(document.project.elements, document.project.settings);
  ASSERT_EQ(script.pages.size(), 40u);
  for (std::size_t page : {3, 17}) {
    // The first element of the page is marked with pass 1 on its characters 0 to 4, the word
    // "Line". The text itself stays the same, so the page breaks found above still hold.
    document.project.elements[script.pages[page - 1].front().element].revisions = {{1, 0, 4}};
  }
  const PageGeometry geometry = page_geometry(document.project.settings);
  // The third flag keeps only revised pages. The two before it ask for the pages in front of the
  // script, for which this document has no content yet.
  const auto pages = render_script_pdf(document, geometry, true, true, true, FontSet{}, {});
  ASSERT_TRUE(pages);
  ASSERT_EQ(pages->size(), 2u);
  // The pages keep the numbers they have in the full script, 3 and 17, and are not counted anew as
  // 1 and 2.
  EXPECT_EQ(texts_of((*pages)[0].operations).back(), "Blue   3.");
  EXPECT_EQ(texts_of((*pages)[1].operations).back(), "Blue   17.");

  // A pass that is not shown leaves no revised page, title page or not.
  document.project.settings.revisions.shown = core::RevisionsShown::none;
  document.project.title_page.title = "Night Shift";
  const auto none = render_script_pdf(document, geometry, true, true, true, FontSet{}, {});
  // The title page now has text, but it does not make a file on its own: without a revised page
  // the export fails.
  ASSERT_FALSE(none);
  EXPECT_EQ(message(none.error()),
            "the screenplay has no revision marks, so there are no revised pages");
}

TEST(RenderScriptPdf, PageOrderTitleCastScriptNotes) {
  core::BrevaneDocument document;
  // A title of blanks counts as missing, so document_title goes on to the title page's title and
  // trims it.
  document.project.metadata.title = "  ";
  document.project.title_page.title = " Night Shift ";
  document.project.elements = {element(core::ElementType::character, "MARA"),
                               element(core::ElementType::dialogue, "Hello.")};
  document.project.settings.notes_in_pdf = true;
  core::TovikNote note;
  note.text = "Louder.";
  // The range ends before offset 5, so the quote is "Hello" without the full stop.
  note.anchor = {{document.project.elements[1].id, 0}, {document.project.elements[1].id, 5}};
  document.project.notes = {note};
  EXPECT_EQ(document_title(document), "Night Shift");

  const auto pages = render_script_pdf(document, page_geometry(document.project.settings), true,
                                       true, false, FontSet{}, {});
  ASSERT_TRUE(pages);
  ASSERT_EQ(pages->size(), 4u);
  EXPECT_EQ(texts_of((*pages)[0].operations).front(), "NIGHT SHIFT");
  EXPECT_EQ(texts_of((*pages)[1].operations).front(), "CAST OF CHARACTERS");
  EXPECT_EQ(texts_of((*pages)[2].operations).front(), "MARA");
  EXPECT_EQ(texts_of((*pages)[3].operations),
            (std::vector<std::string>{"TOVIKNOTES", "Page 1", "\"Hello\"", "Louder."}));

  document.project.elements.clear();
  const auto empty = render_script_pdf(document, page_geometry(document.project.settings), false,
                                       false, false, FontSet{}, {});
  ASSERT_FALSE(empty);
  // The title page still has its text, but a script without elements is an error of its own.
  EXPECT_EQ(empty.error(), PdfExportError::empty_screenplay);
}

TEST(NotesPages, OrderLabelsQuotesAndBreaks) {
  core::BrevaneDocument document;
  auto& elements = document.project.elements;
  // The tests below refer to these by index. Elements 4 and 5 follow the third heading and so
  // belong to scene 3; element 0 stands before any scene.
  elements = {element(core::ElementType::action, "Before any scene."),
              element(core::ElementType::scene_heading, "INT. A"),
              element(core::ElementType::scene_heading, "INT. B"),
              element(core::ElementType::scene_heading, "INT. C"),
              element(core::ElementType::action, std::string(200, 'q')),
              element(core::ElementType::action, std::string(160, 'p'))};
  const auto note = [&](std::size_t index, std::uint64_t from, std::uint64_t to, std::string text,
                        bool resolved = false) {
    core::TovikNote made;
    made.text = std::move(text);
    made.resolved = resolved;
    made.anchor = {{elements[index].id, from}, {elements[index].id, to}};
    return made;
  };
  core::TovikNote gone = note(0, 0, 1, "gone");
  // The anchor starts in an existing element but ends in one the document does not have, which is
  // enough to leave the note out.
  gone.anchor.to.element_id = core::new_uuid_v4();
  // The notes are out of order on purpose. They are printed by anchor: element 0, then element 4
  // at offset 5 before offset 40, then element 5. The resolved note is left out, and the one
  // without text still prints its label and quote.
  document.project.notes = {note(4, 40, 41, "late"),     note(4, 5, 166, " two\r\n\nlines "),
                            note(0, 0, 6, ""),           note(5, 0, 160, "whole"),
                            note(1, 0, 3, "done", true), gone};
  const PageGeometry geometry = page_geometry(document.project.settings);
  const auto script = pagination::paginate(elements, document.project.settings);
  const auto pages = layout_notes_pages(document, script, geometry);
  ASSERT_EQ(pages.size(), 1u);
  std::vector<std::string> texts;
  for (const NotesPageLine& line : pages[0]) texts.push_back(line.text);
  // Quotes are cut at 160 characters and wrapped at 55 a line. Offsets 5 to 166 cover 161, so the
  // first long quote is cut and ends in dots: 54 + 55 + 51 = 160, with the quotation mark filling
  // up the first line. The 160 of element 5 just fit. In the note's own text the outer blanks go,
  // while its empty line stays.
  const std::vector<std::string> expected = {
      "TOVIKNOTES",
      "Page 1",
      "\"Before\"",
      "Page 1, scene 3",
      "\"" + std::string(54, 'q'),
      std::string(55, 'q'),
      std::string(51, 'q') + "...\"",
      "two",
      "",
      "lines",
      "Page 1, scene 3",
      "\"q\"",
      "late",
      "Page 1, scene 3",
      "\"" + std::string(54, 'p'),
      std::string(55, 'p'),
      std::string(51, 'p') + "\"",
      "whole",
  };
  EXPECT_EQ(texts, expected);
  // The heading is on row 0 and the first label on row 2. Its quote takes row 3 and row 4 stays
  // blank, which puts the next label on row 5.
  EXPECT_EQ(pages[0][1].row, 2u);  // a blank row after the heading
  EXPECT_EQ(pages[0][3].row, 5u);  // and between notes

  // No note left to print: no notes pages at all.
  document.project.notes = {note(1, 0, 3, "done", true), gone};
  EXPECT_TRUE(layout_notes_pages(document, script, geometry).empty());
}

TEST(ExportPdfDocument, EmptinessChecksOfEachKind) {
  core::BrevaneDocument document;
  document.project.elements = {element(core::ElementType::action, "Rain.")};
  struct Case {
    const char* name;
    PdfExportKind kind;
    const char* message;
  };
  // The document has one action and so is not empty itself; each message comes from what the kind
  // needs and does not find. A report's columns do not count as content without rows.
  const std::vector<Case> cases = {
      {"title page without text", kind::TitlePage{}, "the screenplay has no title page yet"},
      {"cast list without cues", kind::CastList{},
       "the screenplay has no characters for a cast list yet"},
      {"no index cards", kind::IndexCards{}, "the screenplay has no scenes to put on index cards"},
      {"empty board", kind::BeatBoard{}, "the Beat Board is empty"},
      {"report with columns but no rows",
       kind::Report{{"R", "", {{"A", 1, false}}, {{"", {}}}, {}}}, "the report is empty"},
      {"breakdown without sheets", kind::Breakdown{}, "the screenplay has no scenes to break down"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto output = export_pdf_document(document, {c.kind}, FontSearch{});
    ASSERT_FALSE(output);
    EXPECT_EQ(message(output.error()), c.message);
  }
  // The same document does export as a script, so the failures above are not caused by the
  // document or the default font search.
  const auto script = export_pdf_document(document, {kind::Script{true, false}}, FontSearch{});
  ASSERT_TRUE(script);
  EXPECT_EQ(script->page_count, 1u);
  // Every PDF file starts with these five bytes.
  const std::string head(script->bytes.begin(), script->bytes.begin() + 5);
  EXPECT_EQ(head, "%PDF-");
}

}  // namespace
}  // namespace brevane::pdf
