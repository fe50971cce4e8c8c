#pragma once
/// JSON form of the outline: its items (`OutlineItem` with an optional
/// `PageGoal`), the project's "outline", and the layer names, the project's
/// "outline_layers".
///
/// One reader serves the document file and documents arriving with
/// commands; one writer serves the pretty file form and the compact reply
/// form. An item is an object only and keeps its undeclared keys; a page
/// goal is an object or a two-number array and drops undeclared keys.
/// Levels, titles and goals are judged by validation (`validate_outline`).

#include <span>
#include <string>
#include <vector>

#include "brevane/core/outline.hpp"
#include "brevane/format/json_engine.hpp"
#include "brevane/json/json_read.hpp"
#include "brevane/json/json_value.hpp"
#include "brevane/json/json_write.hpp"

namespace brevane::format {

/// The reading functions behind the rules below, each storing into `out`
/// only on success.
namespace field_rules {
ReadResult page_goal(const JsonValue& json, core::PageGoal& out);
ReadResult outline_item(const JsonValue& json, core::OutlineItem& out);
ReadResult outline_items(const JsonValue& json, std::vector<core::OutlineItem>& out);
ReadResult outline_layers(const JsonValue& json, std::vector<std::string>& out);
}  // namespace field_rules

/// A page goal: {"from", "to"} or [from, to] ("struct PageGoal with 2
/// elements"), both required numbers read as 64-bit floats.
inline constexpr FieldRule<core::PageGoal, field_rules::page_goal> page_goal_from_value{};

/// One item, from an object only ("struct OutlineItem"): "id", "level"
/// (0 to 255, "u8") and "element_id" required, checked missing in that
/// order; "title", "summary" strings; "color", "end_element_id", "goal" and
/// "beat_id" also null (none); other keys kept.
inline constexpr FieldRule<core::OutlineItem, field_rules::outline_item> outline_item_from_value{};

/// The value of "outline": an array ("a sequence") of item objects; the first
/// failing item fails the list.
inline constexpr FieldRule<std::vector<core::OutlineItem>, field_rules::outline_items>
    outline_from_value{};

/// The value of "outline_layers": an array of strings.
inline constexpr FieldRule<std::vector<std::string>, field_rules::outline_layers>
    outline_layers_from_value{};

/// Writes a goal as {"from", "to"}, each with a fraction part (3 is 3.0).
void write_page_goal_json(JsonWriter& writer, const core::PageGoal& goal);

/// Writes one item: "id", "level", "title" always, "summary" (not empty),
/// "color" (set), "element_id", then "end_element_id", "goal", "beat_id"
/// (each when set), then the kept keys.
void write_outline_item_json(JsonWriter& writer, const core::OutlineItem& item);

/// Writes the member "outline" into the open object; nothing at all for an
/// empty list.
void write_outline_json(JsonWriter& writer, std::span<const core::OutlineItem> items);

/// Writes the member "outline_layers" (an array of strings) into the open
/// object; nothing at all for an empty list.
void write_outline_layers_json(JsonWriter& writer, std::span<const std::string> layers);

}  // namespace brevane::format
