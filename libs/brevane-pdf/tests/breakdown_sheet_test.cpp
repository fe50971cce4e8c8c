/*
 * Renders breakdown requests and checks the resulting drawing operations: where texts stand, which
 * outlines are drawn and how boxes flow over columns and pages. The helpers at the top build small
 * requests and search a page's operations. The expected places are worked out by hand in points
 * from the bottom left corner, so a change to the sheet's layout needs new numbers in several
 * tests. Character widths are 0.6 of the font size, for example 4.8 at 8 points.
 */
#include "brevane/pdf/breakdown_sheet.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "drawn_text.hpp"

namespace brevane::pdf {
namespace {

using testing::all_of;
using testing::drawn_texts;
using testing::DrawnText;
using testing::rounded;
using testing::same_place;
using testing::texts_of;

PageGeometry paper(core::PageSize size) {
  core::DocumentSettings settings;
  settings.page_size = size;
  return page_geometry(settings);
}

std::vector<PdfPage> render(const BreakdownRequest& request,
                            core::PageSize size = core::PageSize::letter) {
  // With an empty FontSet the pages use the standard Courier faces, which is what the expected
  // texts name.
  return render_breakdown_pages(request, paper(size), FontSet{});
}

// Names the entries after the box's first letter, so "Props" with 2 entries holds "P1" and "P2". A
// test can then tell from a text which box and which line it sees.
BreakdownBoxRequest box(std::string name, std::size_t entries,
                        core::TagMarkShape mark = core::TagMarkShape::highlight,
                        std::string color = "#8e24aa") {
  BreakdownBoxRequest out{std::move(name), std::move(color), mark, {}};
  for (std::size_t i = 1; i <= entries; ++i) {
    // Reads out.name, because `name` has been moved from by now.
    out.entries.push_back(out.name.substr(0, 1) + std::to_string(i));
  }
  return out;
}

// The scene fields are fixed, and tests that need others change them in the returned request.
BreakdownRequest one_sheet(std::vector<BreakdownBoxRequest> boxes, std::string synopsis = "") {
  BreakdownSheetRequest sheet{"12", "INT.", "HOUSE", "DAY", "1 3/8", "3", std::move(synopsis), {}};
  sheet.boxes = std::move(boxes);
  return {"Night Shift", "2024-05-01", {sheet}};
}

// Wants the text at its exact place and in its face, where `shows` asks just for the words.
bool draws(const PdfPage& page, const DrawnText& text) {
  const auto all = drawn_texts(page.operations);
  return std::find(all.begin(), all.end(), text) != all.end();
}

bool shows(const PdfPage& page, std::string_view text) {
  const auto all = texts_of(page.operations);
  return std::find(all.begin(), all.end(), text) != all.end();
}

// On Letter: the head's top is 744, the scene row's 666, the description's
// 630; under an empty description the boxes start at 589.
TEST(BreakdownSheet, OneSheetWithoutBoxes) {
  const auto pages = render(one_sheet({}));
  ASSERT_EQ(pages.size(), 1u);
  const PdfPage& page = pages[0];
  const FontFace regular = StandardFont::courier;
  const FontFace bold = StandardFont::courier_bold;
  // The sums show where a place comes from. The page count follows an 11-character label and a
  // space at 5.4 points each; HOUSE sits 5 points inside a cell that starts after the 12 % of the
  // width given to SCENE #; the footer's 12 characters at 4.8 points end at the right margin.
  for (const DrawnText& text : std::vector<DrawnText>{
           {54, 722, "BREAKDOWN SHEET #1", regular},
           {306, 723, "Page Count:", bold},
           {306 + 12 * 5.4f, 723, "1 3/8", bold},
           {440.16f, 723, "Date:", bold},
           {53, 693, "PROJECT TITLE", bold},
           {53, 680, "Night Shift", bold},
           {53, 657, "SCENE #", bold},
           {53, 644, "12", bold},
           {48 + 0.12f * 516 + 5, 644, "HOUSE", bold},
           {53, 621, "DESCRIPTION", bold},
           {48, 575, "Nothing is tagged in this scene.", regular},
           {612 - 48 - 12 * 4.8f, 44, "Sheet 1 of 1", regular},
       }) {
    EXPECT_TRUE(draws(page, text)) << text.text;
  }
  EXPECT_FALSE(shows(page, "(continued)"));
  // The head, the title row, the scene row and the 31-point description.
  const std::vector<op::Rectangle> outlines = {{48, 710, 516, 34, Paint::stroke},
                                               {48, 674, 516, 28, Paint::stroke},
                                               {48, 638, 516, 28, Paint::stroke},
                                               {48, 599, 516, 31, Paint::stroke}};
  // Compares the whole list in drawing order, so an extra rectangle fails the test as well as a
  // misplaced one.
  EXPECT_EQ(rounded(all_of<op::Rectangle>(page.operations)), rounded(outlines));
}

TEST(BreakdownSheet, DescriptionShowsThreeLines) {
  // Five lines for a space of three. The spaces after "three" must go before the ellipsis is
  // added, and the ellipsis shows that more text follows.
  const auto pages = render(one_sheet({}, "one\ntwo\nthree   \nfour\nfive"));
  const PdfPage& page = pages[0];
  EXPECT_TRUE(draws(page, {53, 610, "one", StandardFont::courier}));
  EXPECT_TRUE(draws(page, {53, 599, "two", StandardFont::courier}));
  EXPECT_TRUE(draws(page, {53, 588, "three\u2026", StandardFont::courier}));
  EXPECT_FALSE(shows(page, "four"));
  // 20 + 3 × 11 high; the message sits 10 + 14 under it.
  EXPECT_TRUE(
      draws(page, {48, 630 - 53 - 24, "Nothing is tagged in this scene.", StandardFont::courier}));
}

TEST(BreakdownSheet, FooterEndsAtTheRightMargin) {
  BreakdownRequest request = one_sheet({});
  // Copies the one sheet 40 times, so that the sheet number has two digits and the footer is two
  // characters longer. Its start must move left by 9.6 points for its end to stay at the margin.
  request.sheets.resize(40, request.sheets[0]);
  const auto pages = render(request);
  ASSERT_EQ(pages.size(), 40u);
  EXPECT_TRUE(
      draws(pages[11], {612 - 48 - 14 * 4.8f, 44, "Sheet 12 of 40", StandardFont::courier}));
  EXPECT_TRUE(shows(pages[11], "BREAKDOWN SHEET #12"));
}

// A box piece is the outline one column wide: its x, top and height.
struct Piece {
  float x;
  float top;
  float height;
  friend bool operator==(const Piece& a, const Piece& b) {
    return same_place(a.x, b.x) && same_place(a.top, b.top) && same_place(a.height, b.height);
  }
  friend std::ostream& operator<<(std::ostream& out, const Piece& p) {
    return out << "(" << p.x << ", " << p.top << ", " << p.height << ")";
  }
};

std::vector<Piece> pieces(const PdfPage& page, float column_width) {
  std::vector<Piece> out;
  for (const op::Rectangle& r : all_of<op::Rectangle>(page.operations)) {
    // The head and the scene rows are 516 points wide and the colour keys 20 or less, so the
    // column's width is enough to pick out the boxes.
    if (r.paint == Paint::stroke && same_place(r.width, column_width)) {
      // A rectangle's y is its lower edge; the tests speak of tops, hence the sum.
      out.push_back({r.x, r.y + r.height, r.height});
    }
  }
  return out;
}

TEST(BreakdownSheet, BoxesGoToTheHighestColumnAndContinue) {
  // Three columns share the 516 points between the margins with two gaps of 8, which makes each
  // about 166.67 wide.
  constexpr float column = (516.0f - 16) / 3;
  constexpr float middle = 48 + column + 8;
  constexpr float right = 48 + 2 * (column + 8);
  // The height of a piece with n entry lines: 29 points for the title and padding, and 11 a line.
  // 45 lines take 524 points and reach from 589 down to 65.
  const auto lines = [](float n) { return 29 + 11 * n; };
  BreakdownBoxRequest long_entries = box("Props", 0);
  // An entry line holds 25 characters, so 30 make two lines and the box has 80. The first column
  // takes 45 of them, which splits the 23rd entry between the columns.
  long_entries.entries.assign(40, std::string(30, 'x'));  // two lines each
  struct Case {
    const char* name;
    std::vector<BreakdownBoxRequest> boxes;
    std::vector<std::vector<Piece>> pages;
  };
  // Each case lists the pieces page by page in the order they are drawn. A box goes to the column
  // whose free top is highest: after ten lines in the first column, which end at 450, the middle
  // one is still free from 589. Boxes in one column stand 8 points apart, so 37 lines end at 153
  // and the next top is 145.
  const std::vector<Case> cases = {
      {"forty entries run on into the next column",
       {long_entries},
       {{{48, 589, lines(45)}, {middle, 589, lines(35)}}}},
      {"a short box after a long one starts the middle column",
       {box("Cast", 10), box("Props", 2)},
       {{{48, 589, lines(10)}, {middle, 589, lines(2)}}}},
      {"an empty box takes no room", {box("Sound", 0), box("Props", 1)}, {{{48, 589, lines(1)}}}},
      // Column tops end at 145, 112 and 112: four lines fit under the
      // first; one under the others is too few for a piece of three.
      {"ten lines facing room for four",
       {box("Cast", 37), box("Extras", 40), box("Stunts", 40), box("Props", 10)},
       {{{48, 589, lines(37)},
         {middle, 589, lines(40)},
         {right, 589, lines(40)},
         {48, 145, lines(4)}},
        {{48, 666, lines(6)}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto pages = render(one_sheet(c.boxes));
    // The count must match before the loop, which uses one index for both lists.
    ASSERT_EQ(pages.size(), c.pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
      EXPECT_EQ(pieces(pages[i], column), c.pages[i]) << "page " << i + 1;
      EXPECT_TRUE(shows(pages[i], "Sheet 1 of 1"));
    }
  }
}

TEST(BreakdownSheet, ContinuationPageRepeatsHeadAndTitleOnly) {
  const auto pages =
      render(one_sheet({box("Cast", 37), box("Extras", 40), box("Stunts", 40), box("Props", 10)}));
  ASSERT_EQ(pages.size(), 2u);
  const PdfPage& first = pages[0];
  const PdfPage& next = pages[1];
  // The first piece of Props: its title and four lines under the top 145.
  EXPECT_TRUE(draws(first, {54, 133.5f, "PROPS", StandardFont::courier_bold}));
  // The first entry's baseline is 31 points below the box's top, at 114, and the fourth is 33
  // lower at 81. A fifth line would take the box's lower edge to 61, past the room there is.
  EXPECT_TRUE(draws(first, {54, 81, "\u2022 P4", StandardFont::courier}));
  EXPECT_FALSE(shows(first, "\u2022 P5"));
  EXPECT_TRUE(draws(next, {54, 722, "BREAKDOWN SHEET #1", StandardFont::courier}));
  // The note follows the 18 characters of the heading at 8.4 points each, with a gap of 8.
  EXPECT_TRUE(draws(next, {54 + 8 + 18 * 8.4f, 723, "(continued)", StandardFont::courier}));
  EXPECT_TRUE(shows(next, "PROJECT TITLE"));
  EXPECT_FALSE(shows(next, "SCENE #"));
  EXPECT_FALSE(shows(next, "DESCRIPTION"));
  // Without the scene row and the description the boxes start at 666, where the scene row would
  // have been. The title is repeated 11.5 points below that, as it stood below 145 on the first
  // page.
  EXPECT_TRUE(draws(next, {54, 654.5f, "PROPS", StandardFont::courier_bold}));
  EXPECT_TRUE(draws(next, {54, 635, "\u2022 P5", StandardFont::courier}));
  EXPECT_TRUE(shows(next, "\u2022 P10"));
}

// Each key in the title band of a first box at (48, 589): kx = 188.67,
// ky = 577.
TEST(BreakdownSheet, BoxKeysShowTheCategoryMark) {
  constexpr float kx = 48 + (516.0f - 16) / 3 - 26;
  constexpr float ky = 577;
  // The swatch keeps 55 % of the colour's distance from white, so the grey 0.6 used for an unknown
  // colour is filled as 0.78. Its outline keeps the full 0.6.
  const float light_grey = 1 - 0.55f * (1 - 0.6f);
  struct Case {
    const char* name;
    core::TagMarkShape mark;
    std::string color;
    std::vector<PdfOp> expected;  // in order, other operations between
  };
  const std::vector<Case> cases = {
      {"an unknown colour gives a grey highlight swatch",
       core::TagMarkShape::highlight,
       "Teal",
       {op::SetFillColour{light_grey, light_grey, light_grey},
        op::Rectangle{kx, ky - 2.5f, 20, 9.5f, Paint::fill}, op::SetOutlineColour{0.6f, 0.6f, 0.6f},
        op::Rectangle{kx, ky - 2.5f, 20, 9.5f, Paint::stroke}}},
      {"an asterisk after abc",
       core::TagMarkShape::asterisk,
       "#ff0000",
       {op::SetTextPosition{kx + 2, ky}, op::ShowText{"abc"}, op::SetFillColour{1, 0, 0},
        op::SetTextPosition{kx + 16.4f, ky + 2.5f}, op::SetFont{StandardFont::courier_bold, 9},
        op::ShowText{"*"}}},
      {"a box around abc",
       core::TagMarkShape::box,
       "#00ff00",
       {op::SetTextPosition{kx + 2.5f, ky + 0.5f}, op::ShowText{"abc"},
        op::SetOutlineColour{0, 1, 0}, op::SetLineWidth{0.9f},
        op::Rectangle{kx + 2, ky - 4, 16, 12, Paint::stroke}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto pages = render(one_sheet({box("Props", 1, c.mark, c.color)}));
    const std::vector<PdfOp>& ops = pages[0].operations;
    // `at` stays on the operation just matched, and the next search starts there. Neighbours in
    // `expected` must therefore differ, or one drawn operation would satisfy both.
    auto at = ops.begin();
    for (const PdfOp& want : c.expected) {
      at = std::find_if(at, ops.end(), [&](const PdfOp& op) {
        if (op.index() != want.index()) return false;
        if (const auto* r = std::get_if<op::Rectangle>(&op)) {
          // Rectangles and text positions are sums of floats and are compared with some slack. The
          // other operations must be equal.
          return rounded({*r}) == rounded({std::get<op::Rectangle>(want)});
        }
        if (const auto* p = std::get_if<op::SetTextPosition>(&op)) {
          const auto& w = std::get<op::SetTextPosition>(want);
          return same_place(p->x, w.x) && same_place(p->y, w.y);
        }
        return op == want;
      });
      // Stops the case at the first missing operation, since a later search would have nothing
      // left to look through.
      ASSERT_NE(at, ops.end()) << "missing operation " << want.index();
    }
  }
}

TEST(BreakdownSheet, LongTextsAreCutOrWrapped) {
  // Each text is longer than its place, to show which ones are cut with an ellipsis and which
  // wrap. Cut texts lose one more character to the ellipsis: the scene number keeps 7 of the 8
  // that fit, the box title 24 of 25.
  BreakdownRequest request = one_sheet({box("Special Equipment and Rigging Crew", 0)});
  request.title = std::string(200, 'T');
  request.sheets[0].scene_number = "123456789AB";
  request.sheets[0].boxes[0].entries = {std::string(60, 'e')};
  const auto pages = render(request);
  const PdfPage& page = pages[0];
  // 506 pt at 10 pt hold 84 characters; the SCENE # box 8; a box title at
  // 8 pt 25.
  EXPECT_TRUE(shows(page, std::string(83, 'T') + "\u2026"));
  EXPECT_TRUE(shows(page, "1234567\u2026"));
  EXPECT_TRUE(shows(page, "SPECIAL EQUIPMENT AND RI\u2026"));
  // Entries wrap at 27 − 2 characters on Letter.
  EXPECT_TRUE(shows(page, "\u2022 " + std::string(25, 'e')));
  // Further lines of an entry start with two spaces in place of the bullet and its space, so the
  // text stays aligned. The 60 characters give 25, 25 and 10.
  EXPECT_TRUE(shows(page, "  " + std::string(25, 'e')));
  EXPECT_TRUE(shows(page, "  " + std::string(10, 'e')));
}

TEST(BreakdownSheet, ThreeSheetsOnLetterAndA4) {
  BreakdownRequest request = one_sheet({box("Props", 0)});
  // Exactly fills one line on Letter, so the narrower A4 column has to push the last character to
  // a second line.
  request.sheets[0].boxes[0].entries = {std::string(25, 'e')};
  request.sheets.resize(3, request.sheets[0]);
  const auto letter = render(request, core::PageSize::letter);
  const auto a4 = render(request, core::PageSize::a4);
  ASSERT_EQ(letter.size(), 3u);
  ASSERT_EQ(a4.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // Letter columns hold 25 characters an entry line, A4 columns 24.
    EXPECT_TRUE(shows(letter[i], "\u2022 " + std::string(25, 'e')));
    EXPECT_TRUE(shows(a4[i], "\u2022 " + std::string(24, 'e')));
    EXPECT_TRUE(shows(a4[i], "  e"));
    EXPECT_EQ(a4[i].width_mm, 210.0f);
  }
  // Taken from the page geometry, as A4 is not a whole number of points wide. The footer must
  // follow the right margin of the paper in use.
  const float a4_width = paper(core::PageSize::a4).width;
  EXPECT_TRUE(draws(a4[2], {a4_width - 48 - 12 * 4.8f, 44, "Sheet 3 of 3", StandardFont::courier}));
}

}  // namespace
}  // namespace brevane::pdf
