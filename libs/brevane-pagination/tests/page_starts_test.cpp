/*
 * Checks how small scripts turn into rows and pages: scene lengths in eighths, where each page
 * starts, and element positions as a page number plus a fraction. Scripts are sized by counting
 * rows against a default page of 54, so one row more or less can change the expected values. Each
 * test builds its own script and shares no state.
 */
#include "brevane/pagination/page_starts.hpp"

#include <string>

#include "pagination_cases.hpp"

namespace brevane::pagination {
namespace {

using core::ElementType;

using cases::element;

// An action of `count` lines on consecutive rows.
core::ScreenplayElement lines(std::size_t count) {
  // The text starts with one line, so a count of 0 still gives one.
  std::string text = "Line.";
  for (std::size_t i = 1; i < count; ++i) text += "\nLine.";
  return element(ElementType::action, text);
}

// The expected eighths are rows times 8 over 54, rounded up: 27 rows give exactly 4, while 28 give
// 4.15 and so 5.
TEST(SceneLengths, EighthsOfTheRowsAScenePrintsOn) {
  struct Case {
    std::size_t rows;
    std::uint32_t eighths;
  };
  // A heading, its gap and n action lines take n + 2 rows.
  for (const Case c : {Case{1, 1}, Case{27, 4}, Case{28, 5}, Case{54, 8}, Case{55, 9}}) {
    SCOPED_TRACE(c.rows);
    std::vector<core::ScreenplayElement> script{element(ElementType::scene_heading, "INT. A")};
    // A heading alone takes 1 row; the check also keeps rows - 2 from wrapping round to a huge
    // unsigned count.
    if (c.rows > 1) script.push_back(lines(c.rows - 2));
    const std::vector<SceneLength> lengths = scene_lengths(script, {});
    ASSERT_EQ(lengths.size(), 1u);
    EXPECT_EQ(lengths[0].eighths, c.eighths);
    EXPECT_EQ(lengths[0].label, "1");
  }
}

TEST(SceneLengths, OnlyTheScenesOwnRowsCount) {
  const std::vector<core::ScreenplayElement> script{
      lines(10),  // before any scene
      element(ElementType::scene_heading, "INT. A"),
      lines(25),                                 // rows 13 to 39: 27 rows
      element(ElementType::new_act, "ACT TWO"),  // closes the scene
      lines(3),                                  // belongs to no scene
      element(ElementType::scene_heading, "INT. B"),
      lines(4),  // 6 rows with the heading
  };
  const std::vector<SceneLength> lengths = scene_lengths(script, {});
  ASSERT_EQ(lengths.size(), 2u);
  EXPECT_EQ(lengths[0].element, 1u);
  EXPECT_EQ(lengths[0].eighths, 4u);
  EXPECT_EQ(lengths[1].element, 5u);
  EXPECT_EQ(lengths[1].eighths, 1u);  // 7 rows
}

TEST(SceneLengths, APictureCountsTheRowsOfItsDrawnHeight) {
  std::vector<core::ScreenplayElement> script{element(ElementType::scene_heading, "INT. A"),
                                              element(ElementType::action, "Map.")};
  script[1].image = core::ElementImage{{}, 1, 4.5};     // 27 rows drawn, from row 2
  // 30 * 8 / 54 is 4.44, rounded up to 5; heading, gap and caption alone would give 1.
  EXPECT_EQ(scene_lengths(script, {})[0].eighths, 5u);  // rows 0 to 29 and the caption: 30
}

TEST(PageBreaks, ListsPagesWithWhereTheyContinue) {
  core::DocumentSettings settings;
  settings.continuations.split_scenes = true;
  // The 44 action lines fill rows 2 to 45, so the speech begins near the foot and has to split.
  std::vector<core::ScreenplayElement> script{element(ElementType::scene_heading, "INT. A"),
                                              lines(44), element(ElementType::character, "MARA"),
                                              element(ElementType::dialogue, "")};
  script.back().text =
      "One two three four five six. Seven eight nine ten eleven twelve. "
      "Thirteen fourteen fifteen sixteen seventeen. Eighteen nineteen twenty.";
  const std::vector<PageStart> starts = page_breaks(script, settings);
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0], (PageStart{"1", 0, 0, false, false}));
  EXPECT_EQ(starts[1].element, 3u);
  EXPECT_EQ(starts[1].line, 2u);  // the third dialogue line, below the repeated cue
  EXPECT_TRUE(starts[1].continued_speech);
  EXPECT_TRUE(starts[1].continued_scene);
}

TEST(ElementPagePositions, PageNumberPlusTheRowFraction) {
  // 2 + 52 rows fill page 1 exactly, so the 26 lines take rows 0 to 25 of page 2 and, after a gap,
  // the last element sits on row 27.
  std::vector<core::ScreenplayElement> script{element(ElementType::scene_heading, "INT. A"),
                                              lines(52), lines(26),
                                              element(ElementType::action, "")};
  const ElementPagePositions positions = element_page_positions(script, {});
  ASSERT_EQ(positions.positions.size(), 4u);
  EXPECT_DOUBLE_EQ(positions.positions[0], 1.0);
  EXPECT_DOUBLE_EQ(positions.positions[1], 1.0 + 2.0 / 54);
  EXPECT_DOUBLE_EQ(positions.positions[2], 2.0);  // moved to page 2 whole
  EXPECT_DOUBLE_EQ(positions.positions[3], 2.5);  // row 27 of page 2
  // An empty action still takes one row.
  EXPECT_DOUBLE_EQ(positions.end, 2.5 + 1.0 / 54);

  const ElementPagePositions one = element_page_positions({lines(1)}, {});
  EXPECT_DOUBLE_EQ(one.positions[0], 1.0);
  EXPECT_DOUBLE_EQ(one.end, 1.0 + 1.0 / 54);
}

}  // namespace
}  // namespace brevane::pagination
