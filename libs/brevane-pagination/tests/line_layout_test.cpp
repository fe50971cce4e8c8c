/*
 * Checks how one element's text becomes laid-out lines: the text, offset, indent and gap of each
 * line, and the page locks, sentence starts, styles, revisions and highlights it carries. Two
 * tests compare against rows of JSON fixtures, while the rest build their element in code and
 * trace known character positions. Apart from the sentence table, they all set up a small holder
 * that supplies the element layouts and the returning flag, then call `element_lines` for element
 * index 0. The randomless word-pattern test uses `is_sentence_start` as its reference, so it means
 * something only while that function's own table passes.
 */
#include "brevane/pagination/line_layout.hpp"

#include "pagination_cases.hpp"

namespace brevane::pagination {
namespace {

using namespace cases;

// A layout context over one element, with its returning flag.
struct Layout {
  // `context` points at this member and at `returning`, so the holder must outlive the calls made
  // through it. A copy would still point into the object it was copied from.
  ElementLayouts layouts;
  std::vector<bool> returning;
  LineLayoutContext context;

  // The braces around the flag make a vector with one entry holding it; parentheses would read the
  // flag as a size. One entry is enough because these tests lay out element 0 only.
  Layout(core::PageSize page_size, const core::ElementFormatOverrides& overrides, bool is_returning)
      : layouts(element_layouts(page_size, overrides)), returning{is_returning} {
    context.layouts = &layouts;
    context.returning = &returning;
  }
};

// A row without a side is ordinary, single-column text, and a text other than "first" is read as
// the second side.
core::DualSide side_of(const JsonValue& row) {
  const JsonValue* side = find(row, "side");
  if (!side) return core::DualSide::none;
  return text(*side) == "first" ? core::DualSide::first : core::DualSide::second;
}

// A row names only what matters to it: a missing start, first line or first gap counts as 0, and a
// missing returning flag as false.
TEST(ElementLinesTable, LinesOfOneElement) {
  const JsonValue table = test_support::load_fixture("pagination/element_lines.json");
  for (const JsonValue& row : rows(table, "element_lines")) {
    SCOPED_TRACE(text(at(row, "id")));
    Layout layout(core::PageSize::letter, overrides_from(row), flag_or(row, "returning", false));
    const core::ScreenplayElement element = element_from(at(row, "element"));
    std::optional<std::size_t> end;
    // Stays unset, not 0, when the row gives no end, the same way a speech passes no end when no
    // later page lock closes its part.
    if (const JsonValue* value = find(row, "end")) end = whole(*value);
    const std::size_t first_line = find(row, "first_line") ? whole(at(row, "first_line")) : 0;
    const std::vector<LaidOutLine> lines = element_lines(
        layout.context, 0, element, find(row, "start") ? whole(at(row, "start")) : 0, end,
        first_line,
        static_cast<std::uint32_t>(find(row, "first_gap") ? whole(at(row, "first_gap")) : 0),
        side_of(row));

    const JsonArray& expected = items(at(row, "lines"));
    // Stops here on a wrong count, because the loop indexes `expected` by the number of lines
    // produced.
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      SCOPED_TRACE("line " + std::to_string(i));
      const JsonValue& want = expected[i];
      const LaidOutLine& line = lines[i];
      // Without a number in the row, lines must count on from the first one: with first_line 3,
      // the third line has to be 5.
      EXPECT_EQ(line.line, find(want, "line") ? whole(at(want, "line")) : first_line + i);
      EXPECT_EQ(line.offset, whole(at(want, "offset")));
      EXPECT_EQ(line.text, text(at(want, "text")));
      EXPECT_NEAR(line.x, real(at(want, "x")), 0.005);
      EXPECT_EQ(line.gap, whole(at(want, "gap")));
      // A row that leaves out its locks still checks them: the list stays empty, so a line
      // carrying one fails. The inner sentences below work the same way.
      std::vector<std::string> locks;
      if (const JsonValue* list = find(want, "locks")) {
        for (const JsonValue& label : items(*list)) locks.push_back(text(label));
      }
      EXPECT_EQ(line.locks, locks);
      EXPECT_EQ(line.sentence_start, flag_or(want, "sentence_start", false));
      std::vector<std::size_t> inner;
      if (const JsonValue* list = find(want, "inner_sentences")) {
        for (const JsonValue& p : items(*list)) inner.push_back(whole(p));
      }
      EXPECT_EQ(line.inner_sentences, inner);
      EXPECT_EQ(line.kind, LaidOutLineKind::text);
      EXPECT_EQ(line.element_type, element.type);
    }
  }
}

// Positions count code points, as the text is decoded before the question is asked. A byte offset
// in a row would be off after the first character outside ASCII.
TEST(SentenceStartTable, Positions) {
  const JsonValue table = test_support::load_fixture("pagination/sentence_starts.json");
  for (const JsonValue& row : rows(table, "sentence_start")) {
    SCOPED_TRACE(text(at(row, "id")));
    std::vector<char32_t> chars;
    append_code_points(text(at(row, "text")), chars);
    EXPECT_EQ(is_sentence_start(chars, whole(at(row, "position"))), *at(row, "expected").as_bool());
  }
}

// The sentence starts the layout finds, passing over stretches without an
// end mark, are every position `is_sentence_start` accepts: the line's first
// character, or one inside it. End marks fall at every offset from a line's
// start, in ASCII text and in text with other characters.
TEST(ElementLines, SentenceStartsAreEveryStartInTheText) {
  // The last filler and the last mark are the ones outside ASCII. The remainder by 6 or 7 below
  // decides whether they are reached, so both lists must keep seven entries with those at the end.
  const std::vector<std::string> fillers = {"a",     "bb",     "ccc",     "dddd",
                                            "eeeee", "ffffff", "gg\u00e9"};
  const std::vector<std::string> marks = {".", "!", "?", ".\"", "?)", ",", "\u2026"};
  for (const bool other_characters : {false, true}) {
    for (const core::ElementType type : {core::ElementType::action, core::ElementType::dialogue}) {
      std::string text;
      for (std::size_t i = 0; i < 60; ++i) {
        if (i > 0) text += ' ';
        // Stepping by 5 reaches every filler, since 5 shares no factor with 6 or 7. With 6 the
        // order is 0, 5, 4, 3, 2, 1, so word lengths keep shifting where the marks fall.
        text += fillers[(i * 5) % (other_characters ? 7 : 6)];
        // Two overlapping rhythms leave uneven stretches without a mark: words 0, 2, 5, 7 and 8
        // take marks 0 to 4. The ASCII text begins "a. ffffff eeeee! dddd ccc bb?".
        if (i % 3 == 2 || i % 7 == 0) text += marks[(i / 2) % (other_characters ? 7 : 6)];
      }
      SCOPED_TRACE(text);
      Layout layout(core::PageSize::letter, {}, false);
      const std::vector<LaidOutLine> lines = element_lines(
          layout.context, 0, element(type, text), 0, std::nullopt, 0, 0, core::DualSide::none);
      ASSERT_GT(lines.size(), 3u);
      std::vector<char32_t> chars;
      append_code_points(text, chars);
      for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t from = lines[i].offset;
        // A line answers for the positions up to the next line's offset, including a blank dropped
        // at the break, so no position of the text goes unchecked between two lines.
        const std::size_t to = i + 1 < lines.size() ? lines[i + 1].offset : chars.size();
        std::vector<std::size_t> inner;
        for (std::size_t p = from + 1; p < to; ++p) {
          if (is_sentence_start(chars, p)) inner.push_back(p);
        }
        EXPECT_EQ(lines[i].inner_sentences, inner) << "line " << i;
        EXPECT_EQ(lines[i].sentence_start, is_sentence_start(chars, from)) << "line " << i;
      }
    }
  }
}

