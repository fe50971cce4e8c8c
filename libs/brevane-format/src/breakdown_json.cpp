/*
 * Converts the breakdown, with its tag categories, tagged items and ignored suggestions, between
 * JSON and the core structs. Each record has a reader that lists its fields and a writer that puts
 * out the same keys in a fixed order, followed by the extra fields. The two sides must stay in
 * step: a key that a writer leaves out has to be optional in the reader.
 */
#include "brevane/format/breakdown_json.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "brevane/format/json_engine.hpp"
#include "brevane/format/record_json.hpp"
#include "brevane/json/json_record.hpp"

namespace brevane::format {

namespace field_rules {

ReadResult tag_mark_shape(const JsonValue& json, core::TagMarkShape& out) {
  return read_enum(json, tag_mark_shape_wire_names, out);
}

// A category's "id" is plain text, unlike the UUID of an item, and `TagItem::category` is text as
// well.
ReadResult tag_category(const JsonValue& json, core::TagCategory& out) {
  return read_record_with_extras(
      json, "TagCategory",
      {
          {"id", Field::required, [&](const JsonValue& v) { return read_string(v, out.id); }},
          {"name", Field::required, [&](const JsonValue& v) { return read_string(v, out.name); }},
          {"color", Field::required, [&](const JsonValue& v) { return read_string(v, out.color); }},
          {"mark", Field::optional,
           [&](const JsonValue& v) { return tag_mark_shape(v, out.mark); }},
      },
      out.extra_fields);
}

// "category" is stored as found. Whether such a category exists is not checked here, so the order
// of "categories" and "items" in the input does not matter to this reader.
ReadResult tag_item(const JsonValue& json, core::TagItem& out) {
  return read_record_with_extras(
      json, "TagItem",
      {
          {"id", Field::required, [&](const JsonValue& v) { return read_uuid(v, out.id); }},
          {"category", Field::required,
           [&](const JsonValue& v) { return read_string(v, out.category); }},
          {"name", Field::required, [&](const JsonValue& v) { return read_string(v, out.name); }},
          {"notes", Field::optional, [&](const JsonValue& v) { return read_string(v, out.notes); }},
      },
      out.extra_fields);
}

ReadResult breakdown(const JsonValue& json, core::Breakdown& out) {
  return read_record_with_extras(
      json, "Breakdown",
      {
          {"categories", Field::optional,
           [&](const JsonValue& v) { return read_list(v, out.categories, tag_category); }},
          {"items", Field::optional,
           [&](const JsonValue& v) { return read_list(v, out.items, tag_item); }},
          {"ignored_suggestions", Field::optional,
           [&](const JsonValue& v) { return read_list(v, out.ignored_suggestions, read_string); }},
      },
      out.extra_fields);
}

}  // namespace field_rules

void write_tag_category_json(JsonWriter& writer, const core::TagCategory& category) {
  writer.begin_object();
  writer.key("id");
  writer.string(category.id);
  writer.key("name");
  writer.string(category.name);
  writer.key("color");
  writer.string(category.color);
  // Highlight is written as no "mark" key at all, and the reader leaves `out.mark` untouched when
  // the key is absent. The round trip therefore relies on a new `TagCategory` starting as
  // highlight; changing that default would change the meaning of saved files.
  if (category.mark != core::TagMarkShape::highlight) {
    writer.key("mark");
    writer.string(wire_name(tag_mark_shape_wire_names, category.mark));
  }
  extra_fields_to_json(writer, category.extra_fields);
  writer.end_object();
}

void write_tag_item_json(JsonWriter& writer, const core::TagItem& item) {
  writer.begin_object();
  write_uuid(writer, "id", item.id);
  writer.key("category");
  writer.string(item.category);
  writer.key("name");
  writer.string(item.name);
  write_text_if_any(writer, "notes", item.notes);
  extra_fields_to_json(writer, item.extra_fields);
  writer.end_object();
}

void write_breakdown_json(JsonWriter& writer, const core::Breakdown& breakdown) {
  // Nothing is written for an empty breakdown, not even its key, so the test must stay ahead of
  // `writer.key`.
  if (core::is_empty_breakdown(breakdown)) return;
  writer.key("breakdown");
  writer.begin_object();
  write_list_if_any(writer, "categories", breakdown.categories, write_tag_category_json);
  write_list_if_any(writer, "items", breakdown.items, write_tag_item_json);
  write_list_if_any(writer, "ignored_suggestions", breakdown.ignored_suggestions, text_to_json);
  extra_fields_to_json(writer, breakdown.extra_fields);
  writer.end_object();
}

}  // namespace brevane::format
