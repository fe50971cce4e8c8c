/*
 * Checks how loose title page lines are read back into named fields, how text is split into
 * lower-case words, and when a title page counts as having text. Rows come from a JSON fixture
 * loaded once for the suite. Both the reading test and the has-text test build their lines through
 * line_from, so the two groups share one notation for a line.
 */
#include "brevane/core/title_lines.hpp"

#include "brevane/core/settings.hpp"

#include "case_table.hpp"

namespace brevane::core {
namespace {

using namespace model_cases;

class TitleLineTable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { table_ = test_support::load_fixture("model/title_lines.json"); }
  static inline JsonValue table_;
};

// Only "text" is required; a key that is left out keeps the default of TitleLine.
TitleLine line_from(const JsonValue& json) {
  TitleLine line;
  line.text = text(at(json, "text"));
  if (const JsonValue* alignment = find(json, "alignment")) {
    const auto found = find_wire_name<Alignment>(alignment_names, text(*alignment));
    // The ASSERT macros return without a value and so cannot be used in a function that returns
    // one. The failure is recorded here, and the fallback to left lets the function finish.
    EXPECT_TRUE(found.has_value());
    line.alignment = found.value_or(Alignment::left);
  }
  if (const JsonValue* left = find(json, "left_indent")) line.left_indent = real(*left);
  if (const JsonValue* right = find(json, "right_indent")) line.right_indent = real(*right);
  if (const JsonValue* space = find(json, "space_before")) {
    // The cast wraps instead of failing, so the fixture must keep this value from 0 to 4294967295.
    line.space_before = static_cast<std::uint32_t>(whole(*space));
  }
  return line;
}

TEST_F(TitleLineTable, LinesReadBackIntoFields) {
  for (const JsonValue* row : cases(table_, "interpret")) {
    SCOPED_TRACE(case_id(*row));
    std::vector<TitleLine> lines;
    for (const JsonValue& line : items(at(*row, "lines"))) lines.push_back(line_from(line));
    const auto size = find_wire_name<PageSize>(page_size_names, text(at(*row, "page_size")));
    // The size is dereferenced below, so an unknown name has to end the test here.
    ASSERT_TRUE(size.has_value());
    const JsonValue& expected = at(*row, "expected");
    // The members are filled by position. Six of the seven are plain texts, so the compiler would
    // not notice two of them swapped.
    const TitleBlocks want{text(at(expected, "title")),  text(at(expected, "episode")),
                           text(at(expected, "credit")), texts(at(expected, "authors")),
                           text(at(expected, "source")), text(at(expected, "contact")),
                           text(at(expected, "date"))};
    EXPECT_EQ(interpret_title_lines(lines, *size), want);
  }
}

TEST_F(TitleLineTable, LowerCaseWords) {
  for (const JsonValue* row : cases(table_, "words")) {
    SCOPED_TRACE(case_id(*row));
    // Compares the whole list, so the order and number of the words count as well as their
    // spelling.
    EXPECT_EQ(lowercase_words(text(at(*row, "text"))), texts(at(*row, "expected")));
  }
}

TEST_F(TitleLineTable, TitlePageHasText) {
  for (const JsonValue* row : cases(table_, "has_text")) {
    SCOPED_TRACE(case_id(*row));
    const JsonValue& json = at(*row, "title_page");
    // Starts from a default page, so a row names just the fields it is about.
    TitlePage page;
    page.title = text_or(json, "title");
    page.episode = text_or(json, "episode");
    page.credit = text_or(json, "credit");
    page.source = text_or(json, "source");
    page.contact = text_or(json, "contact");
    page.date = text_or(json, "date");
    if (const JsonValue* authors = find(json, "authors")) page.authors = texts(*authors);
    if (const JsonValue* underline = find(json, "underline_title")) {
      page.underline_title = flag(*underline);
    }
    // These lines are kept apart from the named fields, so a row can give a page its text through
    // them alone.
    if (const JsonValue* lines = find(json, "as_written")) {
      for (const JsonValue& line : items(*lines)) page.as_written.push_back(line_from(line));
    }
    EXPECT_EQ(title_page_has_text(page), flag(at(*row, "expected")));
  }
}

}  // namespace
}  // namespace brevane::core