TEST(ElementLines, ReturningCueKeepsTheStylesOfItsLettersOnly) {
  core::ScreenplayElement cue;
  cue.type = core::ElementType::character;
  cue.text = "Mara";
  // Bold covers all four typed letters, and revision 3 covers only the second one.
  cue.styles = {{core::TextStyleKind::bold, 0, 4, std::nullopt}};
  cue.revisions = {{3, 1, 2}};
  Layout upper(core::PageSize::letter, {}, true);
  const std::vector<LaidOutLine> lines =
      element_lines(upper.context, 0, cue, 0, std::nullopt, 0, 0, core::DualSide::none);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "MARA (CONT'D)");
  // Four letters and the nine added characters, counting the blank before the bracket, make 13.
  // Styles are indexed by the drawn text, so entries 4 to 12 exist but must stay plain.
  ASSERT_EQ(lines[0].styles.size(), 13u);
  for (std::size_t i = 0; i < 13; ++i) EXPECT_EQ(lines[0].styles[i].bold, i < 4) << i;
  EXPECT_EQ(lines[0].revisions, (std::vector<std::uint32_t>{3}));

  // A format that keeps the case: the capitals of CONT'D replace the typed
  // letters, which keep neither styles nor revisions.
  core::ElementFormatOverrides keep_case;
  keep_case[core::ElementType::character].uppercase = false;
  Layout typed(core::PageSize::letter, keep_case, true);
  const std::vector<LaidOutLine> replaced =
      element_lines(typed.context, 0, cue, 0, std::nullopt, 0, 0, core::DualSide::none);
  EXPECT_EQ(replaced[0].text, "MARA (CONT'D)");
  // An empty style list passes as well as one full of plain entries; either means the bold is
  // gone.
  for (const core::CharacterStyle& style : replaced[0].styles) EXPECT_FALSE(style.bold);
  EXPECT_TRUE(replaced[0].revisions.empty());
}

