#pragma once
/// What the JSON forms of the document records share: keeping the keys a
/// record does not declare and writing them back, ids, and the members a
/// writer leaves out when they hold nothing.
///
/// Every record that keeps undeclared keys reads them the same way and
/// writes them last, in ascending key order, so a file from a newer build
/// passes through an older one unchanged. The member writers fix one rule
/// per kind of default ("left out when empty", "left out when none", "only
/// when true"), so two records with the same kind of member write it alike.

#include <initializer_list>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/element.hpp"
#include "brevane/core/uuid.hpp"
#include "brevane/format/json_engine.hpp"
#include "brevane/json/json_read.hpp"
#include "brevane/json/json_record.hpp"
#include "brevane/json/json_value.hpp"
#include "brevane/json/json_write.hpp"

namespace brevane::format {

/// The keys a reader set aside, as a record keeps them: null when there are
/// none, so a record without undeclared keys shares nothing.
core::ExtraFields keep_extra_fields(JsonObject&& extra_fields);

/// Reads a record as `read_record` does from an object, with its undeclared
/// keys set aside; on success they are stored in `extra_fields` as
/// `keep_extra_fields` keeps them, on failure `extra_fields` is unchanged.
/// Such a record has no array form: an array fails like any non-object.
ReadResult read_record_with_extras(const JsonValue& json, std::string_view name,
                                   std::span<const Field> fields, core::ExtraFields& extra_fields);

/// `read_record_with_extras` over a braced list of fields.
inline ReadResult read_record_with_extras(const JsonValue& json, std::string_view name,
                                          std::initializer_list<Field> fields,
                                          core::ExtraFields& extra_fields) {
  return read_record_with_extras(json, name, std::span<const Field>(fields.begin(), fields.size()),
                                 extra_fields);
}

/// Writes every kept key with its value into the open object, in ascending
/// byte order of the keys, nested objects likewise; nothing when null.
void extra_fields_to_json(JsonWriter& writer, const core::ExtraFields& extra_fields);

/// Writes a text as a JSON string (for lists of texts).
void text_to_json(JsonWriter& writer, const std::string& text);

/// Writes an id as its 36-character lower-case hyphenated string.
void uuid_to_json(JsonWriter& writer, const core::Uuid& id);

/// Writes ids as an array of `uuid_to_json` strings ("[]" when empty).
void ids_to_json(JsonWriter& writer, const std::vector<core::Uuid>& ids);

/// Writes `key` and the id as `uuid_to_json` does.
void write_uuid(JsonWriter& writer, std::string_view key, const core::Uuid& id);

/// Writes `key` and the text when there is one; nothing when none.
void write_text_if_set(JsonWriter& writer, std::string_view key,
                       const std::optional<std::string>& text);

/// Writes `key` and the text when it is not empty; nothing when empty.
void write_text_if_any(JsonWriter& writer, std::string_view key, const std::string& text);

/// Writes `key` with true when `flag` is set; nothing when it is not.
void write_flag_if_set(JsonWriter& writer, std::string_view key, bool flag);

/// Writes `key` and an array holding each item, written by
/// `write_item(writer, item)`; nothing when there are no items.
template <class Items, class WriteItem>
void write_list_if_any(JsonWriter& writer, std::string_view key, const Items& items,
                       WriteItem&& write_item) {
  if (std::empty(items)) return;
  writer.key(key);
  writer.begin_array();
  for (const auto& item : items) write_item(writer, item);
  writer.end_array();
}

}  // namespace brevane::format
