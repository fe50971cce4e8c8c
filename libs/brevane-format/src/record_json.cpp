/*
 * Carries the extra members of a JSON object through a read and a later write, and holds small
 * write helpers shared by the record writers. On a read, what read_record set aside becomes one
 * shared immutable object, or null when nothing was set aside. On a write, those members are
 * appended to an object the caller has already opened.
 */
#include "brevane/format/record_json.hpp"

#include <memory>
#include <utility>

namespace brevane::format {

core::ExtraFields keep_extra_fields(JsonObject&& extra_fields) {
  // Null is the single form of "no extras", so testing the pointer is enough and no empty object
  // is allocated.
  if (extra_fields.empty()) return nullptr;
  return std::make_shared<const JsonObject>(std::move(extra_fields));
}

ReadResult read_record_with_extras(const JsonValue& json, std::string_view name,
                                   std::span<const Field> fields, core::ExtraFields& extra_fields) {
  JsonObject set_aside;
  ReadResult result = read_record(json, name, fields, {.extra_fields = &set_aside});
  // The caller's extras are replaced only after the whole record was read; a failed read leaves
  // them alone.
  if (result) extra_fields = keep_extra_fields(std::move(set_aside));
  return result;
}

void extra_fields_to_json(JsonWriter& writer, const core::ExtraFields& extra_fields) {
  if (!extra_fields) return;
  for (const JsonMember& member : *extra_fields) {
    writer.key(member.key);
    writer.value(member.value);
  }
}

void text_to_json(JsonWriter& writer, const std::string& text) {
  writer.string(text);
}

void uuid_to_json(JsonWriter& writer, const core::Uuid& id) {
  writer.string(core::format_uuid(id));
}

void ids_to_json(JsonWriter& writer, const std::vector<core::Uuid>& ids) {
  writer.begin_array();
  for (const core::Uuid& id : ids) uuid_to_json(writer, id);
  writer.end_array();
}

void write_uuid(JsonWriter& writer, std::string_view key, const core::Uuid& id) {
  writer.key(key);
  uuid_to_json(writer, id);
}

void write_text_if_set(JsonWriter& writer, std::string_view key,
                       const std::optional<std::string>& text) {
  if (!text) return;
  writer.key(key);
  writer.string(*text);
}

void write_text_if_any(JsonWriter& writer, std::string_view key, const std::string& text) {
  // Empty text drops the key, whereas write_text_if_set still writes a string that is set but
  // empty.
  if (text.empty()) return;
  writer.key(key);
  writer.string(text);
}

void write_flag_if_set(JsonWriter& writer, std::string_view key, bool flag) {
  if (!flag) return;
  writer.key(key);
  writer.boolean(true);
}

}  // namespace brevane::format