TEST(ElementLines, UpperCasedSharpSKeepsItsStyleOnBothLetters) {
  core::ScreenplayElement heading;
  heading.type = core::ElementType::scene_heading;
  heading.text = "ext. straße";
  // Positions refer to the typed text, where the ß is character 9 and the last e is 10.
  // Upper-casing makes two letters at 9 and 10 and moves the E to 11, so styles applied by typed
  // position after the change would miss the second S.
  heading.styles = {{core::TextStyleKind::italic, 9, 10, std::nullopt}};  // the ß
  Layout layout(core::PageSize::letter, {}, false);
  const std::vector<LaidOutLine> lines =
      element_lines(layout.context, 0, heading, 0, std::nullopt, 0, 0, core::DualSide::none);
  EXPECT_EQ(lines[0].text, "EXT. STRASSE");
  ASSERT_EQ(lines[0].styles.size(), 12u);
  EXPECT_FALSE(lines[0].styles[8].italic);
  EXPECT_TRUE(lines[0].styles[9].italic);
  EXPECT_TRUE(lines[0].styles[10].italic);
  EXPECT_FALSE(lines[0].styles[11].italic);
}

TEST(ElementLines, RevisionsArePerLine) {
  core::ScreenplayElement action;
  action.type = core::ElementType::action;
  action.text = "One.\nTwo.\nThree.";
  // The lines cover positions 0 to 3, 5 to 8 and 10 to 15. Revision 5 runs from 5 up to 14 and so
  // marks the second and third lines, while 1 touches only the third.
  action.revisions = {{2, 0, 3}, {5, 5, 14}, {1, 11, 13}};
  Layout layout(core::PageSize::letter, {}, false);
  const std::vector<LaidOutLine> lines =
      element_lines(layout.context, 0, action, 0, std::nullopt, 0, 0, core::DualSide::none);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].revisions, (std::vector<std::uint32_t>{2}));
  EXPECT_EQ(lines[1].revisions, (std::vector<std::uint32_t>{5}));
  // Numbers come out in ascending order, although 5 is listed before 1 in the element.
  EXPECT_EQ(lines[2].revisions, (std::vector<std::uint32_t>{1, 5}));
  EXPECT_TRUE(lines[0].styles.empty());  // no style runs: every character default
}

// A highlight run as expected: its characters on the line and its value's
// text.
struct ExpectedRun {
  // Half-open positions within the drawn line, not within the element's text.
  std::uint32_t from, to;
  std::string value;
  friend bool operator==(const ExpectedRun&, const ExpectedRun&) = default;
  // Lets a failed comparison print its runs readably, as in [0, 6) #ffff00.
  friend std::ostream& operator<<(std::ostream& out, const ExpectedRun& run) {
    return out << "[" << run.from << ", " << run.to << ") " << run.value;
  }
};

