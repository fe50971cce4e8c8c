#pragma once
/// JSON form of the breakdown (`Breakdown` with its `TagCategory`s and
/// `TagItem`s), the project's "breakdown", and of the `TagMarkShape` names.
///
/// One reader serves the document file and documents arriving with
/// commands; one writer serves the pretty file form and the compact reply
/// form. The breakdown, its categories and its items keep their undeclared
/// keys. Category ids, names and colours, and whether tags point to known
/// items, are validation's job (`validate_breakdown`).

#include <array>
#include <vector>

#include "brevane/core/breakdown.hpp"
#include "brevane/core/cast_list.hpp"
#include "brevane/format/json_engine.hpp"
#include "brevane/json/json_read.hpp"
#include "brevane/json/json_record.hpp"
#include "brevane/json/json_value.hpp"
#include "brevane/json/json_write.hpp"

namespace brevane::format {

/// The wire names of `TagMarkShape`, shared by its reader and writer.
inline constexpr std::array<WireName<core::TagMarkShape>, 5> tag_mark_shape_wire_names = {{
    {core::TagMarkShape::highlight, core::tag_mark_shape_names[0]},
    {core::TagMarkShape::circle, core::tag_mark_shape_names[1]},
    {core::TagMarkShape::asterisk, core::tag_mark_shape_names[2]},
    {core::TagMarkShape::box, core::tag_mark_shape_names[3]},
    {core::TagMarkShape::underline, core::tag_mark_shape_names[4]},
}};

/// The reading functions behind the rules below, each storing into `out`
/// only on success.
namespace field_rules {
ReadResult tag_mark_shape(const JsonValue& json, core::TagMarkShape& out);
ReadResult tag_category(const JsonValue& json, core::TagCategory& out);
ReadResult tag_item(const JsonValue& json, core::TagItem& out);
ReadResult breakdown(const JsonValue& json, core::Breakdown& out);
}  // namespace field_rules

/// A mark shape by its exact name ("highlight", "circle", "asterisk",
/// "box", "underline"), or a one-key object naming it with null as value;
/// another name fails with "unknown variant" listing the five.
inline constexpr FieldRule<core::TagMarkShape, field_rules::tag_mark_shape>
    tag_mark_shape_from_value{};

/// One category, from an object only ("struct TagCategory"): "id", "name",
/// "color" required strings (checked missing in that order), "mark" a shape
/// (default highlight); other keys kept.
inline constexpr FieldRule<core::TagCategory, field_rules::tag_category> tag_category_from_value{};

/// One item, from an object only ("struct TagItem"): "id" (a UUID),
/// "category", "name" required (checked missing in that order), "notes" a
/// string (default ""); other keys kept.
inline constexpr FieldRule<core::TagItem, field_rules::tag_item> tag_item_from_value{};

/// The value of "breakdown": an object ("struct Breakdown") with the arrays
/// "categories", "items" and "ignored_suggestions" (each optional, null
/// refused); other keys kept. The first failure fails the whole breakdown.
inline constexpr FieldRule<core::Breakdown, field_rules::breakdown> breakdown_from_value{};

/// Writes one category: "id", "name", "color", "mark" (unless highlight),
/// then the kept keys.
void write_tag_category_json(JsonWriter& writer, const core::TagCategory& category);

/// Writes one item: "id", "category", "name", "notes" (not empty), then the
/// kept keys.
void write_tag_item_json(JsonWriter& writer, const core::TagItem& item);

/// Writes the member "breakdown" into the open object: "categories",
/// "items", "ignored_suggestions" (each only when not empty), then the
/// breakdown's kept keys. Writes nothing at all for an empty breakdown
/// (`is_empty_breakdown`).
void write_breakdown_json(JsonWriter& writer, const core::Breakdown& breakdown);

}  // namespace brevane::format
