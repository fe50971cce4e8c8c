/*
 * Converts the list of character profiles between JSON and the core structs. One reader and one
 * writer handle a single profile, and the list functions apply them to each entry.
 */
#include "brevane/format/characters_json.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "brevane/format/json_engine.hpp"
#include "brevane/format/record_json.hpp"
#include "brevane/json/json_record.hpp"

namespace brevane::format {

namespace field_rules {

// Only "id" and "name" must be present. An absent optional key leaves its member of `out` as it
// was, so callers should pass a newly made profile.
ReadResult character_profile(const JsonValue& json, core::CharacterProfile& out) {
  return read_record_with_extras(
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
      out.extra_fields);
}

// Takes the array itself, not the object around it, whereas `write_characters_json` writes the
// "characters" key as well as the array.
ReadResult character_profiles(const JsonValue& json, std::vector<core::CharacterProfile>& out) {
  return read_list(json, out, character_profile);
}

}  // namespace field_rules

// "name" is written unconditionally because the reader requires it; the optional members go
// through helpers that can leave their key out.
void write_character_profile_json(JsonWriter& writer, const core::CharacterProfile& profile) {
  writer.begin_object();
  write_uuid(writer, "id", profile.id);
  writer.key("name");
  writer.string(profile.name);
  write_text_if_any(writer, "description", profile.description);
  write_text_if_any(writer, "actor", profile.actor);
  write_text_if_set(writer, "color", profile.color);
  write_text_if_any(writer, "notes", profile.notes);
  write_flag_if_set(writer, "omit_from_cast_list", profile.omit_from_cast_list);
  extra_fields_to_json(writer, profile.extra_fields);
  writer.end_object();
}

void write_characters_json(JsonWriter& writer, std::span<const core::CharacterProfile> profiles) {
  write_list_if_any(writer, "characters", profiles, write_character_profile_json);
}

}  // namespace brevane::format
