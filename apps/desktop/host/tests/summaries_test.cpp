#include "library/summaries.hpp"

#include <gtest/gtest.h>

#include <string>

#include "brevane/pagination/page_starts.hpp"
#include "scratch_folder.hpp"

namespace brevane::host {
namespace {

core::ScreenplayElement element(core::ElementType type, std::string text, std::uint8_t id = 1) {
  core::ScreenplayElement made;
  made.id = testing::test_uuid(id);
  made.type = type;
  made.text = std::move(text);
  return made;
}

core::BrevaneDocument script(std::vector<core::ScreenplayElement> elements) {
  core::BrevaneDocument document = testing::sample_document("Pilot");
  document.project.elements = std::move(elements);
  return document;
}

TEST(Summaries, WordsAreSplitByUnicodeWhiteSpaceOnly) {
  struct Case {
    const char* text;
    std::uint64_t words;
  };
  const Case cases[] = {
      {"", 0},
      {" \n\t ", 0},
      {"Rain - falls.", 3},
      {"no\u00A0break", 2},
      {"ideographic\u3000space", 2},
      {"zero\u200Bwidth", 1},
      {"  lead and trail  ", 3},
  };
  for (const Case& c : cases) EXPECT_EQ(count_words(c.text), c.words) << c.text;
}

TEST(Summaries, FirstPageKeepsSixtyElementsAndFourHundredCharacters) {
  std::vector<core::ScreenplayElement> elements;
  // Dual dialogue puts two speeches side by side: four elements in three
  // rows, so with narrow margins a first page holds over 60 elements.
  for (int i = 0; i < 25; ++i) {
    elements.push_back(element(core::ElementType::character, "ANN"));
    elements.push_back(element(core::ElementType::dialogue, "Hi."));
    elements.push_back(element(core::ElementType::character, "BOB"));
    elements.back().dual_dialogue = true;
    elements.push_back(element(core::ElementType::dialogue, "Yo."));
  }
  core::BrevaneDocument short_elements = script(elements);
  short_elements.project.settings.page_size = core::PageSize::a4;
  short_elements.project.settings.margins.top = 0.5;
  short_elements.project.settings.margins.bottom = 0.5;
  const auto starts =
      pagination::page_breaks(short_elements.project.elements, short_elements.project.settings);
  ASSERT_TRUE(starts.size() < 2 || starts[1].element >= 60) << starts[1].element;
  EXPECT_EQ(summarize_screenplay(short_elements).first_page.size(), 60u);

  core::ScreenplayElement long_text =
      element(core::ElementType::action, std::string(449, 'a') + "\u00e9");
  long_text.styles.push_back(core::TextStyle{core::TextStyleKind::bold, 390, 450, {}});
  long_text.synopsis = "kept out";
  const ScreenplaySummary summary = summarize_screenplay(script({long_text}));
  ASSERT_EQ(summary.first_page.size(), 1u);
  EXPECT_EQ(summary.first_page[0].text, std::string(400, 'a'));
  EXPECT_EQ(summary.first_page[0].styles, long_text.styles);
  EXPECT_FALSE(summary.first_page[0].synopsis.has_value());
  EXPECT_EQ(summary.word_count, 1u);
  EXPECT_EQ(summary.page_count, 1u);
}

TEST(Summaries, FirstPageEndsWithTheElementThatOpensPageTwo) {
  std::vector<core::ScreenplayElement> elements;
  for (int i = 0; i < 40; ++i) {
    elements.push_back(element(core::ElementType::scene_heading, "INT. ROOM - DAY", 1));
    elements.push_back(
        element(core::ElementType::action, "He waits by the window and counts the cars.", 2));
  }
  const core::BrevaneDocument document = script(elements);
  const auto starts = pagination::page_breaks(elements, document.project.settings);
  ASSERT_GE(starts.size(), 2u);
  const ScreenplaySummary summary = summarize_screenplay(document);
  EXPECT_EQ(summary.first_page.size(), starts[1].element + 1);
  EXPECT_EQ(summary.page_count, starts.size());
  EXPECT_EQ(summary.scene_count, 40u);
  EXPECT_FALSE(summary.empty);
}

TEST(Summaries, TitleFallsBackToTheTitlePageAndBlankScriptsAreEmpty) {
  core::BrevaneDocument document = script(
      {element(core::ElementType::action, " \n "), element(core::ElementType::dialogue, "\u3000")});
  document.project.metadata.title = "  ";
  document.project.title_page.title = "  The Long Night ";
  const ScreenplaySummary summary = summarize_screenplay(document);
  EXPECT_EQ(summary.title, "The Long Night");
  EXPECT_TRUE(summary.empty);
  EXPECT_EQ(summary.word_count, 0u);

  document.project.elements.push_back(element(core::ElementType::action, "."));
  EXPECT_FALSE(summarize_screenplay(document).empty);
}

TEST(Summaries, JsonRoundTrip) {
  core::BrevaneDocument document = script({element(core::ElementType::action, "Rain.")});
  document.project.settings.page_size = core::PageSize::a4;
  document.project.title_page.authors = {"Ann"};
  const ScreenplaySummary summary = summarize_screenplay(document);
  json::JsonWriter writer;
  write_summary_json(writer, summary);
  const std::string text = std::move(writer).finish();
  EXPECT_TRUE(text.starts_with(R"({"title":"Pilot","titlePage":{"title":"")")) << text;
  json::JsonTextReader reader(text);
  ScreenplaySummary read;
  ASSERT_TRUE(read_summary(reader, read).ok());
  EXPECT_EQ(read.title, summary.title);
  EXPECT_EQ(read.page_size, core::PageSize::a4);
  EXPECT_EQ(read.title_page.authors, summary.title_page.authors);
  ASSERT_EQ(read.first_page.size(), 1u);
  EXPECT_EQ(read.first_page[0].text, "Rain.");
  EXPECT_EQ(read.word_count, 1u);
}

}  // namespace
}  // namespace brevane::host
