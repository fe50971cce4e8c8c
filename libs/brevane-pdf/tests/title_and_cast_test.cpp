// The title page and the cast list: where their lines stand.
#include <gtest/gtest.h>

#include "brevane/pdf/cast_list_pdf.hpp"
#include "brevane/pdf/title_page_pdf.hpp"
#include "drawn_text.hpp"

namespace brevane::pdf {
namespace {

using testing::all_of;
using testing::drawn_texts;
using testing::DrawnText;

core::BrevaneDocument document_with(core::TitlePage title_page) {
  core::BrevaneDocument document;
  document.project.title_page = std::move(title_page);
  return document;
}

// The default settings give a Letter page, 612 by 792 pt, from which the expected positions are
// worked out.
PageGeometry letter() {
  return page_geometry(core::DocumentSettings{});
}

TEST(TitlePagePdf, StructuredBlocksGapsAndCorners) {
  core::TitlePage page;
  page.title = "night shift";
  page.underline_title = true;
  page.credit = "Written by";
  // Blank and empty names are skipped, so "Ann" is centred alone, with no separators or empty
  // lines around it.
  page.authors = {" ", "Ann", ""};
  page.date = "May 2024";
  const FontSet fonts;
  const PdfPage drawn = render_title_page_pdf(document_with(page), letter(), fonts);
  // Lines are centred in 60 columns of 7.2 pt starting at 108, so each unused column moves the
  // text by half a column: 11 characters give 108 + 49 * 3.6 = 284.4.
  const std::vector<DrawnText> expected = {
      // Title in capitals 4 in down; credit three blank lines below; the
      // authors one blank line below the credit.
      {108 + (60 - 11) * 3.6f, 792 - 288, "NIGHT SHIFT", fonts.regular},
      {108 + (60 - 10) * 3.6f, 792 - 336, "Written by", fonts.regular},
      {108 + (60 - 3) * 3.6f, 792 - 360, "Ann", fonts.regular},
      // The date ends 1 in from the right edge, 84 pt above the bottom.
      {612 - 72 - 7.2f * 8, 84, "May 2024", fonts.regular},
  };
  EXPECT_EQ(drawn_texts(drawn.operations), expected);
  const auto underline = all_of<op::Line>(drawn.operations);
  ASSERT_EQ(underline.size(), 1u);
  EXPECT_EQ(underline[0].points[0].y, 792 - 288 - 2);
}

TEST(TitlePagePdf, AsWrittenLinesKeepTheirPlace) {
  core::TitleLine centred;
  centred.text = "123456789012345";
  centred.alignment = core::Alignment::center;
  // The first baseline is at 792 - 72 = 720; two empty lines of 12 pt bring this one to 696, and
  // the next line follows at 684.
  centred.space_before = 2;
  // Two runs of one colour side by side paint one background.
  centred.styles = {{core::TextStyleKind::highlight, 0, 2, "#ffff00"},
                    {core::TextStyleKind::highlight, 2, 4, "#ffff00"},
                    {core::TextStyleKind::highlight, 4, 5, "teal"}};
  core::TitleLine narrow;
  narrow.text = "x";
  // The indents are only half an inch apart, yet the text is expected at 6.5 in, an inch before
  // the right one, and not at 7 in.
  narrow.left_indent = 7.0;
  narrow.right_indent = 7.5;
  core::TitlePage page;
  // Lines in as_written take the place of the structured blocks, so this title must not appear
  // among the drawn texts.
  page.title = "Not drawn";
  page.as_written = {centred, narrow};
  const FontSet fonts;
  const PdfPage drawn = render_title_page_pdf(document_with(page), letter(), fonts);
  const std::vector<DrawnText> expected = {
      // Centred in the 65 columns from 1 in to 7.5 in.
      {72 + 50 * 3.6f, 792 - 72 - 24, "123456789012345", fonts.regular},
      {6.5f * 72, 792 - 72 - 36, "x", fonts.regular},
  };
  EXPECT_EQ(drawn_texts(drawn.operations), expected);
  // The text starts at 72 + 50 * 3.6 = 252. The two yellow runs merge into one rectangle of four
  // columns, and the teal one starts where it ends.
  EXPECT_EQ(testing::rounded(all_of<op::Rectangle>(drawn.operations)),
            testing::rounded({{252, 792 - 72 - 24 - 3, 4 * 7.2f, 12, Paint::fill, true},
                              {252 + 4 * 7.2f, 792 - 72 - 24 - 3, 7.2f, 12, Paint::fill, true}}));
}

core::ScreenplayElement cue(std::string name) {
  core::ScreenplayElement element;
  element.id = core::new_uuid_v4();
  element.type = core::ElementType::character;
  element.text = std::move(name);
  return element;
}

TEST(CastListPdf, HeadingNameAndDescription) {
  core::BrevaneDocument document;
  // The cue is in capitals and the profile is not; the description is still found for the name.
  document.project.elements = {cue("BOB")};
  core::CharacterProfile bob;
  bob.name = "Bob";
  bob.description = "A friend";
  document.project.characters = {bob};
  const FontSet fonts;
  const std::vector<PdfPage> pages = render_cast_list_pages(document, letter(), fonts);
  ASSERT_EQ(pages.size(), 1u);
  // The heading's 18 characters are 129.6 pt wide, centred on 324, the middle of the text area:
  // 259.2 to 388.8. The first entry stands three lines lower, at 720 - 36 = 684, with its
  // description 43.2 pt, or six columns, to the right of the name.
  const std::vector<DrawnText> expected = {
      {259.2f, 720, "CAST OF CHARACTERS", fonts.regular},
      {108, 684, "BOB", fonts.regular},
      {151.2f, 684, "A friend", fonts.regular},
  };
  EXPECT_EQ(drawn_texts(pages[0].operations), expected);
  const auto underline = all_of<op::Line>(pages[0].operations);
  ASSERT_EQ(underline.size(), 1u);
  EXPECT_EQ(underline[0].points, (std::vector<PathPoint>{{259.2f, 718}, {388.8f, 718}}));
}

TEST(CastListPdf, EntriesAreNeverSplitAndNoCastGivesNoPages) {
  core::BrevaneDocument document;
  // 26 names fill lines 3, 5, ..., 53; the 27th, of two lines, moves on.
  for (int i = 0; i < 26; ++i) document.project.elements.push_back(cue("N" + std::to_string(i)));
  // One character more than the 60 columns of a line, so the name wraps onto a second line.
  document.project.elements.push_back(cue(std::string(61, 'W')));
  const std::vector<PdfPage> pages = render_cast_list_pages(document, letter(), FontSet{});
  ASSERT_EQ(pages.size(), 2u);
  const auto second = drawn_texts(pages[1].operations);
  // Both halves of the long name and nothing else: the entry moved as a whole, and the heading is
  // not repeated on the second page.
  ASSERT_EQ(second.size(), 2u);
  EXPECT_EQ(second[0].y, 720);

  EXPECT_TRUE(render_cast_list_pages(core::BrevaneDocument{}, letter(), FontSet{}).empty());
}

}  // namespace
}  // namespace brevane::pdf
