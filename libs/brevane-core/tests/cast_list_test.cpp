/*
 * Checks the cast list, outline layer names, tag categories and note anchors against rows of a
 * shared JSON table. The fixture class loads the table once, and the table tests turn a row into
 * model values, call the function under test and compare the result with the row's expected value.
 * Two plain tests build their input in code instead, for the built-in tag categories and the
 * uniqueness of element ids.
 */
#include "brevane/core/cast_list.hpp"

#include "case_table.hpp"

namespace brevane::core {
namespace {

using namespace model_cases;

class CastListTable : public ::testing::Test {
 protected:
  // Loaded once before the first test of the suite and kept in a static member: cases() returns
  // pointers into the table, so it must outlive the loops and stay unchanged while they run.
  static void SetUpTestSuite() { table_ = test_support::load_fixture("model/cast_list.json"); }
  static inline JsonValue table_;
};

TEST_F(CastListTable, CastList) {
  for (const JsonValue* row : cases(table_, "cast_list")) {
    SCOPED_TRACE(case_id(*row));
    std::vector<CharacterProfile> profiles;
    for (const JsonValue& json : items(at(*row, "profiles"))) {
      CharacterProfile profile;
      profile.name = text(at(json, "name"));
      profile.description = text_or(json, "description");
      if (const JsonValue* omit = find(json, "omit_from_cast_list")) {
        profile.omit_from_cast_list = flag(*omit);
      }
      profiles.push_back(profile);
    }
    const auto order =
        find_wire_name<CastListOrder>(cast_list_order_names, text(at(*row, "order")));
    // An unknown order name ends the whole test, later rows included, because *order below must
    // not read an empty optional.
    ASSERT_TRUE(order.has_value());
    std::vector<CastListEntry> expected;
    for (const JsonValue& json : items(at(*row, "expected"))) {
      expected.push_back(
          {text(at(json, "name")), text(at(json, "description")), whole(at(json, "speeches"))});
    }
    EXPECT_EQ(build_cast_list(elements_from(at(*row, "elements")), profiles, *order), expected);
  }
}

TEST_F(CastListTable, OutlineLayerNames) {
  for (const JsonValue* row : cases(table_, "layer_names")) {
    SCOPED_TRACE(case_id(*row));
    std::vector<std::uint8_t> levels;
    for (const JsonValue& level : items(at(*row, "levels"))) {
      // The cast keeps only the low eight bits, so levels in the table must stay within 0 to 255;
      // 257 would arrive as 1.
      levels.push_back(static_cast<std::uint8_t>(whole(level)));
    }
    EXPECT_EQ(outline_layer_names(texts(at(*row, "stored")), levels), texts(at(*row, "expected")));
  }
}

TEST_F(CastListTable, LayerNameValidity) {
  for (const JsonValue* row : cases(table_, "layer_name_validity")) {
    SCOPED_TRACE(case_id(*row));
    EXPECT_EQ(is_valid_layer_name(text(at(*row, "name"))), flag(at(*row, "valid")));
  }
}

TEST_F(CastListTable, CategoryIds) {
  for (const JsonValue* row : cases(table_, "category_ids")) {
    SCOPED_TRACE(case_id(*row));
    EXPECT_EQ(is_builtin_category(text(at(*row, "category"))), flag(at(*row, "expected")));
  }
}

// A point is written as [short name, offset]. id_named gives the same id here as element_from
// gives the element of that name, which is how the anchor finds its element.
NotePoint point_from(const JsonValue& json) {
  return {id_named(text(items(json).at(0))), whole(items(json).at(1))};
}

TEST_F(CastListTable, AnchoredText) {
  for (const JsonValue* row : cases(table_, "anchored_text")) {
    SCOPED_TRACE(case_id(*row));
    const NoteAnchor anchor{point_from(at(*row, "from")), point_from(at(*row, "to"))};
    const auto covered = anchored_text(elements_from(at(*row, "elements")), anchor);
    const JsonValue& expected = at(*row, "expected");
    if (expected.is_null()) {
      EXPECT_FALSE(covered.has_value());
    } else {
      // The optional is compared with a plain value, so an empty result counts as unequal and
      // fails without being dereferenced.
      EXPECT_EQ(covered, (AnchoredText{static_cast<std::size_t>(whole(at(expected, "index"))),
                                       text(at(expected, "text"))}));
    }
  }
}

TEST(CastList, BuiltinCategoriesAreUsedUntilADocumentHasItsOwn) {
  const std::vector<TagCategory> builtin = tag_categories({});
  // The reads of front(), [9] and back() below need a filled list, so a wrong size stops the test
  // here.
  ASSERT_EQ(builtin.size(), 25u);
  EXPECT_EQ(builtin.front().id, "cast");
  EXPECT_EQ(builtin[9].name, "Makeup/Hair");
  EXPECT_EQ(builtin[9].mark, TagMarkShape::asterisk);
  EXPECT_EQ(builtin.back().mark, TagMarkShape::underline);
  for (const TagCategory& category : builtin) EXPECT_TRUE(is_builtin_category(category.id));

  // One category of the document's own replaces the whole built-in list and is not merged into it:
  // the result has size 1, and "cast" now reads "People".
  const std::vector<TagCategory> own = {{"cast", "People", "#000000", TagMarkShape::box, nullptr}};
  const std::vector<TagCategory> used = tag_categories(own);
  ASSERT_EQ(used.size(), 1u);
  EXPECT_EQ(used.front().name, "People");
}

TEST(CastList, ElementIdsUnique) {
  std::vector<ScreenplayElement> elements(3);
  elements[0].id = id_named("a");
  elements[1].id = id_named("b");
  elements[2].id = id_named("c");
  EXPECT_TRUE(element_ids_unique(elements));
  // The repeated id sits first and last with "b" between them, so a check of neighbours alone
  // would miss it.
  elements[2].id = id_named("a");
  EXPECT_FALSE(element_ids_unique(elements));
  EXPECT_EQ(default_beat_group_kind(), "custom");
}

}  // namespace
}  // namespace brevane::core
