// The sheets' layouts where the PDF text cannot show them: Beat Board tiles
// on boards of any extent, index-card title and band, report columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "brevane/pdf/beat_board_sheet.hpp"
#include "brevane/pdf/index_card_sheet.hpp"
#include "brevane/pdf/report_sheet.hpp"
#include "drawn_text.hpp"

namespace brevane::pdf {
namespace {

PageGeometry letter() {
  return page_geometry(core::DocumentSettings{});
}

core::Beat beat_at(double x, double y, double width = 200, double height = 92) {
  core::Beat beat;
  beat.rect = {x, y, width, height};
  return beat;
}

core::BeatGroup group_at(double x, double y, double width, double height) {
  core::BeatGroup group;
  group.rect = {x, y, width, height};
  return group;
}

TEST(BeatBoardTiles, OnePageCentredWhenTheBoardFits) {
  core::BeatBoard board;
  board.beats.push_back(beat_at(10, 20));
  const auto tiles = beat_board_tiles(board, letter());
  ASSERT_TRUE(tiles);
  ASSERT_EQ(tiles->size(), 1u);
  const BoardTile& tile = tiles->front();
  EXPECT_DOUBLE_EQ(tile.scale, 0.75);  // min(720/200, 516/92, 0.75)
  EXPECT_DOUBLE_EQ(tile.left, 36 + (720 - 150) / 2.0);
  EXPECT_DOUBLE_EQ(tile.top, 552 - (516 - 69) / 2.0);
}

TEST(BeatBoardTiles, WideBoardsTileAndSkipEmptyTiles) {
  // 5,000 units wide: 4 columns of 1,600; the third holds nothing.
  core::BeatBoard board;
  board.beats.push_back(beat_at(0, 0));
  board.beats.push_back(beat_at(1700, 0));
  board.beats.push_back(beat_at(4800, 0));
  const auto tiles = beat_board_tiles(board, letter());
  ASSERT_TRUE(tiles);
  ASSERT_EQ(tiles->size(), 3u);
  EXPECT_DOUBLE_EQ((*tiles)[0].origin_x, 0);
  EXPECT_DOUBLE_EQ((*tiles)[1].origin_x, 1600);
  EXPECT_DOUBLE_EQ((*tiles)[2].origin_x, 4800);
  for (const BoardTile& tile : *tiles) EXPECT_DOUBLE_EQ(tile.scale, 0.45);
}

TEST(BeatBoardTiles, HugeOrBrokenBoardsNeitherHangNorDrawNonsense) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  // A group 10^9 units wide would take 625,000 pages: refused at once.
  core::BeatBoard huge;
  huge.groups.push_back(group_at(0, 0, 1e9, 300));
  const auto refused = beat_board_tiles(huge, letter());
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), PdfExportError::beat_board_too_large);

  // Two beats far apart: two pages, however wide the gap between them.
  core::BeatBoard apart;
  apart.beats.push_back(beat_at(0, 0));
  apart.beats.push_back(beat_at(1e12, 1e12));
  const auto two = beat_board_tiles(apart, letter());
  ASSERT_TRUE(two);
  EXPECT_EQ(two->size(), 2u);

  // A beat across several tiles whose column index is past 2^53, where
  // adding one to a double no longer moves it: counted, not looped forever.
  core::BeatBoard distant;
  distant.beats.push_back(beat_at(0, 0));
  distant.beats.push_back(beat_at(1e20, 0, 1e5, 92));
  const auto distant_tiles = beat_board_tiles(distant, letter());
  ASSERT_TRUE(distant_tiles);
  EXPECT_GE(distant_tiles->size(), 2u);
  // Spanning more than a double holds: too large.
  core::BeatBoard endless;
  endless.beats.push_back(beat_at(-1.7e308, 0));
  endless.beats.push_back(beat_at(1.7e308, 0));
  EXPECT_FALSE(beat_board_tiles(endless, letter()));

  // Items with no height on the board's top edge (or whose height vanishes
  // beside a huge coordinate) overlap no tile strictly; each still gets the
  // page of its top-left corner, so the sheet is never empty.
  core::BeatBoard flat;
  flat.beats.push_back(beat_at(0, 0, 200, 0));
  flat.beats.push_back(beat_at(4800, 0, 200, 0));
  const auto flat_tiles = beat_board_tiles(flat, letter());
  ASSERT_TRUE(flat_tiles);
  ASSERT_EQ(flat_tiles->size(), 2u);
  EXPECT_DOUBLE_EQ((*flat_tiles)[1].origin_x, 4800);
  core::BeatBoard vanishing;
  vanishing.beats.push_back(beat_at(0, 0));
  vanishing.beats.push_back(beat_at(1e300, 1e300, 1e3, 1e277));
  const auto vanishing_tiles = beat_board_tiles(vanishing, letter());
  ASSERT_TRUE(vanishing_tiles);
  EXPECT_EQ(vanishing_tiles->size(), 2u);

  // Rectangles that are not finite are left out of the bounds.
  core::BeatBoard broken;
  broken.beats.push_back(beat_at(nan, 0));
  broken.beats.push_back(beat_at(0, 0, inf, 10));
  broken.groups.push_back(group_at(5, 5, 100, 100));
  const auto one = beat_board_tiles(broken, letter());
  ASSERT_TRUE(one);
  ASSERT_EQ(one->size(), 1u);
  EXPECT_DOUBLE_EQ(one->front().origin_x, 5);
  EXPECT_TRUE(std::isfinite(one->front().left));

  core::BrevaneDocument document;
  document.project.beat_board = broken;
  PdfDocument pdf;
  const auto pages = render_beat_board_pages(document, letter(), FontSet{}, pdf);
  ASSERT_TRUE(pages);
  ASSERT_EQ(pages->size(), 1u);
  EXPECT_FLOAT_EQ(pages->front().width_mm, letter().height_mm);  // landscape
  for (const PdfOp& operation : pages->front().operations) {
    if (const auto* r = std::get_if<op::Rectangle>(&operation)) {
      EXPECT_TRUE(std::isfinite(r->x) && std::isfinite(r->width));
    }
  }
}

