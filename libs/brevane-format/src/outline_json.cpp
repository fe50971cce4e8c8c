/*
 * Converts the outline, its page goals and its layer names between JSON and the core types.
 * Reading takes apart one item through a table of fields and keeps unknown keys in extra_fields.
 * Writing mirrors that table and leaves out optional parts that are not set. The two functions at
 * the end write whole members, key included, into an object that the caller has open.
 */
#include "brevane/format/outline_json.hpp"

#include <cmath>
#include <string_view>
#include <utility>

#include "brevane/format/json_engine.hpp"
#include "brevane/format/record_json.hpp"
#include "brevane/json/json_record.hpp"

namespace brevane::format {

namespace field_rules {

// Both ends must be finite numbers. Whether the range makes sense is left to validate_outline.
ReadResult page_goal(const JsonValue& json, core::PageGoal& out) {
  return read_record(
      json, "PageGoal",
      {
          {"from", Field::required,
           [&](const JsonValue& v) { return read_finite_f64(v, out.from); }},
          {"to", Field::required, [&](const JsonValue& v) { return read_finite_f64(v, out.to); }},
      },
      {.accepts_array = true});
}

// Reads the form of an item, not its meaning: a level of 0 or 200 fits the 8-bit field and is
// read, and validate_outline refuses it later. The fields go straight into out, so a failed read
// can leave it partly filled.
ReadResult outline_item(const JsonValue& json, core::OutlineItem& out) {
  return read_record_with_extras(
      json, "OutlineItem",
      {
          {"id", Field::required, [&](const JsonValue& v) { return read_uuid(v, out.id); }},
          {"level", Field::required, [&](const JsonValue& v) { return read_u8(v, out.level); }},
          {"title", Field::optional, [&](const JsonValue& v) { return read_string(v, out.title); }},
          {"summary", Field::optional,
           [&](const JsonValue& v) { return read_string(v, out.summary); }},
          {"color", Field::optional,
           [&](const JsonValue& v) { return read_optional_string(v, out.color); }},
          {"element_id", Field::required,
           [&](const JsonValue& v) { return read_uuid(v, out.element_id); }},
          {"end_element_id", Field::optional,
           [&](const JsonValue& v) { return read_optional_uuid(v, out.end_element_id); }},
          {"goal", Field::optional,
           [&](const JsonValue& v) { return read_optional(v, out.goal, page_goal); }},
          {"beat_id", Field::optional,
           [&](const JsonValue& v) { return read_optional_uuid(v, out.beat_id); }},
      },
      out.extra_fields);
}

ReadResult outline_items(const JsonValue& json, std::vector<core::OutlineItem>& out) {
  return read_list(json, out, outline_item);
}

// Layer names are plain strings in an array; their length and number are checked in
// validate_outline.
ReadResult outline_layers(const JsonValue& json, std::vector<std::string>& out) {
  return read_list(json, out, read_string);
}

}  // namespace field_rules

void write_page_goal_json(JsonWriter& writer, const core::PageGoal& goal) {
  writer.begin_object();
  writer.key("from");
  writer.f64(goal.from);
  writer.key("to");
  writer.f64(goal.to);
  writer.end_object();
}

void write_outline_item_json(JsonWriter& writer, const core::OutlineItem& item) {
  writer.begin_object();
  write_uuid(writer, "id", item.id);
  writer.key("level");
  writer.u64(item.level);
  // The title is written even when it is empty, though the reader treats it as optional; the
  // summary below goes through a helper that can leave it out.
  writer.key("title");
  writer.string(item.title);
  write_text_if_any(writer, "summary", item.summary);
  write_text_if_set(writer, "color", item.color);
  write_uuid(writer, "element_id", item.element_id);
  // These optionals are left out when not set rather than written as null, and the reader does not
  // require them.
  if (item.end_element_id) write_uuid(writer, "end_element_id", *item.end_element_id);
  if (item.goal) {
    writer.key("goal");
    write_page_goal_json(writer, *item.goal);
  }
  if (item.beat_id) write_uuid(writer, "beat_id", *item.beat_id);
  extra_fields_to_json(writer, item.extra_fields);
  writer.end_object();
}

// Passes the item writer as the function to run on one element. An empty outline is meant to leave
// no key behind.
void write_outline_json(JsonWriter& writer, std::span<const core::OutlineItem> items) {
  write_list_if_any(writer, "outline", items, write_outline_item_json);
}

// The layer names are a member of their own beside the outline, not part of its items.
void write_outline_layers_json(JsonWriter& writer, std::span<const std::string> layers) {
  write_list_if_any(writer, "outline_layers", layers, text_to_json);
}

}  // namespace brevane::format
