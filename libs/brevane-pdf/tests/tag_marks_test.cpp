#include "brevane/pdf/tag_marks.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "brevane/pdf/script_pdf.hpp"
#include "drawn_text.hpp"

namespace brevane::pdf {
namespace {

using testing::all_of;
using testing::drawn_texts;
using testing::DrawnText;
using testing::same_place;

TEST(LightenedTagColour, SixtyPercentWhiteInLowerCase) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"#000000", "#999999"},    {"#e53935", "#f5b0ae"},    {"#8e24aa", "#d2a7dd"},
      {"#FFFFFF", "#ffffff"},    {"teal", std::nullopt},    {"#fff", std::nullopt},
      {"#gg0000", std::nullopt}, {"#0000000", std::nullopt}};
  for (const auto& [colour, lightened] : cases) {
    EXPECT_EQ(lightened_tag_colour(colour), lightened) << colour;
  }
}

core::TagItem item(std::string category) {
  return {core::new_uuid_v4(), std::move(category), "Thing", "", {}};
}

core::ScreenplayElement action(std::string text) {
  core::ScreenplayElement made;
  made.id = core::new_uuid_v4();
  made.type = core::ElementType::action;
  made.text = std::move(text);
  return made;
}

TEST(ApplyTagMarks, OneHighlightSpanPerMarkedTag) {
  using core::TagMarkShape;
  core::BrevaneDocument document;
  core::Breakdown& breakdown = document.project.breakdown;
  breakdown.categories = {{"props", "Props", "#8e24aa", TagMarkShape::highlight, {}},
                          {"wardrobe", "Wardrobe", "teal", TagMarkShape::circle, {}},
                          {"greenery", "Greenery", "teal", TagMarkShape::highlight, {}},
                          {"notes", "Notes", "#000000", TagMarkShape::box, {}},
                          {"notes", "Notes", "#ff0000", TagMarkShape::underline, {}}};
  breakdown.items = {item("props"), item("wardrobe"), item("greenery"), item("notes")};
  const auto& items = breakdown.items;
  core::ScreenplayElement element = action("A coat on a chair.");
  element.styles = {{core::TextStyleKind::bold, 0, 1, std::nullopt}};
  element.tags = {{items[0].id, 0, 4}, {items[1].id, 5, 9},         {items[2].id, 0, 3},
                  {items[3].id, 0, 2}, {core::new_uuid_v4(), 0, 1}, {items[0].id, 3, 3},
                  {items[0].id, 4, 2}, {items[0].id, 10, 400}};
  document.project.elements = {element};

  const pagination::HighlightOverlay tags = apply_tag_marks(document);
  EXPECT_EQ(tags.values,
            (std::vector<std::string>{"#d2a7dd", "tag-mark:circle:teal", "tag-mark:box:#000000",
                                      "tag-mark:underline:#ff0000"}));
  using Span = pagination::HighlightSpan;
  const std::vector<std::vector<Span>> expected = {{
      {0, 4, 0},
      {5, 9, 1},
      // A later category with the same id counts.
      {0, 2, 3},
      // Past the end: clipped where the spans are laid out.
      {10, 400, 0},
  }};
  EXPECT_EQ(tags.spans, expected);
  EXPECT_EQ(document.project.elements[0].styles.size(), 1u);
}

// A tagged action on a Letter page: each tag's mark sits on the tagged
// words of its printed line, found by where the words are drawn.
struct Tagged {
  core::BrevaneDocument document;
  std::vector<PdfOp> plain;
  std::vector<PdfOp> marked;
};

Tagged tagged_script() {
  Tagged out;
  core::Breakdown& breakdown = out.document.project.breakdown;
  // Standard categories: wardrobe circle, makeup asterisk, special
  // equipment box, notes underline, props highlight.
  breakdown.items = {item("wardrobe"), item("makeup"), item("special_equipment"), item("notes"),
                     item("props")};
  const auto& items = breakdown.items;
  core::ScreenplayElement first = action("Mara pulls on her COAT and waits.");
  first.tags = {
      {items[0].id, 18, 22}, {items[1].id, 27, 32}, {items[2].id, 5, 11}, {items[4].id, 0, 4}};
  // 61 characters a line: the underline runs from "tail" on line one to
  // "end" on line two.
  core::ScreenplayElement second = action(std::string(50, 'x') + " the tail of it and the end.");
  second.tags = {{items[3].id, 55, 78}};
  out.document.project.elements = {first, second};
  const PageGeometry geometry = page_geometry(out.document.project.settings);
  out.plain = render_script_pdf(out.document, geometry, false, false, false, FontSet{}, {})
                  ->at(0)
                  .operations;
  const pagination::HighlightOverlay tags = apply_tag_marks(out.document);
  out.marked = testing::in_page_space(
      render_script_pdf(out.document, geometry, false, false, false, FontSet{}, {}, &tags)
          ->at(0)
          .operations);
  return out;
}

// Where `text` is drawn inside a run of (ASCII) text; tags never split the
// runs, which hold whole lines.
DrawnText where(const std::vector<PdfOp>& ops, std::string_view text) {
  for (DrawnText drawn : drawn_texts(ops)) {
    const std::size_t at = drawn.text.find(text);
    if (at == std::string::npos) continue;
    drawn.x += static_cast<float>(at) * 7.2f;
    drawn.text = std::string(text);
    return drawn;
  }
  ADD_FAILURE() << "not drawn: " << text;
  return {};
}

