/*
 * Checks revision naming, pass colours and page header text against a JSON fixture, and the
 * default block and standard colours against values written here. The table tests turn a row's
 * wire names into enum values first, and stop when a name is unknown. Keys a row leaves out keep
 * the defaults of the structs being filled, so rows state only what matters to them.
 */
#include "brevane/core/revisions.hpp"

#include "brevane/json/json_value.hpp"
#include "case_table.hpp"

namespace brevane::core {
namespace {

using namespace model_cases;

class RevisionTable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { table_ = test_support::load_fixture("model/revisions.json"); }
  static inline JsonValue table_;
};

// The values are matched to the members by position, and all three are texts, so a changed order
// would still compile and mix up the colours.
RevisionColor color_from(const JsonValue& json) {
  return {text(at(json, "name")), text(at(json, "color")), text(at(json, "page_color"))};
}

TEST_F(RevisionTable, OrdinalPrefixes) {
  for (const JsonValue* row : cases(table_, "ordinals")) {
    SCOPED_TRACE(case_id(*row));
    EXPECT_EQ(ordinal_prefix(whole(at(*row, "cycle"))), text(at(*row, "expected")));
  }
}

TEST_F(RevisionTable, PassStylesFollowTheColourOrder) {
  for (const JsonValue* row : cases(table_, "pass_styles")) {
    SCOPED_TRACE(case_id(*row));
    const auto preset =
        find_wire_name<RevisionPreset>(revision_preset_names, text(at(*row, "preset")));
    // A name missing from the table of wire names ends the test here, before the empty optional
    // would be dereferenced below.
    ASSERT_TRUE(preset.has_value());
    std::vector<RevisionColor> custom;
    // The custom list is built and passed whatever the preset is, so every row needs a "custom"
    // array, even an empty one.
    for (const JsonValue& entry : items(at(*row, "custom"))) custom.push_back(color_from(entry));
    EXPECT_EQ(revision_set_style(*preset, custom, whole(at(*row, "index"))),
              color_from(at(*row, "expected")));
  }
}

TEST_F(RevisionTable, HeaderTextOfRevisedPages) {
  for (const JsonValue* row : cases(table_, "header_text")) {
    SCOPED_TRACE(case_id(*row));
    const JsonValue& pass_json = at(*row, "pass");
    RevisionSet pass;
    pass.name = text(at(pass_json, "name"));
    // A pass without a start or issue date is a case of its own, so a missing key leaves the
    // member untouched instead of setting an empty text.
    if (const JsonValue* started = find(pass_json, "started")) pass.started = text(*started);
    if (const JsonValue* issued = find(pass_json, "issued")) pass.issued = text(*issued);
    const JsonValue& header_json = at(*row, "header");
    RevisionHeader header;
    if (const JsonValue* style = find(header_json, "style")) {
      const auto parsed =
          find_wire_name<RevisionDateStyle>(revision_date_style_names, text(*style));
      ASSERT_TRUE(parsed.has_value());
      header.style = *parsed;
    }
    header.custom = text_or(header_json, "custom");
    EXPECT_EQ(revision_header_text(pass, header), text(at(*row, "expected")));
  }
}

TEST(Revisions, DefaultBlockIsLeftOut) {
  EXPECT_TRUE(revisions_is_default(Revisions{}));
  // Each call changes one member of a fresh default block. A member that revisions_is_default
  // forgets to compare therefore fails on its own line, and a new member needs a new line here.
  const auto changed = [](auto change) {
    Revisions revisions;
    change(revisions);
    return revisions_is_default(revisions);
  };
  EXPECT_FALSE(changed([](Revisions& r) { r.mode = true; }));
  // Zero is a real value for this member and differs from its unset state.
  EXPECT_FALSE(changed([](Revisions& r) { r.current = 0; }));
  EXPECT_FALSE(changed([](Revisions& r) { r.shown_pass = 1; }));
  // Here the default is on, so switching it off is the change.
  EXPECT_FALSE(changed([](Revisions& r) { r.text_color = false; }));
  EXPECT_FALSE(changed([](Revisions& r) { r.print_page_color = true; }));
  EXPECT_FALSE(changed([](Revisions& r) { r.header.position = RevisionHeaderSide::left; }));
  EXPECT_FALSE(changed([](Revisions& r) { r.header.custom = "{pass}"; }));
  // Having the object at all counts as a change, even though it is empty.
  EXPECT_FALSE(
      changed([](Revisions& r) { r.extra_fields = std::make_shared<const json::JsonObject>(); }));
}

TEST(Revisions, StandardColoursAndMark) {
  // The prefix is chosen counting from zero: 1 gives "2nd". The parentheses keep the preprocessor
  // from splitting the braced list at its commas.
  EXPECT_EQ(standard_revision_color(1, 1), (RevisionColor{"2nd Blue Rev.", "#2563c9", "#c6edfe"}));
  EXPECT_EQ(default_revision_mark(), "*");
}

}  // namespace
}  // namespace brevane::core
