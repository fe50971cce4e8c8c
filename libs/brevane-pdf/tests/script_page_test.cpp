/*
 * Renders single script pages from hand-made page lines and checks where revision marks, page
 * tint, header and footer slots, scene numbers and pictures end up. The lines stand in for the
 * paginator's result: each names its row, its element and the revision passes it carries, and the
 * ScriptPageContext adds settings, titles and scene numbers. render_script_page turns them into a
 * PdfPage, whose operations are read back as positioned text with drawn_texts or by type with
 * all_of. page_revision_set, tested on its own first, picks the one pass that stands for a whole
 * page.
 */
#include "brevane/pdf/script_page.hpp"

#include <gtest/gtest.h>

#include "drawn_text.hpp"

namespace brevane::pdf {
namespace {

using core::RevisionsShown;
using testing::all_of;
using testing::drawn_texts;

core::RevisionSet pass(std::uint32_t id, std::string mark = "*") {
  core::RevisionSet set;
  set.id = id;
  // The name is what the revised header shows, so a test can tell from the drawn text which pass
  // was chosen.
  set.name = "Pass " + std::to_string(id);
  set.color = "#2563c9";
  set.page_color = "#c6edfe";
  set.mark = std::move(mark);
  return set;
}

pagination::PageLine text_line(std::uint32_t row, std::vector<std::uint32_t> revisions = {},
                               std::size_t element = 0, std::size_t line_in_element = 0) {
  pagination::PageLine line;
  line.text = "Line " + std::to_string(row);
  line.row = row;
  // Body lines stand at 108, which lets the slot test below tell them from everything else drawn
  // on the page.
  line.x = 108;
  line.element = element;
  line.line = line_in_element;
  line.revisions = std::move(revisions);
  return line;
}

PageGeometry letter() {
  core::DocumentSettings settings;
  return page_geometry(settings);
}

TEST(PageRevisionSet, TheShownPassStandingLatestInSets) {
  struct Case {
    const char* name;
    RevisionsShown shown;
    std::optional<std::uint32_t> current;
    std::optional<std::uint32_t> expected;
  };
  // Sets [5, 2]; the page carries ids 2 and 5, and 9, which names no pass.
  const std::vector<Case> cases = {
      {"all: 2 stands after 5", RevisionsShown::all, std::nullopt, 2},
      {"collated", RevisionsShown::collated, std::nullopt, 2},
      {"active shows only the current pass", RevisionsShown::active, 5, 5},
      {"active without a current pass", RevisionsShown::active, std::nullopt, std::nullopt},
      {"none", RevisionsShown::none, 5, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core::Revisions revisions;
    // The place in this list decides which pass is later, not the id, so 2 beats 5.
    revisions.sets = {pass(5), pass(2)};
    revisions.shown = c.shown;
    revisions.current = c.current;
    // The lines are looked at together: the first alone would give 5, the second brings in 2. The
    // unknown 9 has to be passed over and not returned.
    EXPECT_EQ(page_revision_set({text_line(0, {9, 5}), text_line(1, {2})}, revisions), c.expected);
  }
}

TEST(RenderScriptPage, MarksTintAndRevisedHeader) {
  core::DocumentSettings settings;
  // Each pass has its own mark, so a drawn mark shows which pass it came from.
  settings.revisions.sets = {pass(1, "+"), pass(2), pass(3, "#")};
  settings.revisions.print_page_color = true;
  ScriptPageContext context;
  // The context points to the settings, so the changes made to them below take effect at the next
  // render, and they have to outlive the context.
  context.settings = &settings;
  const FontSet fonts;
  const std::vector<pagination::PageLine> lines = {text_line(0, {3, 1}), text_line(1, {1})};

  struct Case {
    const char* name;
    RevisionsShown shown;
    std::vector<std::string> marks;
  };
  // The first line carries passes 3 and 1, the second only 1. Under all, the second line shows its
  // own +; collated, the page's pass is 3 and the second line stays unmarked.
  const std::vector<Case> cases = {
      {"all: each line its own latest pass", RevisionsShown::all, {"#", "+"}},
      {"collated: only lines carrying the page's pass", RevisionsShown::collated, {"#"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings.revisions.shown = c.shown;
    const PdfPage page = render_script_page(letter(), lines, 4, "4", context, fonts);
    std::vector<std::string> marks;
    for (const auto& drawn : drawn_texts(page.operations)) {
      // Marks are recognised by their column alone. Exact comparison works because the test uses
      // the same constant as the expected position.
      if (drawn.x == revision_mark_x) marks.push_back(drawn.text);
    }
    EXPECT_EQ(marks, c.marks);
    // The tint of pass 3 fills the page before the content marker.
    ASSERT_GE(page.operations.size(), 4u);
    EXPECT_EQ(page.operations[1], PdfOp(op::Rectangle{0, 0, 612, 792, Paint::fill, true}));
    // The marker has to follow the tint, because the assembly puts a watermark right behind the
    // marker and the filled rectangle would otherwise cover it.
    EXPECT_EQ(page.operations[3], PdfOp(op::Marker{"BrevaneContent"}));
    // The header right slot: the pass's header text, then the page number.
    EXPECT_EQ(drawn_texts(page.operations).back().text, "Pass 3");
  }

  // Without the tint the page needs neither the rectangle nor the marker, though the passes are
  // still there.
  settings.revisions.print_page_color = false;
  const PdfPage plain = render_script_page(letter(), lines, 4, "4", context, fonts);
  EXPECT_TRUE(all_of<op::Marker>(plain.operations).empty());
  EXPECT_TRUE(all_of<op::Rectangle>(plain.operations).empty());
}

TEST(RenderScriptPage, BandSlotsAndSceneNumbersStandWhereTheyShould) {
  core::DocumentSettings settings;
  settings.header.center = "{title}";
  settings.header.right = "VWXYZ";
  settings.footer.left = "{author}";
  settings.page_numbers = true;
  settings.page_number_format.position = core::PageNumberPosition::bottom_right;
  ScriptPageContext context;
  context.settings = &settings;
  context.title = "0123456789";
  context.author = "Ann & Bo";
  // The entries are indexed by element: the heading is element 0 and gets 12A on both sides, while
  // element 1 has no number.
  context.scene_numbers = {std::string("12A"), std::nullopt};
  const FontSet fonts;
  // The heading wraps over two lines; only its first gets the numbers.
  std::vector<pagination::PageLine> lines = {text_line(0, {}, 0, 0), text_line(1, {}, 0, 1),
                                             text_line(3, {}, 1, 0)};
  pagination::PageLine continued = text_line(5, {}, 0, 0);
  // A heading continued on row 5 repeats the scene numbers, at 720 - 5 * 12 = 660, although an
  // ordinary line of that element has already shown them.
  continued.kind = pagination::PageLineKind::continued_head;
  lines.push_back(continued);

  const PdfPage page = render_script_page(letter(), lines, 2, "7A", context, fonts);
  std::vector<testing::DrawnText> others;
  for (const auto& drawn : drawn_texts(page.operations)) {
    // The left footer slot also starts at 108, so body lines are told apart by height too.
    if (drawn.x != 108 || drawn.y < 100 || drawn.y > 740) others.push_back(drawn);
  }
  const FontFace regular = fonts.regular;
  // At 7.2 pt a character the ten of the title take 72 and are centred on 324, the middle of 108
  // to 540, which gives 288. The five of the right slot start at 540 - 36 = 504. The footer shows
  // the page label 7A with a full stop, not the page's index.
  const std::vector<testing::DrawnText> expected = {
      {54, 720, "12A", regular},         {531, 720, "12A", regular},
      {54, 660, "12A", regular},         {531, 660, "12A", regular},
      {288, 756, "0123456789", regular}, {504, 756, "VWXYZ", regular},
      {108, 36, "Ann & Bo", regular},    {540 - 7.2f * 3, 36, "7A.", regular},
  };
  EXPECT_EQ(others, expected);
}

TEST(RenderScriptPage, PictureWithoutDecodedImageGetsAPlaceholder) {
  core::DocumentSettings settings;
  ScriptPageContext context;
  context.settings = &settings;
  pagination::PageLine picture;
  picture.kind = pagination::PageLineKind::picture;
  // The context holds no decoded images, so this id cannot be found and only the size of 144 x 72
  // is left to draw.
  picture.image = pagination::PageImage{core::new_uuid_v4(), 144, 72};
  picture.x = 108;
  picture.row = 2;
  const PdfPage page = render_script_page(letter(), {picture}, 1, "1", context, FontSet{});
  const auto boxes = all_of<op::Rectangle>(page.operations);
  // Exactly one outline is drawn. A rectangle's y is its lower edge, so a top at 705 and a height
  // of 72 put it at 633.
  ASSERT_EQ(boxes.size(), 1u);
  // Hanging from 9 pt above the baseline 792 - 72 - 24.
  EXPECT_EQ(boxes[0], (op::Rectangle{108, 696 + 9 - 72, 144, 72, Paint::stroke, true}));
}

}  // namespace
}  // namespace brevane::pdf
