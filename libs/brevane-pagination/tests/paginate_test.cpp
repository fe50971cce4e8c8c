/*
 * Runs whole scripts through paginate and checks the pages that come back: labels, rows, generated
 * CONTINUED lines, emphasis and the element each line points at. Most scripts come from one helper
 * that gives every element a predictable row, so page counts can be worked out by hand. The last
 * test feeds extreme margins and sizes and checks only bounds, not exact pages.
 */
#include "brevane/pagination/paginate.hpp"

#include <cmath>
#include <limits>

#include "pagination_cases.hpp"

namespace brevane::pagination {
namespace {

using core::ElementType;

using cases::element;

// Returns count + 1 elements, the heading at index 0. Each action takes a row and a gap, so on an
// unbroken page action k sits on row 2k.
std::vector<core::ScreenplayElement> scene_of_one_liners(std::size_t count) {
  std::vector<core::ScreenplayElement> elements{element(ElementType::scene_heading, "INT. HALL")};
  for (std::size_t i = 0; i < count; ++i)
    elements.push_back(element(ElementType::action, "Steps."));
  return elements;
}

// Generated lines count too, so the total can exceed the script's own lines.
std::size_t line_count(const PaginatedScript& script) {
  std::size_t count = 0;
  for (const auto& page : script.pages) count += page.size();
  return count;
}

TEST(Paginate, EmptyScriptIsOneEmptyPageLabelledOne) {
  const PaginatedScript script = paginate({}, core::default_document_settings());
  ASSERT_EQ(script.pages.size(), 1u);
  EXPECT_TRUE(script.pages[0].empty());
  EXPECT_EQ(script.labels, std::vector<std::string>{"1"});
  EXPECT_EQ(script.rows_per_page, 54u);
  EXPECT_FLOAT_EQ(script.paper.width_pt, 612.0f);
  EXPECT_FLOAT_EQ(script.top_margin_pt, 72.0f);
  EXPECT_FLOAT_EQ(script.header_margin_pt, 36.0f);
}

TEST(Paginate, ContinuedScenesCountTheirPages) {
  core::DocumentSettings settings;
  settings.continuations.split_scenes = true;
  // Heading and 60 spaced actions need 121 rows, more than two pages of 54. The first continuation
  // carries no number; counting shows from the second.
  const PaginatedScript script = paginate(scene_of_one_liners(60), settings);
  ASSERT_EQ(script.pages.size(), 3u);
  const PageLine& foot = script.pages[0].back();
  EXPECT_EQ(foot.kind, PageLineKind::continued_foot);
  EXPECT_EQ(foot.text, "(CONTINUED)");
  EXPECT_EQ(foot.row, 53u);
  EXPECT_EQ(script.pages[1][0].text, "CONTINUED:");
  EXPECT_EQ(script.pages[1][0].row, 0u);
  EXPECT_EQ(script.pages[1][1].row, 2u);
  EXPECT_EQ(script.pages[2][0].text, "CONTINUED: (2)");
}

TEST(Paginate, LocksLabelPagesBeforeAndAfter) {
  std::vector<core::ScreenplayElement> elements = scene_of_one_liners(60);
  // Offset 0 starts page 12 at this element. The 20 elements before it fit on one page, labelled
  // A12; the 41 from it on need two, so the overflow becomes 12A.
  elements[20].page_locks = {{"12", 0}};
  const PaginatedScript script = paginate(elements, core::default_document_settings());
  EXPECT_EQ(script.labels, (std::vector<std::string>{"A12", "12", "12A"}));
}

TEST(Paginate, ElementIndicesStayThoseOfTheDocument) {
  // A lock at the end of an element moves on to the next, but the lines keep
  // pointing at the elements as the caller gave them.
  std::vector<core::ScreenplayElement> elements = scene_of_one_liners(3);
  // "Steps." has 6 characters, so offset 6 is its end and page 5 opens with element 2.
  elements[1].page_locks = {{"5", 6}};
  const PaginatedScript script = paginate(elements, core::default_document_settings());
  ASSERT_EQ(script.pages.size(), 2u);
  EXPECT_EQ(script.labels[1], "5");
  EXPECT_EQ(script.pages[1][0].element, 2u);
}

TEST(Paginate, EmphasisComesFromTheTypeForTextAndRepeatedCues) {
  const PaginatedScript script =
      paginate(scene_of_one_liners(1), core::default_document_settings());
  EXPECT_TRUE(script.pages[0][0].bold);   // scene heading
  EXPECT_FALSE(script.pages[0][1].bold);  // action
  // Bold from the type is a flag on the line and adds no entry to styles.
  EXPECT_TRUE(script.pages[0][0].styles.empty());
}

// Documents that were never validated must still paginate, end and keep
// every line on its page.
TEST(Paginate, HostileSettingsAndSizesStillEnd) {
  struct Case {
    const char* id;
    double top;
    double bottom;
    bool split_scenes;
    float image_height;
  };
  // Margins of 6 and 6 leave no height on an 11 inch page, and not-a-number fails every ordered
  // comparison, so a plain range check can miss it.
  const Case hostile[] = {
      {"margins beyond the page with split scenes", 6, 6, true, 1},
      {"margins not a number", std::numeric_limits<double>::quiet_NaN(), 1, true, 1},
      {"negative margins", -1e12, -1e12, false, 1},
      {"an endless picture", 1, 1, true, std::numeric_limits<float>::infinity()},
      {"a negative picture", 1, 1, false, -3},
  };
  for (const Case& c : hostile) {
    SCOPED_TRACE(c.id);
    core::DocumentSettings settings;
    settings.margins.top = c.top;
    settings.margins.bottom = c.bottom;
    settings.continuations.split_scenes = c.split_scenes;
    std::vector<core::ScreenplayElement> elements = scene_of_one_liners(20);
    // With no blank to break at, this word has to be cut to fit its column.
    elements[3].text = std::string(500, 'x');
    elements[5].image = core::ElementImage{{}, 2, c.image_height};
    elements.push_back(element(ElementType::character, "MARA"));
    elements.push_back(element(ElementType::dialogue, std::string(2000, 'y')));
    const PaginatedScript script = paginate(elements, settings);
    // A lower bound of 23, one line per element on average; wrapping and generated lines only add
    // to it.
    EXPECT_GE(line_count(script), elements.size());
    EXPECT_LE(script.rows_per_page, max_rows_per_page);
    for (const auto& page : script.pages) {
      for (const PageLine& line : page) {
        // The floor of 3 allows rows 0 to 2 even when the margins leave fewer rows per page.
        EXPECT_LT(line.row, std::max(script.rows_per_page, 3u));
        if (line.image) {
          // Arithmetic on an infinite height, such as infinity minus infinity, would give
          // not-a-number.
          EXPECT_FALSE(std::isnan(line.image->height));
        }
      }
    }
  }
}

}  // namespace
}  // namespace brevane::pagination