TEST(TaggedScript, MarksSitOnTheTaggedWords) {
  const Tagged script = tagged_script();
  const auto& ops = script.marked;

  // Circle: the closed rounded outline around COAT.
  const DrawnText coat = where(ops, "COAT");
  const auto lines = all_of<op::Line>(ops);
  const auto circle =
      std::find_if(lines.begin(), lines.end(), [](const op::Line& l) { return l.closed; });
  ASSERT_NE(circle, lines.end());
  ASSERT_EQ(circle->points.size(), 15u);
  EXPECT_TRUE(same_place(circle->points[0].x, coat.x - 2.5f + 6));
  EXPECT_TRUE(same_place(circle->points[0].y, coat.y + 9));
  EXPECT_TRUE(same_place(circle->points[4].x, coat.x + 4 * 7.2f + 2.5f));

  // Asterisk: 9 pt "*" just after "waits", 4 pt above its baseline.
  const DrawnText waits = where(ops, "waits");
  const DrawnText star = where(ops, "*");
  EXPECT_TRUE(same_place(star.x, waits.x + 5 * 7.2f));
  EXPECT_TRUE(same_place(star.y, waits.y + 4));
  const auto fonts = all_of<op::SetFont>(ops);
  EXPECT_NE(std::find(fonts.begin(), fonts.end(), op::SetFont{StandardFont::courier_bold, 9}),
            fonts.end());

  // Box: the tag covers "pulls " and is drawn round "pulls" alone.
  const DrawnText pulls = where(ops, "pulls ");
  const auto rectangles = all_of<op::Rectangle>(ops);
  const auto box = std::find_if(rectangles.begin(), rectangles.end(),
                                [](const op::Rectangle& r) { return r.paint == Paint::stroke; });
  ASSERT_NE(box, rectangles.end());
  EXPECT_TRUE(same_place(box->x, pulls.x - 1.5f));
  EXPECT_TRUE(same_place(box->width, 5 * 7.2f + 3));

  // Highlight: #d2a7dd behind "Mara".
  const DrawnText mara = where(ops, "Mara");
  const auto fills =
      std::find_if(rectangles.begin(), rectangles.end(), [&](const op::Rectangle& r) {
        return r.paint == Paint::fill && same_place(r.x, mara.x) && same_place(r.width, 4 * 7.2f);
      });
  EXPECT_NE(fills, rectangles.end());
  const auto colours = all_of<op::SetFillColour>(ops);
  EXPECT_NE(std::find(colours.begin(), colours.end(),
                      op::SetFillColour{0xd2 / 255.0f, 0xa7 / 255.0f, 0xdd / 255.0f}),
            colours.end());

  // Underline: one mark on each of the two printed lines.
  std::vector<float> underlines;
  for (const op::Line& line : lines) {
    if (!line.closed && line.points.size() == 2) underlines.push_back(line.points[0].y);
  }
  ASSERT_EQ(underlines.size(), 2u);
  EXPECT_TRUE(same_place(underlines[0] - underlines[1], 12));
}

TEST(TaggedScript, TagsLeaveTheTextAsItIs) {
  // The same runs at the same places: the marks only add shapes and the
  // asterisk.
  const Tagged script = tagged_script();
  std::vector<DrawnText> marked = drawn_texts(script.marked);
  std::erase_if(marked, [](const DrawnText& drawn) { return drawn.text == "*"; });
  EXPECT_EQ(marked, drawn_texts(script.plain));
}

TEST(TaggedScript, UnderlinesAfterAMarkKeepThePagesLineWidth) {
  core::BrevaneDocument document;
  document.project.breakdown.items = {item("special_equipment")};
  core::ScreenplayElement tagged = action("A crate.");
  tagged.tags = {{document.project.breakdown.items[0].id, 2, 7}};
  core::ScreenplayElement underlined = action("Later.");
  underlined.styles = {{core::TextStyleKind::underline, 0, 6, std::nullopt}};
  document.project.elements = {tagged, underlined};
  const pagination::HighlightOverlay tags = apply_tag_marks(document);
  const auto pages = render_script_pdf(document, page_geometry(document.project.settings), false,
                                       false, false, FontSet{}, {}, &tags);
  ASSERT_TRUE(pages);
  // The line width in force at each stroke, states saved and restored.
  std::vector<float> widths = {1};
  std::vector<float> at_strokes;
  for (const PdfOp& op : pages->at(0).operations) {
    if (std::holds_alternative<op::SaveState>(op)) widths.push_back(widths.back());
    if (std::holds_alternative<op::RestoreState>(op)) widths.pop_back();
    if (const auto* set = std::get_if<op::SetLineWidth>(&op)) widths.back() = set->width;
    if (std::holds_alternative<op::Line>(op) || std::holds_alternative<op::Rectangle>(op)) {
      at_strokes.push_back(widths.back());
    }
  }
  // The box, then the underline of "Later."
  EXPECT_EQ(at_strokes, (std::vector<float>{0.9f, 0.6f}));
}

TEST(TaggedScript, WithoutTheFlagNoTagIsDrawn) {
  const Tagged script = tagged_script();
  EXPECT_TRUE(all_of<op::Rectangle>(script.plain).empty());
  EXPECT_TRUE(all_of<op::Line>(script.plain).empty());
  const auto texts = testing::texts_of(script.plain);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "*"), 0);
}

}  // namespace
}  // namespace brevane::pdf