TEST(BeatBoardSheet, ConnectionsToMissingBeatsAreNotDrawn) {
  core::BrevaneDocument document;
  core::BeatBoard& board = document.project.beat_board;
  board.beats = {beat_at(0, 0), beat_at(400, 0)};
  board.beats[0].id.bytes[15] = 1;
  board.beats[1].id.bytes[15] = 2;
  core::BeatConnection joined;
  joined.from = board.beats[0].id;
  joined.to = board.beats[1].id;
  core::BeatConnection dangling = joined;
  dangling.to.bytes[15] = 9;
  const auto lines = [&](std::vector<core::BeatConnection> connections) {
    board.connections = std::move(connections);
    PdfDocument pdf;
    const auto pages = render_beat_board_pages(document, letter(), FontSet{}, pdf);
    return std::count_if(pages->front().operations.begin(), pages->front().operations.end(),
                         [](const PdfOp& o) { return std::holds_alternative<op::Line>(o); });
  };
  EXPECT_EQ(lines({joined}), 1);
  EXPECT_EQ(lines({dangling}), 0);
}

TEST(BeatBoardSheet, ItemsReachingFarOffThePageAreCutNotBroken) {
  // Single-precision page numbers would be infinite for a beat 2e300 wide
  // (its negative height sends the bounds back to the origin: one page) and
  // for a connection to a beat 1e300 units away.
  core::BrevaneDocument wide;
  wide.project.beat_board.beats = {beat_at(-1e300, 0, 2e300, -1)};
  core::BrevaneDocument far;
  core::BeatBoard& board = far.project.beat_board;
  board.beats = {beat_at(0, 0), beat_at(1e300, 0)};
  board.beats[0].id.bytes[15] = 1;
  board.beats[1].id.bytes[15] = 2;
  core::BeatConnection connection;
  connection.from = board.beats[0].id;
  connection.to = board.beats[1].id;
  connection.label = "later";
  board.connections = {connection};

  std::size_t lines = 0;
  for (const core::BrevaneDocument* document : {&wide, &far}) {
    PdfDocument pdf;
    const auto pages = render_beat_board_pages(*document, letter(), FontSet{}, pdf);
    ASSERT_TRUE(pages);
    for (const PdfOp& operation : pages->front().operations) {
      if (const auto* r = std::get_if<op::Rectangle>(&operation)) {
        EXPECT_TRUE(std::isfinite(r->x + r->y + r->width + r->height));
      } else if (const auto* line = std::get_if<op::Line>(&operation)) {
        ++lines;
        // Cut, not bent: the line still runs level to the right.
        ASSERT_EQ(line->points.size(), 2u);
        EXPECT_TRUE(std::isfinite(line->points[1].x));
        EXPECT_FLOAT_EQ(line->points[0].y, line->points[1].y);
        EXPECT_GT(line->points[1].x, 756);
      } else if (const auto* at = std::get_if<op::SetTextPosition>(&operation)) {
        EXPECT_TRUE(std::isfinite(at->x + at->y));
      }
    }
  }
  EXPECT_EQ(lines, 1u);
}

