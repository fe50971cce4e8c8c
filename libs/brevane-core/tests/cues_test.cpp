#include "brevane/core/cues.hpp"

#include "case_table.hpp"

namespace brevane::core {
namespace {

using namespace model_cases;

class CueTable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { table_ = test_support::load_fixture("model/cues.json"); }
  // Every row of a section: here "sides" is an expected result (the dual
  // dialogue cases), not the list of sides a case runs on.
  static const JsonArray& cases(std::string_view section) { return items(at(table_, section)); }
  static inline JsonValue table_;
};

TEST_F(CueTable, CueText) {
  for (const JsonValue& row : cases("cue_text")) {
    SCOPED_TRACE(case_id(row));
    ScreenplayElement cue;
    cue.type = ElementType::character;
    cue.text = text(at(row, "name"));
    cue.character_extensions = texts(at(row, "extensions"));
    EXPECT_EQ(character_cue_text(cue), text(at(row, "expected")));
    EXPECT_EQ(element_display_text(cue), text(at(row, "expected")));
    // Any other type shows its text as it is.
    cue.type = ElementType::dialogue;
    EXPECT_EQ(element_display_text(cue), cue.text);
  }
}

TEST_F(CueTable, ExtensionValidity) {
  for (const JsonValue& row : cases("extension_validity")) {
    SCOPED_TRACE(case_id(row));
    EXPECT_EQ(is_valid_cue_extension(text(at(row, "text"))), *at(row, "valid").as_bool());
  }
}

TEST_F(CueTable, Splitting) {
  for (const JsonValue& row : cases("split")) {
    SCOPED_TRACE(case_id(row));
    const SplitCue expected{text(at(row, "name")), texts(at(row, "extensions"))};
    EXPECT_EQ(split_cue_extensions(text(at(row, "text"))), expected);
  }
}

TEST_F(CueTable, NameKey) {
  for (const JsonValue& row : cases("name_key")) {
    SCOPED_TRACE(case_id(row));
    EXPECT_EQ(normalize_name(text(at(row, "text"))), text(at(row, "key")));
  }
}

TEST_F(CueTable, ContinuedCue) {
  for (const JsonValue& row : cases("contd")) {
    SCOPED_TRACE(case_id(row));
    EXPECT_EQ(cue_with_contd(text(at(row, "text"))), text(at(row, "expected")));
  }
}

TEST_F(CueTable, ReturningSpeakers) {
  for (const JsonValue& row : cases("returning_speakers")) {
    SCOPED_TRACE(case_id(row));
    std::vector<bool> expected;
    for (const JsonValue& flag : items(at(row, "flags"))) expected.push_back(*flag.as_bool());
    EXPECT_EQ(returning_speakers(elements_from(at(row, "elements"))), expected);
  }
}

TEST_F(CueTable, SpeechEnd) {
  for (const JsonValue& row : cases("speech_end")) {
    SCOPED_TRACE(case_id(row));
    const auto elements = elements_from(at(row, "elements"));
    const JsonValue& end = at(row, "end");
    const std::optional<std::size_t> expected =
        end.is_null() ? std::nullopt : std::optional<std::size_t>(*end.as_unsigned());
    EXPECT_EQ(speech_block_end(elements, *at(row, "index").as_unsigned()), expected);
  }
}

TEST_F(CueTable, DualDialogueSides) {
  for (const JsonValue& row : cases("dual_dialogue")) {
    SCOPED_TRACE(case_id(row));
    std::vector<DualSide> expected;
    for (const JsonValue& side : items(at(row, "sides"))) {
      expected.push_back(side.is_null()         ? DualSide::none
                         : text(side) == "left" ? DualSide::first
                                                : DualSide::second);
    }
    EXPECT_EQ(dual_dialogue_sides(elements_from(at(row, "elements"))), expected);
  }
}

// The native test for CONT'D looks at the extensions themselves, trimmed;
// the shared cases hold only valid extensions, where both sides agree.
TEST(Cues, ContdExtensionIsRecognisedTrimmed) {
  ScreenplayElement mara;
  mara.type = ElementType::character;
  mara.text = "MARA";
  ScreenplayElement again = mara;
  again.character_extensions = {" Cont'd "};
  EXPECT_TRUE(cue_carries_contd(again));
  const std::vector<ScreenplayElement> script = {mara, again};
  EXPECT_EQ(returning_speakers(script), (std::vector<bool>{false, false}));
}

TEST(Cues, DisplayLengthCountsCodePoints) {
  ScreenplayElement cue;
  cue.type = ElementType::character;
  cue.text = " ÉLO\xF0\x9F\x98\x80 ";  // É (2 bytes), L, O, an emoji (4 bytes)
  cue.character_extensions = {"V.O."};
  EXPECT_EQ(display_text_length(cue), 11u);  // "ÉLO😀 (V.O.)"

  // A broken sequence counts byte by byte and is never read past the end.
  ScreenplayElement broken;
  broken.text = "A\xE2\x82";
  EXPECT_EQ(display_text_length(broken), 3u);
}

}  // namespace
}  // namespace brevane::core
