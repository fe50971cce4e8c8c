/*
 * Checks the texts in the header and footer of a page, from placeholders and page number styles to
 * the complete slots. Helper functions build bands, settings and context from a row, and the table
 * tests pass these to the band functions and compare the slots or texts. Rows give only the
 * settings they care about, while context values and expected slots must be complete. A last plain
 * test covers when a page number format counts as the default.
 */
#include "brevane/core/page_bands.hpp"

#include "case_table.hpp"

namespace brevane::core {
namespace {

using namespace model_cases;

class PageBandTable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { table_ = test_support::load_fixture("model/page_bands.json"); }
  static inline JsonValue table_;
};

// Takes a pointer so that the result of find() can be passed straight in; null, for a band the row
// leaves out, gives a default band.
PageBand band_from(const JsonValue* json) {
  PageBand band;
  if (!json) return band;
  band.left = text_or(*json, "left");
  band.center = text_or(*json, "center");
  band.right = text_or(*json, "right");
  if (const JsonValue* first = find(*json, "first_page")) band.first_page = flag(*first);
  return band;
}

// Enum appears only in the return type, so callers must name it, while N follows from the names
// array. An unknown name is recorded as a failure and gives the enum's zero value, so the test
// continues.
template <class Enum, std::size_t N>
Enum enum_from(const std::array<std::string_view, N>& names, const JsonValue& value) {
  const auto found = find_wire_name<Enum>(names, text(value));
  EXPECT_TRUE(found.has_value()) << text(value);
  return found.value_or(Enum{});
}

// The settings the bands read, from the case's partial settings object.
DocumentSettings settings_from(const JsonValue& json) {
  // Starts from the default settings and changes only what the row names, so a row without a key
  // also depends on that key's default.
  DocumentSettings settings;
  settings.header = band_from(find(json, "header"));
  settings.footer = band_from(find(json, "footer"));
  if (const JsonValue* on = find(json, "page_numbers")) settings.page_numbers = flag(*on);
  if (const JsonValue* skip = find(json, "skip_first_page_number")) {
    settings.skip_first_page_number = flag(*skip);
  }
  if (const JsonValue* format = find(json, "page_number_format")) {
    if (const JsonValue* position = find(*format, "position")) {
      settings.page_number_format.position =
          enum_from<PageNumberPosition>(page_number_position_names, *position);
    }
    if (const JsonValue* style = find(*format, "style")) {
      settings.page_number_format.style =
          enum_from<PageNumberStyle>(page_number_style_names, *style);
    }
  }
  if (const JsonValue* revisions = find(json, "revisions")) {
    if (const JsonValue* header = find(*revisions, "header")) {
      if (const JsonValue* position = find(*header, "position")) {
        settings.revisions.header.position =
            enum_from<RevisionHeaderSide>(revision_header_side_names, *position);
      }
    }
  }
  return settings;
}

BandContext context_from(const JsonValue& json) {
  // The values are matched by position, and all but the page count are read as text, so swapping
  // two of those would still compile and put, say, the author where the title belongs.
  return BandContext{text(at(json, "page")),  whole(at(json, "pages")),
                     text(at(json, "title")), text(at(json, "author")),
                     text(at(json, "draft")), text(at(json, "revision"))};
}

BandSlots slots_from(const JsonValue& json) {
  return {text(at(json, "left")), text(at(json, "center")), text(at(json, "right"))};
}

TEST_F(PageBandTable, SlotTextsOfAPage) {
  for (const JsonValue* row : cases(table_, "band_texts")) {
    SCOPED_TRACE(case_id(*row));
    const JsonValue& label = at(*row, "revision_label");
    // The optional view passed below points into this string, so it must live through the call. A
    // null label is passed as nullopt, not as an empty label.
    const std::string label_text = label.is_null() ? std::string() : text(label);
    // This local hides the texts() helper for the rest of the loop body.
    const BandTexts texts = page_band_texts(
        settings_from(at(*row, "settings")), whole(at(*row, "page")),
        context_from(at(*row, "context")),
        label.is_null() ? std::nullopt : std::optional<std::string_view>(label_text));
    const JsonValue& expected = at(*row, "expected");
    EXPECT_EQ(texts.header, slots_from(at(expected, "header")));
    EXPECT_EQ(texts.footer, slots_from(at(expected, "footer")));
  }
}

TEST_F(PageBandTable, Placeholders) {
  for (const JsonValue* row : cases(table_, "expand")) {
    SCOPED_TRACE(case_id(*row));
    EXPECT_EQ(expand_band_template(text(at(*row, "text")), context_from(at(*row, "context"))),
              text(at(*row, "expected")));
  }
}

TEST_F(PageBandTable, PageNumberStyles) {
  for (const JsonValue* row : cases(table_, "page_number_styles")) {
    SCOPED_TRACE(case_id(*row));
    // The style is read by its stored name, while the page label stays text on its way into the
    // formatter.
    const auto style = enum_from<PageNumberStyle>(page_number_style_names, at(*row, "style"));
    EXPECT_EQ(format_page_number(style, text(at(*row, "label"))), text(at(*row, "expected")));
  }
}

TEST_F(PageBandTable, BandValidity) {
  for (const JsonValue* row : cases(table_, "band_validity")) {
    SCOPED_TRACE(case_id(*row));
    EXPECT_EQ(page_band_is_valid(band_from(&at(*row, "band"))), flag(at(*row, "valid")));
  }
}

TEST(PageBands, DefaultPageNumberFormatIsLeftOut) {
  EXPECT_TRUE(page_number_format_is_default(PageNumberFormat{}));
  // Each of these three sets one field and leaves the others as {}, so every field alone is enough
  // to make the format count as changed.
  EXPECT_FALSE(page_number_format_is_default({PageNumberPosition::top_center, {}, nullptr}));
  EXPECT_FALSE(page_number_format_is_default({{}, PageNumberStyle::word, nullptr}));
  // The object is empty but the pointer to it is not null, and that already counts as a difference
  // from the default.
  EXPECT_FALSE(page_number_format_is_default({{}, {}, std::make_shared<const json::JsonObject>()}));
}

}  // namespace
}  // namespace brevane::core