TEST(IndexCardSheet, TitleBandAndPages) {
  std::vector<IndexCardRequest> cards(7);
  for (IndexCardRequest& card : cards) card.heading = "ext. road - night";
  cards[0].number = "12A";
  cards[0].heading = " int. house - day ";
  cards[0].color = "#abc";  // not "#rrggbb": no band
  cards[1].color = "teal";
  const auto pages = render_index_card_pages(cards, letter(), FontSet{});
  ASSERT_EQ(pages.size(), 2u);
  const auto texts = testing::drawn_texts(pages[0].operations);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0].text, "12A  INT. HOUSE - DAY");
  EXPECT_FLOAT_EQ(texts[0].x, 48);
  EXPECT_FLOAT_EQ(texts[0].y, 756 - 28);
  // Filled rectangles: only the second card's band.
  std::vector<op::Rectangle> bands;
  for (const PdfOp& operation : pages[0].operations) {
    const auto* r = std::get_if<op::Rectangle>(&operation);
    if (r && r->paint == Paint::fill) bands.push_back(*r);
  }
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_FLOAT_EQ(bands[0].x, 315);
  EXPECT_FLOAT_EQ(bands[0].y, 748);
  // The seventh card stands alone at the top left of page 2.
  EXPECT_EQ(testing::drawn_texts(pages[1].operations)[0].x, 48);
}

TEST(ReportColumns, WeightsOfAnySizeShareTheSpace) {
  std::vector<ReportColumnRequest> columns(2);
  columns[0].width = 1;
  columns[1].width = 3;
  auto layout = report_column_layout(columns, 612);
  ASSERT_EQ(layout.size(), 2u);
  EXPECT_FLOAT_EQ(layout[0].width, 496 / 4.0f);
  EXPECT_FLOAT_EQ(layout[1].x, 54 + 124 + 8);
  EXPECT_EQ(layout[0].chars, 22u);  // ⌊124 ÷ 5.4⌋
  for (float odd : {0.0f, -4.0f, std::numeric_limits<float>::quiet_NaN()}) {
    columns[0].width = odd;
    columns[1].width = 0;
    layout = report_column_layout(columns, 612);
    EXPECT_FLOAT_EQ(layout[0].width, layout[1].width);
  }
}

// The Character Report's columns: at their weights alone "Speeches" would get 7 characters.
TEST(ReportSheet, ColumnsAreNeverNarrowerThanAHeadingWord) {
  const std::vector<std::pair<std::string, float>> character_report = {
      {"Character", 2.4f}, {"Speeches", 1},         {"Words", 1},   {"Scenes", 0.9f},
      {"Length", 0.9f},    {"Scene numbers", 2.8f}, {"Pages", 2.2f}};
  std::vector<ReportColumnRequest> columns;
  for (const auto& [label, width] : character_report) columns.push_back({label, width, false});
  for (float page_width : {612.0f, 595.28f}) {
    const auto layout = report_column_layout(columns, page_width);
    ASSERT_EQ(layout.size(), columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const std::string& label = columns[i].label;
      const std::size_t space = label.find(' ');
      const std::size_t longest =
          space == std::string::npos ? label.size() : std::max(space, label.size() - space - 1);
      EXPECT_GE(layout[i].chars, longest) << label << " on " << page_width;
    }
    const auto& last = layout.back();
    EXPECT_NEAR(last.x + last.width, page_width - 54, 0.01) << "the table keeps its width";
  }
  // Words that cannot all fit side by side leave the weights alone.
  const std::vector<ReportColumnRequest> crowded(30, {"Wordywordword", 1, false});
  const auto layout = report_column_layout(crowded, 612);
  EXPECT_FLOAT_EQ(layout[0].width, layout[29].width);
}

}  // namespace
}  // namespace brevane::pdf
