/*
 * Checks which drawing operations the page helpers append to a builder, and which measurements
 * page_geometry derives from document settings. A drawing test hands a PdfPageBuilder and its
 * FontSet to one helper, then compares the recorded operations, either as a whole list or picked
 * by type with all_of. The builder is given a pointer to the FontSet, so the set is declared first
 * and outlives it. A test that draws again either clears the operations or takes a new builder, so
 * that index 0 means the newest drawing.
 */
#include "brevane/pdf/page_builder.hpp"

#include <gtest/gtest.h>

namespace brevane::pdf {
namespace {

template <class T>
std::vector<T> all_of(const std::vector<PdfOp>& ops) {
  std::vector<T> found;
  for (const PdfOp& op : ops) {
    // Matches are copied in drawing order, so an index into the result counts drawings of that
    // type.
    if (const T* item = std::get_if<T>(&op)) found.push_back(*item);
  }
  return found;
}

FontSet family_without_bold() {
  FontSet set;
  set.regular = FontId{0};
  // Regular and italic share face 0 and both bold slots are empty, so bold text has to make do
  // with the regular face.
  set.italic = FontId{0};
  set.bold.reset();
  set.bold_italic.reset();
  return set;
}

TEST(DrawTextRun, EmptyTextDrawsNothing) {
  const FontSet fonts;
  PdfPageBuilder page{{}, &fonts};
  draw_text_run(page, 10, 10, 12, true, true, "");
  EXPECT_TRUE(page.operations.empty());
}

TEST(DrawTextRun, FacesColoursAndTheDoubleStrike) {
  const FontSet standard;
  PdfPageBuilder page{{}, &standard};
  draw_text_run(page, 10, 20, 12, true, true, "BOLD");
  // The whole list is compared because the order matters: the grey is set before the text object
  // and black comes back after it, so later drawing does not inherit the grey.
  const std::vector<PdfOp> expected = {op::SetFillColour{0.42f, 0.42f, 0.42f},
                                       op::BeginText{},
                                       op::SetTextPosition{10, 20},
                                       op::SetFont{StandardFont::courier_bold, 12},
                                       op::ShowText{"BOLD"},
                                       op::EndText{},
                                       op::SetFillColour{0, 0, 0}};
  EXPECT_EQ(page.operations, expected);

  const FontSet no_bold = family_without_bold();
  PdfPageBuilder twice{{}, &no_bold};
  draw_text_run(twice, 10, 20, 12, true, false, "BOLD");
  const auto positions = all_of<op::SetTextPosition>(twice.operations);
  ASSERT_EQ(positions.size(), 2u);
  // The second strike stands 0.35 pt to the right of the first. The tolerance is there because
  // float coordinates do not hold 10.35 exactly.
  EXPECT_NEAR(positions[1].x - positions[0].x, 0.35, 1e-5);
  for (const auto& font : all_of<op::SetFont>(twice.operations)) {
    EXPECT_EQ(font.face, FontFace(FontId{0}));
  }
}

TEST(DrawTagMark, ShapesAroundTheRun) {
  const FontSet fonts;
  PdfPageBuilder page{{}, &fonts};
  draw_tag_mark(page, TagMarkShape::circle, {1, 0, 0}, 100, 200, 36);
  const auto capsule = all_of<op::Line>(page.operations).at(0);
  ASSERT_EQ(capsule.points.size(), 15u);
  EXPECT_TRUE(capsule.closed);
  // 12 pt high, width + 5 wide: r = 6 and half circles at both ends.
  EXPECT_EQ(capsule.points[0], (PathPoint{97.5f + 6, 209}));
  // The run starts at 100 and is 36 wide, so the capsule spans 36 + 5 = 41 from 97.5 to 138.5. Its
  // rightmost point lies at half height, 197 + 6 = 203.
  EXPECT_EQ(capsule.points[4], (PathPoint{138.5f, 203}));

  page.operations.clear();
  draw_tag_mark(page, TagMarkShape::circle, {1, 0, 0}, 100, 200, 4);
  // Narrower than a character: r = (width + 5) / 2, the ends meet.
  const auto narrow = all_of<op::Line>(page.operations).at(0);
  // Here r = (4 + 5) / 2 = 4.5, less than the 6 of half the height, so the straight edge from
  // point 0 to point 1 has no length.
  EXPECT_FLOAT_EQ(narrow.points[1].x - narrow.points[0].x, 0);

  page.operations.clear();
  draw_tag_mark(page, TagMarkShape::box, {0, 1, 0}, 100, 200, 36);
  // The box is tighter than the capsule: 1.5 pt on each side, so x = 98.5 and width = 36 + 3.
  EXPECT_EQ(all_of<op::Rectangle>(page.operations).at(0),
            (op::Rectangle{98.5f, 197, 39, 12, Paint::stroke}));
  EXPECT_EQ(page.operations.back(), PdfOp(op::SetOutlineColour{0, 0, 0}));
}

TEST(FinishSheetPage, FooterEndsFortyEightPointsFromTheEdge) {
  const FontSet fonts;
  PdfPageBuilder page{{}, &fonts};
  page.operations.emplace_back(op::SaveState{});
  std::vector<PdfPage> pages;
  const PageGeometry letter = page_geometry(core::default_document_settings());
  finish_sheet_page(letter, 12, 40, page, pages);
  EXPECT_TRUE(page.operations.empty());
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_FLOAT_EQ(pages[0].width_mm, 215.9f);
  const auto position = all_of<op::SetTextPosition>(pages[0].operations).at(0);
  // Each character is 4.8 pt wide and 14 of them take 67.2, so the text starts at 496.8 and ends
  // at 564.
  EXPECT_FLOAT_EQ(position.x, 612 - 48 - 67.2f);  // "Sheet 12 of 40": 14 characters
  EXPECT_FLOAT_EQ(position.y, 44);
  EXPECT_EQ(all_of<op::ShowText>(pages[0].operations).at(0).text, "Sheet 12 of 40");
}

TEST(PageGeometryOfSettings, LetterAndA4) {
  core::DocumentSettings settings = core::default_document_settings();
  const PageGeometry letter = page_geometry(settings);
  // 54 rows of 12 pt take 648, which leaves 72 above and 72 below on a height of 792.
  EXPECT_EQ(letter.lines_per_page, 54u);
  EXPECT_FLOAT_EQ(letter.height, 792);
  EXPECT_FLOAT_EQ(letter.top, 72);
  EXPECT_FLOAT_EQ(letter.header, 36);
  settings.page_size = core::PageSize::a4;
  const PageGeometry a4 = page_geometry(settings);
  // A4 is about 841.89 high; less 144 for the margins that is 697.89, or 58.16 rows, and only
  // whole rows count.
  EXPECT_EQ(a4.lines_per_page, 58u);
  EXPECT_FLOAT_EQ(a4.width, 595.28f);
  EXPECT_FLOAT_EQ(a4.height_mm, 297);
}

}  // namespace
}  // namespace brevane::pdf
