/*
 * Checks colour lookup and validation against shared table rows, then against the palette itself.
 * The last test walks palette_colors directly, so a new palette entry is covered without a new
 * row.
 */
#include "brevane/core/colors.hpp"

#include "case_table.hpp"

namespace brevane::core {
namespace {

using namespace model_cases;

class ColorTable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { table_ = test_support::load_fixture("model/colors.json"); }
  static inline JsonValue table_;
};

TEST_F(ColorTable, NamesAndHexColoursGiveHex) {
  for (const JsonValue* row : cases(table_, "named_color_hex")) {
    SCOPED_TRACE(case_id(*row));
    const auto hex = named_color_hex(text(at(*row, "value")));
    const JsonValue& expected = at(*row, "expected");
    // Null in the table means that the text gives no colour at all, not an empty string.
    if (expected.is_null()) {
      EXPECT_FALSE(hex.has_value());
    } else {
      EXPECT_EQ(hex, text(expected));
    }
  }
}

TEST_F(ColorTable, ValidColours) {
  for (const JsonValue* row : cases(table_, "color_validity")) {
    SCOPED_TRACE(case_id(*row));
    const std::string value = text(at(*row, "text"));
    EXPECT_EQ(is_hex_color(value), flag(at(*row, "hex")));
    EXPECT_EQ(is_valid_color(value), flag(at(*row, "valid")));
  }
}

TEST(Colors, EveryPaletteNameIsValidAndGivesAHexColour) {
  for (const PaletteColor& color : palette_colors) {
    EXPECT_TRUE(is_valid_color(color.name));
    EXPECT_TRUE(is_hex_color(color.hex));
    // The result must equal the palette's hex text exactly, letter case included, since this is a
    // plain string comparison.
    EXPECT_EQ(named_color_hex(color.name), std::string(color.hex));
  }
}

}  // namespace
}  // namespace brevane::core
