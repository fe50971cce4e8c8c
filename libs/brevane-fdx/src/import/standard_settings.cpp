/*
 * Builds default paragraph settings and a default page layout as XML trees, from constant tables
 * of attribute texts. One table serves US Letter and the other A4; a lookup picks the table by
 * paper size and the row by element type, then makes a new tree that belongs to the caller. The
 * page layout has no variants, so it is built once and shared read-only.
 */
#include "import/standard_settings.hpp"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace brevane::fdx {
namespace {

using core::ElementType;

// One ElementSettings row, with the attribute texts exactly as complete
// files write them.
struct StandardRow {
  // The search key: each table has one row per type. The other fields are views of string
  // literals, which lets the tables be constexpr.
  ElementType type;
  std::string_view style;
  std::string_view alignment;
  std::string_view left_indent;
  std::string_view right_indent;
  std::string_view space_before;
  std::string_view starts_new_page;
  std::string_view return_key;
};

// Both indents count from the same side, so the text width is their difference: dialogue runs from
// 2.50 to 6.00, which is 3.50 wide.
constexpr std::array<StandardRow, 10> letter_rows = {{
    {ElementType::general_text, "", "Left", "1.50", "7.50", "0", "No", "General"},
    {ElementType::scene_heading, "AllCaps", "Left", "1.50", "7.50", "24", "No", "Action"},
    {ElementType::action, "", "Left", "1.50", "7.50", "12", "No", "Action"},
    {ElementType::character, "AllCaps", "Left", "3.50", "7.25", "12", "No", "Dialogue"},
    {ElementType::parenthetical, "", "Left", "3.00", "5.50", "0", "No", "Dialogue"},
    {ElementType::dialogue, "", "Left", "2.50", "6.00", "0", "No", "Action"},
    {ElementType::transition, "AllCaps", "Right", "5.50", "7.10", "12", "No", "Scene Heading"},
    {ElementType::shot, "AllCaps", "Left", "1.50", "7.50", "12", "No", "Action"},
    {ElementType::new_act, "Bold+Underline+AllCaps", "Center", "1.50", "7.50", "12", "Yes",
     "Scene Heading"},
    {ElementType::end_of_act, "Bold+Underline+AllCaps", "Center", "1.50", "7.50", "24", "No",
     "New Act"},
}};

// Differs from the letter table in the indents alone, and the two act rows are the same in both.
// Action moves from 1.50 to 1.25 but stays 6.00 wide.
constexpr std::array<StandardRow, 10> a4_rows = {{
    {ElementType::general_text, "", "Left", "1.25", "7.25", "0", "No", "General"},
    {ElementType::scene_heading, "AllCaps", "Left", "1.25", "7.25", "24", "No", "Action"},
    {ElementType::action, "", "Left", "1.25", "7.25", "12", "No", "Action"},
    {ElementType::character, "AllCaps", "Left", "3.75", "7.25", "12", "No", "Dialogue"},
    {ElementType::parenthetical, "", "Left", "3.25", "5.25", "0", "No", "Dialogue"},
    {ElementType::dialogue, "", "Left", "2.56", "6.25", "0", "No", "Action"},
    {ElementType::transition, "AllCaps", "Right", "5.25", "6.75", "12", "No", "Scene Heading"},
    {ElementType::shot, "AllCaps", "Left", "1.25", "7.25", "12", "No", "Action"},
    {ElementType::new_act, "Bold+Underline+AllCaps", "Center", "1.50", "7.50", "12", "Yes",
     "Scene Heading"},
    {ElementType::end_of_act, "Bold+Underline+AllCaps", "Center", "1.50", "7.50", "24", "No",
     "New Act"},
}};

// A node owns its element through a unique_ptr, so trees can be moved but not copied. That is why
// children are pushed one by one and not given in an initializer list, which would copy them.
XmlNode child(XmlElement element) {
  return XmlNode{std::make_unique<XmlElement>(std::move(element)), {}};
}

XmlAttribute attribute(std::string_view name, std::string_view value) {
  return {std::string(name), std::string(value)};
}

}  // namespace

std::optional<XmlElement> standard_element_settings(ElementType type, bool page_is_a4) {
  // Both tables have the same type, so the conditional names one of them without copying it.
  for (const StandardRow& row : page_is_a4 ? a4_rows : letter_rows) {
    if (row.type != type) continue;
    XmlElement settings{"ElementSettings", {}, {}};
    // Style is written even when the row has none, so action gets an empty Style attribute and not
    // a missing one.
    settings.children.push_back(child({"FontSpec", {attribute("Style", row.style)}, {}}));
    // Spacing is the same for every row, so it stands here and not in the tables.
    settings.children.push_back(child(
        {"ParagraphSpec",
         {attribute("Alignment", row.alignment), attribute("LeftIndent", row.left_indent),
          attribute("RightIndent", row.right_indent), attribute("SpaceBefore", row.space_before),
          attribute("Spacing", "1"), attribute("StartsNewPage", row.starts_new_page)},
         {}}));
    settings.children.push_back(child({"Behavior", {attribute("ReturnKey", row.return_key)}, {}}));
    return settings;
  }
  return std::nullopt;
}

const XmlElement& standard_page_layout() {
  // Built on the first call, and the language makes concurrent first calls wait for it. Callers
  // get a reference to this one object and need no copy.
  static const XmlElement layout = [] {
    XmlElement element{
        "PageLayout",
        {attribute("BottomMargin", "72"), attribute("BreakDialogueAndActionAtSentences", "Yes"),
         attribute("FooterMargin", "36"), attribute("HeaderMargin", "36"),
         attribute("TopMargin", "72")},
        {}};
    // The page size is in inches while the margins above are in points: 72 is one inch and 36 half
    // an inch.
    element.children.push_back(
        child({"PageSize", {attribute("Height", "11.00"), attribute("Width", "8.50")}, {}}));
    return element;
  }();
  return layout;
}

}  // namespace brevane::fdx
