/*
 * Checks how text styles and revision marks spread over the single characters of an element. The
 * shared cases build an element, add its style runs and compare one style per displayed character
 * with a list filled from the row's segments. The revision cases are written in code and show
 * which mark wins where several overlap.
 */
#include "brevane/core/character_styles.hpp"

#include "brevane/core/cues.hpp"
#include "case_table.hpp"

namespace brevane::core {
namespace {

using namespace model_cases;

// An unknown style name is recorded as a failure and then read as bold, so the remaining runs and
// rows are still checked.
TextStyle run_from(const JsonValue& json) {
  TextStyle run;
  const auto kind = find_text_style_kind(text(at(json, "style")));
  EXPECT_TRUE(kind.has_value());
  run.style = kind.value_or(TextStyleKind::bold);
  run.from = whole(at(json, "from"));
  run.to = whole(at(json, "to"));
  if (const JsonValue* value = find(json, "value")) run.value = text(*value);
  return run;
}

// The expected styles are segments {from, to, ...fields}; characters outside
// every segment have the default style.
std::vector<CharacterStyle> expected_styles(const JsonValue& segments, std::size_t count) {
  std::vector<CharacterStyle> styles(count);
  for (const JsonValue& segment : items(segments)) {
    CharacterStyle style;
    // This local flag hides the flag() helper of the case table. A key that is absent means false,
    // so segments name only the styles that are on.
    const auto flag = [&](std::string_view key) {
      const JsonValue* v = find(segment, key);
      return v && *v->as_bool();
    };
    style.bold = flag("bold");
    style.italic = flag("italic");
    style.underline = flag("underline");
    style.strikethrough = flag("strikethrough");
    if (const JsonValue* v = find(segment, "color")) style.color = text(*v);
    if (const JsonValue* v = find(segment, "highlight")) style.highlight = text(*v);
    // The end is exclusive: from 2 to 5 fills characters 2, 3 and 4. Where segments overlap, the
    // later one replaces the whole style, not just the fields it names.
    for (std::uint64_t i = whole(at(segment, "from")); i < whole(at(segment, "to")); ++i) {
      // at() throws for a segment that runs past the element's length, so a wrong row fails
      // instead of writing outside the vector.
      styles.at(i) = style;
    }
  }
  return styles;
}

TEST(CharacterStyles, SharedCases) {
  const JsonValue table = test_support::load_fixture("model/character_styles.json");
  for (const JsonValue& row : items(at(table, "cases"))) {
    SCOPED_TRACE(case_id(row));
    ScreenplayElement element = element_from(at(row, "element"));
    for (const JsonValue& run : items(at(row, "runs"))) element.styles.push_back(run_from(run));
    const std::vector<CharacterStyle> actual = element_character_styles(element);
    const std::vector<CharacterStyle> expected =
        expected_styles(at(row, "characters"), display_text_length(element));
    // The loop indexes both lists by the length of the first, so the sizes must agree before it
    // starts.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
      EXPECT_EQ(actual[i], expected[i]) << "character " << i;
    }
  }
}

TEST(CharacterStyles, RevisionSets) {
  using Sets = std::vector<std::optional<std::uint32_t>>;
  // Stands for a character that no mark covers, which is different from pass 0.
  const std::optional<std::uint32_t> n;
  struct Case {
    const char* id;
    std::vector<RevisionMark> marks;
    std::size_t count;
    Sets expected;
  };
  // A mark is {pass, from, to} with the end exclusive, and the last mark in the list wins,
  // whatever its number. With {2, 0, 10} then {3, 5, 8}, characters 5 to 7 get 3; in the opposite
  // order the 2 covers them again. An end of 99 is cut to the count of 4, and a range such as {6,
  // 3, 1} marks nothing.
  const Case table[] = {
      {"later mark overrides", {{2, 0, 10}, {3, 5, 8}}, 12, {2, 2, 2, 2, 2, 3, 3, 3, 2, 2, n, n}},
      {"earlier mark does not override",
       {{3, 5, 8}, {2, 0, 10}},
       10,
       {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
      {"cut at the end", {{4, 2, 99}}, 4, {n, n, 4, 4}},
      {"empty and outside marks", {{4, 2, 2}, {5, 4, 9}, {6, 3, 1}}, 4, {n, n, n, n}},
      {"pass 0 is a pass", {{0, 0, 1}}, 2, {0, n}},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(character_revision_sets(c.marks, c.count), c.expected);
  }
}

}  // namespace
}  // namespace brevane::core
