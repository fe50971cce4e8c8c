#include "brevane/format/characters_json.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "brevane/format/element_json.hpp"
#include "brevane/format/json_record.hpp"

namespace brevane::format {

namespace {

void write_text_if_any(JsonWriter& writer, std::string_view key, const std::string& text) {
  if (text.empty()) return;
  writer.key(key);
  writer.string(text);
}

}  // namespace

namespace field_rules {

ReadResult character_profile(const JsonValue& json, core::CharacterProfile& out) {
  JsonObject extra_fields;
  ReadResult result = read_record(
      json, "CharacterProfile",
      {
          {"id", Field::required, [&](const JsonValue& v) { return read_uuid(v, out.id); }},
          {"name", Field::required, [&](const JsonValue& v) { return read_string(v, out.name); }},
          {"description", Field::optional,
           [&](const JsonValue& v) { return read_string(v, out.description); }},
          {"actor", Field::optional, [&](const JsonValue& v) { return read_string(v, out.actor); }},
          {"color", Field::optional,
           [&](const JsonValue& v) { return read_optional_string(v, out.color); }},
          {"notes", Field::optional, [&](const JsonValue& v) { return read_string(v, out.notes); }},
          {"omit_from_cast_list", Field::optional,
           [&](const JsonValue& v) { return read_bool(v, out.omit_from_cast_list); }},
      },
      {.extra_fields = &extra_fields});
  if (result) out.extra_fields = keep_extra_fields(std::move(extra_fields));
  return result;
}

ReadResult character_profiles(const JsonValue& json, std::vector<core::CharacterProfile>& out) {
  return read_list(json, out, character_profile);
}

}  // namespace field_rules

void write_character_profile_json(JsonWriter& writer, const core::CharacterProfile& profile) {
  writer.begin_object();
  writer.key("id");
  writer.string(core::format_uuid(profile.id));
  writer.key("name");
  writer.string(profile.name);
  write_text_if_any(writer, "description", profile.description);
  write_text_if_any(writer, "actor", profile.actor);
  if (profile.color) {
    writer.key("color");
    writer.string(*profile.color);
  }
  write_text_if_any(writer, "notes", profile.notes);
  if (profile.omit_from_cast_list) {
    writer.key("omit_from_cast_list");
    writer.boolean(true);
  }
  extra_fields_to_json(writer, profile.extra_fields);
  writer.end_object();
}

void write_characters_json(JsonWriter& writer, std::span<const core::CharacterProfile> profiles) {
  if (profiles.empty()) return;
  writer.key("characters");
  writer.begin_array();
  for (const core::CharacterProfile& profile : profiles) {
    write_character_profile_json(writer, profile);
  }
  writer.end_array();
}

}  // namespace brevane::format
