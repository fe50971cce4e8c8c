#include "brevane/core/cues.hpp"

#include <gtest/gtest.h>

#include "fixture_table.hpp"

namespace brevane::core {
namespace {

using format::JsonValue;

const JsonValue& at(const JsonValue& object, std::string_view key) {
  static const JsonValue null;
  const JsonValue* found = object.as_object() ? object.as_object()->find(key) : nullptr;
  if (!found) ADD_FAILURE() << "case lacks \"" << key << "\"";
  return found ? *found : null;
}

const JsonValue* optional_at(const JsonValue& object, std::string_view key) {
  return object.as_object() ? object.as_object()->find(key) : nullptr;
}

std::string text(const JsonValue& value) {
  const std::string* s = value.as_string();
  return s ? *s : std::string();
}

const format::JsonArray& items(const JsonValue& value) {
  static const format::JsonArray none;
  const format::JsonArray* list = value.as_array();
  if (!list) ADD_FAILURE() << "not an array";
  return list ? *list : none;
}

std::vector<std::string> texts(const JsonValue& value) {
  std::vector<std::string> out;
  for (const JsonValue& item : items(value)) out.push_back(text(item));
  return out;
}

// An element in the cases' short form: type, text and, when given,
// character_extensions and dual_dialogue.
ScreenplayElement element_from(const JsonValue& json) {
  ScreenplayElement element;
  auto type = element_type_from_name(text(at(json, "type")));
  EXPECT_TRUE(type.ok());
  if (type.ok()) element.type = *type;
  element.text = text(at(json, "text"));
  if (const JsonValue* extensions = optional_at(json, "character_extensions")) {
    element.character_extensions = texts(*extensions);
  }
  if (const JsonValue* dual = optional_at(json, "dual_dialogue"))
    element.dual_dialogue = *dual->as_bool();
  return element;
}

std::vector<ScreenplayElement> elements_from(const JsonValue& json) {
  std::vector<ScreenplayElement> elements;
  for (const JsonValue& item : items(json)) elements.push_back(element_from(item));
  return elements;
}

class CueTable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { table_ = test_support::load_fixture("model/cues.json"); }
  static const format::JsonArray& cases(std::string_view section) {
    return items(at(table_, section));
  }
  static inline JsonValue table_;
};

TEST_F(CueTable, CueText) {
  for (const JsonValue& row : cases("cue_text")) {
    SCOPED_TRACE(text(at(row, "id")));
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
    SCOPED_TRACE(text(at(row, "id")));
    EXPECT_EQ(is_valid_cue_extension(text(at(row, "text"))), *at(row, "valid").as_bool());
  }
}

TEST_F(CueTable, Splitting) {
  for (const JsonValue& row : cases("split")) {
    SCOPED_TRACE(text(at(row, "id")));
    const SplitCue expected{text(at(row, "name")), texts(at(row, "extensions"))};
    EXPECT_EQ(split_cue_extensions(text(at(row, "text"))), expected);
  }
}

TEST_F(CueTable, NameKey) {
  for (const JsonValue& row : cases("name_key")) {
    SCOPED_TRACE(text(at(row, "id")));
    EXPECT_EQ(normalize_name(text(at(row, "text"))), text(at(row, "key")));
  }
}

TEST_F(CueTable, ContinuedCue) {
  for (const JsonValue& row : cases("contd")) {
    SCOPED_TRACE(text(at(row, "id")));
    EXPECT_EQ(cue_with_contd(text(at(row, "text"))), text(at(row, "expected")));
  }
}

TEST_F(CueTable, ReturningSpeakers) {
  for (const JsonValue& row : cases("returning_speakers")) {
    SCOPED_TRACE(text(at(row, "id")));
    std::vector<bool> expected;
    for (const JsonValue& flag : items(at(row, "flags"))) expected.push_back(*flag.as_bool());
    EXPECT_EQ(returning_speakers(elements_from(at(row, "elements"))), expected);
  }
}

TEST_F(CueTable, SpeechEnd) {
  for (const JsonValue& row : cases("speech_end")) {
    SCOPED_TRACE(text(at(row, "id")));
    const auto elements = elements_from(at(row, "elements"));
    const JsonValue& end = at(row, "end");
    const std::optional<std::size_t> expected =
        end.is_null() ? std::nullopt : std::optional<std::size_t>(*end.as_unsigned());
    EXPECT_EQ(speech_block_end(elements, *at(row, "index").as_unsigned()), expected);
  }
}

TEST_F(CueTable, DualDialogueSides) {
  for (const JsonValue& row : cases("dual_dialogue")) {
    SCOPED_TRACE(text(at(row, "id")));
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
