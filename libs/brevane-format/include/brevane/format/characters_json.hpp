#pragma once
/// JSON form of character profiles (`CharacterProfile`), the project's
/// "characters" list.
///
/// One reader serves the document file and documents arriving with
/// commands; one writer serves the pretty file form and the compact reply
/// form. A profile is an object only and keeps its undeclared keys. Whether
/// names are given and distinct is validation's job (`validate_characters`).

#include <span>
#include <vector>

#include "brevane/core/cast_list.hpp"
#include "brevane/format/json_engine.hpp"
#include "brevane/json/json_read.hpp"
#include "brevane/json/json_value.hpp"
#include "brevane/json/json_write.hpp"

namespace brevane::format {

/// The reading functions behind the rules below, each storing into `out`
/// only on success.
namespace field_rules {
ReadResult character_profile(const JsonValue& json, core::CharacterProfile& out);
ReadResult character_profiles(const JsonValue& json, std::vector<core::CharacterProfile>& out);
}  // namespace field_rules

/// One profile, from an object only ("struct CharacterProfile"): "id" and
/// "name" required (checked missing in that order); "description", "actor",
/// "notes" strings (default ""); "color" a string or null; and
/// "omit_from_cast_list" a boolean (default false); other keys kept.
inline constexpr FieldRule<core::CharacterProfile, field_rules::character_profile>
    character_profile_from_value{};

/// The value of "characters": an array ("a sequence") of profile objects;
/// the first failing profile fails the list.
inline constexpr FieldRule<std::vector<core::CharacterProfile>, field_rules::character_profiles>
    characters_from_value{};

/// Writes one profile: "id", "name", then "description", "actor" (not
/// empty), "color" (set), "notes" (not empty), "omit_from_cast_list" (only
/// when true), then the kept keys.
void write_character_profile_json(JsonWriter& writer, const core::CharacterProfile& profile);

/// Writes the member "characters" into the open object; nothing at all for
/// an empty list.
void write_characters_json(JsonWriter& writer, std::span<const core::CharacterProfile> profiles);

}  // namespace brevane::format
