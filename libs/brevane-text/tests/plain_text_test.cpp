/*
 * Checks the line wrapping and the plain text export against tables of expected lines. The
 * wrapping test calls wrap_plain_line directly, while the export tests pass their tables to run,
 * which builds a fresh document for each row and compares the whole exported text. Rows are
 * checked with EXPECT_EQ, so a mismatch is reported under the row's name and the later rows still
 * run.
 */
#include "brevane/text/plain_text.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "text_documents.hpp"

namespace brevane::text {
namespace {

using core::ElementType;
using core::Project;
using testing::add;

std::string spaces(std::size_t count) {
  return std::string(count, ' ');
}

TEST(WrapPlainLine, CutsAtSpacesOnly) {
  struct Case {
    const char* name;
    std::string line;
    std::size_t width;
    std::vector<std::string> expected;
  };
  // In the long word row, "g" stays alone because "g hi" needs 4 columns and the width is 3. The
  // accented row holds 7 code points but more bytes in UTF-8, so counting bytes would wrongly
  // split it.
  const std::vector<Case> cases = {
      {"empty line", "", 10, {""}},
      {"fits exactly", "ab cd", 5, {"ab cd"}},
      {"greedy", "ab cd ef", 5, {"ab cd", "ef"}},
      {"leading spaces vanish, inner runs stay", "  a  b", 10, {"a  b"}},
      {"long word cut into exact pieces", "abcdefg hi", 3, {"abc", "def", "g", "hi"}},
      {"width counts code points", "ééé ééé", 7, {"ééé ééé"}},
      {"width below one counts as one", "ab", 0, {"a", "b"}},
      {"tabs are not break points", "a\tb c", 3, {"a\tb", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(wrap_plain_line(c.line, c.width), c.expected);
  }
}

struct Case {
  const char* name;
  std::function<void(Project&)> build;
  std::vector<std::string> expected_lines;
};

void run(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core::BrevaneDocument document;
    c.build(document.project);
    std::string expected;
    // Each expected line gets its own line end, so {""} stands for a single "\n" and an export
    // without the final line end fails.
    for (const std::string& line : c.expected_lines) expected += line + "\n";
    EXPECT_EQ(export_plain_text(document), expected);
  }
}

TEST(PlainTextExport, LaysElementsOutLikeTheLetterPage) {
  run({
      {"empty script", [](Project&) {}, {""}},
      {"numbered heading, spacing, cue and dialogue indents",
       [](Project& p) {
         add(p, ElementType::scene_heading, "int. house - day").scene_number = "12";
         add(p, ElementType::action, "  Rain.");
         // The blank action leaves no trace: the two empty lines before the cue are the same ones
         // a cue gets after other text in the rows below.
         add(p, ElementType::action, " ");
         add(p, ElementType::character, "bob").character_extensions = {"V.O."};
         add(p, ElementType::dialogue, "Hello.\r\nAgain.");
       },
       {"12  INT. HOUSE - DAY", "", "Rain.", "", "", spaces(20) + "BOB (V.O.)",
        spaces(10) + "Hello.", spaces(10) + "Again."}},
      {"dialogue wraps at one more than its 35 columns",
       [](Project& p) {
         add(p, ElementType::character, "ANN");
         // The 36 x's must stay whole; at a width of 35 the last one would fall onto a line of its
         // own.
         add(p, ElementType::dialogue, std::string(36, 'x') + " " + std::string(35, 'y'));
       },
       {spaces(20) + "ANN", spaces(10) + std::string(36, 'x'), spaces(10) + std::string(35, 'y')}},
      {"transition right-aligned, centred text",
       [](Project& p) {
         // The 7 characters of "CUT TO:" after 53 spaces end at column 60. Centring uses the same
         // 60 columns, rounded down: (60 - 7) / 2 gives 26 for "THE END".
         add(p, ElementType::transition, "cut to:");
         add(p, ElementType::centered, "THE END");
       },
       {spaces(36 + 24 - 7) + "CUT TO:", "", spaces(26) + "THE END"}},
      {"returning speaker gets CONT'D",
       [](Project& p) {
         add(p, ElementType::character, "ANN");
         add(p, ElementType::dialogue, "One.");
         add(p, ElementType::action, "She waits.");
         // The lower-case name still counts as the same speaker, even with an action in between.
         add(p, ElementType::character, "ann");
         add(p, ElementType::dialogue, "Two.");
       },
       {spaces(20) + "ANN", spaces(10) + "One.", "", "She waits.", "", "",
        spaces(20) + "ANN (CONT'D)", spaces(10) + "Two."}},
      {"CONT'D off in the settings",
       [](Project& p) {
         p.settings.continuations.returning_speaker = false;
         add(p, ElementType::character, "ANN");
         add(p, ElementType::dialogue, "One.");
         add(p, ElementType::character, "ANN");
         add(p, ElementType::dialogue, "Two.");
       },
       {spaces(20) + "ANN", spaces(10) + "One.", "", "", spaces(20) + "ANN", spaces(10) + "Two."}},
  });
}

TEST(PlainTextExport, CentresTheTitlePage) {
  run({
      {"credit alone is no title page",
       [](Project& p) {
         p.title_page.credit = "Written by";
         add(p, ElementType::action, "Go.");
       },
       {"Go."}},
      {"blocks, sides and four empty lines",
       [](Project& p) {
         auto& t = p.title_page;
         // The title is trimmed and put in capitals, while the episode below keeps its case.
         t.title = " pilot ";
         t.episode = "one";
         t.credit = "by";
         t.authors = {"Ann Lee"};
         t.source = "Based on\n\nthe book";
         t.contact = "ann@example.com";
         t.date = "May 1";
         add(p, ElementType::action, "Go.");
       },
       {spaces(27) + "PILOT",
        spaces(28) + "one",
        "",
        spaces(29) + "by",
        spaces(26) + "Ann Lee",
        "",
        spaces(26) + "Based on",
        "",
        spaces(26) + "the book",
        "",
        "",
        "ann@example.com",
        "",
        "",
        "May 1",
        "",
        "",
        "",
        "",
        "Go."}},
      {"contact only",
       [](Project& p) {
         // Even with nothing centred above it, the contact keeps the two empty lines that come
         // before it.
         p.title_page.contact = " 555 \n";
         add(p, ElementType::action, "Go.");
       },
       {"", "", "555", "", "", "", "", "Go."}},
  });
}

}  // namespace
}  // namespace brevane::text
