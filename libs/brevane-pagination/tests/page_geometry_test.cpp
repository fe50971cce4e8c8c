/*
 * Checks the page arithmetic: rows on a page from paper and margins, the columns and edges of an
 * element type, the rows and box of a picture, and the measures of dual columns. Four tests walk
 * separate tables of one JSON fixture, loaded once and then only read, so they can run in any
 * order. The picture box test chains the functions as a caller would, from height to wanted rows,
 * to granted rows, to the drawn box. The last test writes its expected numbers in the code.
 */
#include "brevane/pagination/page_geometry.hpp"

#include "pagination_cases.hpp"

namespace brevane::pagination {
namespace {

using namespace cases;

// Only "a4" selects A4; other text is read as letter.
core::PageSize page_size_of(const JsonValue& row) {
  return text(at(row, "page_size")) == "a4" ? core::PageSize::a4 : core::PageSize::letter;
}

class GeometryTable : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, so a fixture that fails to load affects all the
  // table tests.
  static void SetUpTestSuite() { table_ = test_support::load_fixture("pagination/geometry.json"); }
  static inline JsonValue table_;
};

TEST_F(GeometryTable, RowsPerPage) {
  for (const JsonValue& row : rows(table_, "rows")) {
    SCOPED_TRACE(text(at(row, "id")));
    core::PageMargins margins;
    margins.top = real(at(row, "top"));
    margins.bottom = real(at(row, "bottom"));
    const std::uint32_t count = rows_per_page(page_size_of(row), margins);
    EXPECT_EQ(count, whole(at(row, "rows")));
    // Takes the computed count, not the row's, so a wrong number of rows can fail both checks.
    EXPECT_EQ(usable_rows(count, flag_or(row, "split_scenes", false)), whole(at(row, "usable")));
  }
}

TEST_F(GeometryTable, ElementLayouts) {
  for (const JsonValue& row : rows(table_, "layouts")) {
    SCOPED_TRACE(text(at(row, "id")));
    core::ElementFormatOverrides overrides;
    // An unknown type name throws here and ends the test, instead of checking some default type.
    const auto type = core::find_element_type(text(at(row, "type"))).value();
    if (const JsonValue* format = find(row, "overrides")) {
      overrides[type] = format::read_element_format(*format).value();
    }
    const ElementLayouts layouts = element_layouts(page_size_of(row), overrides);
    const ElementLayout& layout = layout_of(layouts, type);
    EXPECT_EQ(layout.columns, whole(at(row, "columns")));
    // The fixture's double is narrowed first, so both sides have been rounded to float before they
    // are compared.
    EXPECT_FLOAT_EQ(layout.indent, static_cast<float>(real(at(row, "indent"))));
    EXPECT_FLOAT_EQ(layout.right_x, static_cast<float>(real(at(row, "right_x"))));
  }
}

TEST_F(GeometryTable, PictureRows) {
  for (const JsonValue& row : rows(table_, "pictures")) {
    SCOPED_TRACE(text(at(row, "id")));
    // The result is a double but must equal a whole number exactly, with no tolerance.
    EXPECT_EQ(wanted_picture_rows(static_cast<float>(real(at(row, "height")))),
              static_cast<double>(whole(at(row, "wanted"))));
  }
}

TEST_F(GeometryTable, PictureBoxes) {
  for (const JsonValue& row : rows(table_, "picture_boxes")) {
    SCOPED_TRACE(text(at(row, "id")));
    const auto type = core::find_element_type(text(at(row, "type"))).value();
    core::ElementFormatOverrides overrides;
    if (const JsonValue* format = find(row, "overrides")) {
      overrides[type] = format::read_element_format(*format).value();
    }
    const ElementLayouts layouts = element_layouts(core::PageSize::letter, overrides);
    const ElementLayout& layout = layout_of(layouts, type);
    core::ElementImage image;
    image.width = static_cast<float>(real(at(row, "width")));
    image.height = static_cast<float>(real(at(row, "height")));
    // The row's usable rows and text lines enter here, and the result, not the fixture's number,
    // goes on to the box. A wrong grant can therefore show up in the drawn size too.
    const std::uint32_t granted = granted_picture_rows(
        wanted_picture_rows(image.height), static_cast<std::uint32_t>(whole(at(row, "usable"))),
        whole(at(row, "text_lines")));
    EXPECT_EQ(granted, whole(at(row, "granted")));
    const PictureBox box = picture_box(layout, image, granted);
    EXPECT_NEAR(box.width, real(at(row, "drawn_width")), 0.005);
    EXPECT_NEAR(box.height, real(at(row, "drawn_height")), 0.005);
    EXPECT_NEAR(box.x, real(at(row, "x")), 0.005);
  }
}

TEST(PageGeometry, GeneratedLinesAndDualColumns) {
  EXPECT_FLOAT_EQ(continued_foot_x(paper_size(core::PageSize::letter)), 460.8f);
  // Needs a tolerance because the expected value is given to two decimals only.
  EXPECT_NEAR(continued_foot_x(paper_size(core::PageSize::a4)), 444.08, 0.001);
  const DualMeasure right_cue = dual_measure(core::ElementType::character, core::DualSide::second);
  EXPECT_FLOAT_EQ(right_cue.x, 367.2f);
  EXPECT_EQ(right_cue.columns, 20u);
  EXPECT_EQ(dual_measure(core::ElementType::lyrics, core::DualSide::first).columns, 27u);
  EXPECT_EQ(keep_with_rows(core::ElementType::scene_heading), 2u);
  EXPECT_EQ(keep_with_rows(core::ElementType::character), 1u);
  EXPECT_EQ(keep_with_rows(core::ElementType::action), 0u);
}

}  // namespace
}  // namespace brevane::pagination