// Highlights travel as runs per line, each naming a value once: the
// element's own highlight runs first, then the overlay's spans, the last one
// over a character winning.
TEST(ElementLines, HighlightsAreRunsOfOneValuePerLine) {
  using K = core::TextStyleKind;
  struct Case {
    const char* name;
    core::ElementType type;
    std::string text;
    std::vector<core::TextStyle> styles;
    // The third number of a span is an index into those values: 0 is "tag", 1 is "#ffff00", and
    // the 7 used below names none.
    std::vector<HighlightSpan> spans;  // over the values "tag", "#ffff00"
    std::vector<std::vector<ExpectedRun>> lines;
  };
  // The x's fill 0 to 54 and " the" takes 55 to 58, so the first line ends after 59 characters.
  // The blank at 59 is dropped and "tail" opens the next line at 60, which turns the span from 50
  // to 64 into [50, 59) and [0, 4).
  const std::string long_text = std::string(55, 'x') + " the tail of it";
  // In the second case, yellow on 0 to 6 loses character 2 to the run without a value, and the
  // span from 4 puts "tag" over the rest: [0, 2) and [3, 4) stay yellow, [4, 8) is "tag". In the
  // last, the span from 3 to 9 ends at the four typed letters.
  const std::vector<Case> cases = {
      {"equal values side by side make one run",
       core::ElementType::action,
       "abcdefgh",
       {{K::highlight, 0, 3, "#ffff00"}, {K::bold, 1, 2, std::nullopt}},
       {{3, 6, 1}},
       {{{0, 6, "#ffff00"}}}},
      {"a run without a value clears; a later span wins",
       core::ElementType::action,
       "abcdefgh",
       {{K::highlight, 0, 6, "#ffff00"}, {K::highlight, 2, 3, std::nullopt}},
       {{4, 8, 0}},
       {{{0, 2, "#ffff00"}, {3, 4, "#ffff00"}, {4, 8, "tag"}}}},
      {"a span over a line break is a run on each line",
       core::ElementType::action,
       long_text,
       {},
       {{50, 64, 0}},  // "xxxxx the tail": the space at the break is on neither line
       {{{50, 59, "tag"}}, {{0, 4, "tag"}}}},
      {"clipped at the end; empty spans and unknown values add nothing",
       core::ElementType::action,
       "abc",
       {},
       {{1, 400, 0}, {2, 2, 1}, {2, 1, 1}, {0, 1, 7}},
       {{{1, 3, "tag"}}}},
      {"an upper-cased sharp s keeps its highlight on both letters",
       core::ElementType::scene_heading,
       "ext. straße",
       {},
       {{9, 10, 0}},
       {{{9, 11, "tag"}}}},
      {"the CONT'D of a returning cue is not highlighted",
       core::ElementType::character,
       "Mara",
       {{K::highlight, 0, 4, "#ffff00"}},
       {{3, 9, 0}},
       {{{0, 3, "#ffff00"}, {3, 4, "tag"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Layout layout(core::PageSize::letter, {}, true);
    const HighlightOverlay overlay{{"tag", "#ffff00"}, {c.spans}};
    use_highlight_overlay(layout.context, overlay);
    // The variable hides the helper of the same name even in its own initializer, hence the
    // `cases::`.
    core::ScreenplayElement element = cases::element(c.type, c.text);
    element.styles = c.styles;
    const std::vector<LaidOutLine> lines =
        element_lines(layout.context, 0, element, 0, std::nullopt, 0, 0, core::DualSide::none);
    ASSERT_EQ(lines.size(), c.lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::vector<ExpectedRun> runs;
      for (const HighlightRun& run : lines[i].highlights) {
        // Runs hold an index, so it is resolved through the context before comparing; `at` throws
        // on an index the context does not know.
        runs.push_back({run.from, run.to, layout.context.highlights.values.at(run.value)});
      }
      EXPECT_EQ(runs, c.lines[i]) << "line " << i;
    }
    // Highlights alone leave the other styles out.
    const bool others =
        std::any_of(c.styles.begin(), c.styles.end(),
                    [](const core::TextStyle& run) { return run.style != K::highlight; });
    // Only the first case has a bold run, so it alone must give per-character styles; the others
    // must leave the list empty.
    EXPECT_EQ(lines[0].styles.empty(), !others);
  }
}

}  // namespace
}  // namespace brevane::pagination
