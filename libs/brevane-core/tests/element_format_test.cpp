/*
 * Checks the built-in element formats, the effect of overrides on them, and the column counts that
 * follow from the indents. Small readers turn JSON names and numbers into format records, and the
 * tests compare resolved records with those from the table. A format for a type is resolved from a
 * page size and a map of overrides, so both are part of the input.
 */
#include "brevane/core/element_format.hpp"

#include "case_table.hpp"

namespace brevane::core {
namespace {

using namespace model_cases;

// Spacing, line spacing and column counts are 32-bit in the format records.
std::uint32_t whole32(const JsonValue& value) {
  return static_cast<std::uint32_t>(whole(value));
}

// An unknown name is recorded as a failure and read as action, so the row can go on without
// dereferencing a failed result.
ElementType type_named(const JsonValue& value) {
  auto type = element_type_from_name(text(value));
  EXPECT_TRUE(type.ok()) << text(value);
  return type.ok() ? *type : ElementType::action;
}

// Every text other than "a4" gives letter, without a failure being recorded.
PageSize page_size_named(const JsonValue& value) {
  return text(value) == "a4" ? PageSize::a4 : PageSize::letter;
}

Alignment alignment_named(const JsonValue& value) {
  // The position in alignment_names is cast straight to the enum, so the names must stand in the
  // order of the enumerators; reordering one without the other would give wrong alignments.
  for (std::size_t i = 0; i < alignment_names.size(); ++i) {
    if (alignment_names[i] == text(value)) return static_cast<Alignment>(i);
  }
  ADD_FAILURE() << "unknown alignment " << text(value);
  return Alignment::left;
}

ResolvedElementFormat resolved_from(const JsonValue& json) {
  ResolvedElementFormat f;
  f.left_indent = real(at(json, "left_indent"));
  f.right_indent = real(at(json, "right_indent"));
  f.alignment = alignment_named(at(json, "alignment"));
  f.space_before = whole32(at(json, "space_before"));
  f.space_after = whole32(at(json, "space_after"));
  f.uppercase = *at(json, "uppercase").as_bool();
  f.bold = *at(json, "bold").as_bool();
  f.italic = *at(json, "italic").as_bool();
  f.underline = *at(json, "underline").as_bool();
  f.starts_new_page = *at(json, "starts_new_page").as_bool();
  f.line_spacing = whole32(at(json, "line_spacing"));
  f.next_element = type_named(at(json, "next_element"));
  return f;
}

// The stored override as the settings reader would give it; keys that are no
// format key are undeclared and play no part in resolving.
ElementFormat override_from(const JsonValue& json) {
  ElementFormat o;
  // Only keys present in the row are visited, so a field without a key keeps its initial state and
  // the resolver sees it as the settings left it.
  for (const auto& [key, value] : *json.as_object()) {
    // Read only under the boolean keys, which therefore need a JSON boolean as their value; for
    // numbers and names it stays unused.
    const bool* b = value.as_bool();
    if (key == "left_indent") o.left_indent = real(value);
    if (key == "right_indent") o.right_indent = real(value);
    if (key == "alignment") o.alignment = alignment_named(value);
    if (key == "space_before") o.space_before = whole32(value);
    if (key == "space_after") o.space_after = whole32(value);
    if (key == "uppercase") o.uppercase = *b;
    if (key == "bold") o.bold = *b;
    if (key == "italic") o.italic = *b;
    if (key == "underline") o.underline = *b;
    if (key == "starts_new_page") o.starts_new_page = *b;
    if (key == "line_spacing") o.line_spacing = whole32(value);
    if (key == "next_element") o.next_element = type_named(value);
  }
  return o;
}

// The indents are compared on their own first, so a mismatch there is reported by field; the last
// comparison covers the whole record.
void expect_format(const ResolvedElementFormat& actual, const ResolvedElementFormat& expected) {
  // Exact comparison on purpose: the indents are fixed values both sides must hit.
  EXPECT_EQ(actual.left_indent, expected.left_indent);
  EXPECT_EQ(actual.right_indent, expected.right_indent);
  EXPECT_EQ(actual, expected);
}

TEST(ElementFormat, BuiltInFormatsAndColumns) {
  const JsonValue table = test_support::load_fixture("model/element_formats.json");
  const auto rows = cases(table, "defaults");
  // One row per type and page size, with two page sizes. A new element type fails here until the
  // table has both of its rows.
  EXPECT_EQ(rows.size(), 2 * element_type_count);
  for (const JsonValue* row : rows) {
    SCOPED_TRACE(case_id(*row));
    const PageSize page_size = page_size_named(at(*row, "page_size"));
    const ElementType type = type_named(at(*row, "type"));
    const ResolvedElementFormat expected = resolved_from(at(*row, "expected"));
    expect_format(default_element_format(type, page_size), expected);
    // No override for the type: the built-in format, even with others present.
    ElementFormat narrow;
    narrow.left_indent = 4.0;
    // The override must belong to a different type, or it would change the format being checked.
    // Action therefore puts it on shot, and every other type puts it on action.
    const ElementType other = type == ElementType::action ? ElementType::shot : ElementType::action;
    const ElementFormatOverrides others = {{other, narrow}};
    expect_format(resolve_element_format(page_size, others, type), expected);
    // Columns are counted from the table's expected format, so this check does not depend on the
    // resolver being right.
    EXPECT_EQ(format_columns(expected), whole32(at(*row, "columns")));
  }
}

TEST(ElementFormat, OverridesAreClamped) {
  const JsonValue table = test_support::load_fixture("model/element_formats.json");
  for (const JsonValue* row : cases(table, "overrides")) {
    SCOPED_TRACE(case_id(*row));
    const ElementType type = type_named(at(*row, "type"));
    // The override is filed under the row's own type, so it does apply here; the limits it is held
    // to appear only as values in the expected format.
    const ElementFormatOverrides overrides = {{type, override_from(at(*row, "override"))}};
    expect_format(resolve_element_format(page_size_named(at(*row, "page_size")), overrides, type),
                  resolved_from(at(*row, "expected")));
  }
}

TEST(ElementFormat, ColumnsAndWrapLimit) {
  const JsonValue table = test_support::load_fixture("model/element_formats.json");
  for (const JsonValue* row : cases(table, "columns")) {
    SCOPED_TRACE(case_id(*row));
    // Only the indents come from the row; the other fields keep their defaults.
    ResolvedElementFormat format;
    format.left_indent = real(at(*row, "left_indent"));
    format.right_indent = real(at(*row, "right_indent"));
    const std::uint32_t columns = format_columns(format);
    EXPECT_EQ(columns, whole32(at(*row, "columns")));
    // The limit is taken from the computed column count, so a wrong count can make both checks
    // fail.
    EXPECT_EQ(wrap_limit(columns), whole32(at(*row, "wrap_limit")));
  }
}

}  // namespace
}  // namespace brevane::core
