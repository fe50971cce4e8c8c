#pragma once
/// Reading records and enumerations from a `JsonValue`.
///
/// A record reader is a table of its declared fields, each a key, whether it
/// is required, and a callback that reads the value into the caller's struct:
///
///     ReadResult read_tag_mark(const JsonValue& json, TagMark& out) {
///       return read_record(json, "TagMark", {
///           {"item", Field::required, [&](const JsonValue& v) { return read_uuid(v, out.item); }},
///           {"from", Field::required, [&](const JsonValue& v) { return read_usize(v, out.from);
///           }},
///           {"to", Field::required, [&](const JsonValue& v) { return read_usize(v, out.to); }},
///       }, {.accepts_array = true});
///     }
///
/// `out` starts at its defaults; fields that are absent keep them.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/json/json_read.hpp"
#include "brevane/json/json_value.hpp"

namespace brevane::json {

/// One declared key of a record.
struct Field {
  /// Whether the key must be present. `optional` covers both "has a default"
  /// and "optional (none)": absent, the caller's value stays as it was.
  enum Presence : bool { optional = false, required = true };

  std::string_view key;
  Presence presence = optional;
  /// Reads the key's value into the caller's record.
  std::function<ReadResult(const JsonValue&)> read;
};

/// The shapes and keeping rules of a record besides its fields.
struct RecordForm {
  /// Where undeclared keys go, with their values, in ascending key order;
  /// nullptr drops them. The object is replaced, not merged into.
  JsonObject* extra_fields = nullptr;
  /// Whether an array listing the field values in declared order is accepted
  /// (only records without `extra_fields`).
  bool accepts_array = false;
};

/// Reads a record named `name` (as in "expected struct TagMark").
///
/// From an object: keys are visited in ascending byte order; a declared key
/// is read at once and the first failure ends the read; after all keys the
/// first absent required field in declared order fails with "missing field".
/// So a bad value is reported before a missing key.
///
/// From an array (when accepted): values are the fields in declared order; a
/// required field without a value fails with "invalid length {its index},
/// expected struct {name} with {field count} elements", an optional one keeps
/// its default; values beyond the last field fail with "invalid length {n},
/// expected fewer elements in array" after all fields were read.
///
/// Any other value: "invalid type: {found}, expected struct {name}".
ReadResult read_record(const JsonValue& json, std::string_view name, std::span<const Field> fields,
                       const RecordForm& form = {});

/// `read_record` over a braced list of fields.
inline ReadResult read_record(const JsonValue& json, std::string_view name,
                              std::initializer_list<Field> fields, const RecordForm& form = {}) {
  return read_record(json, name, std::span<const Field>(fields.begin(), fields.size()), form);
}

/// One entry of an enumeration's wire-name table, shared by reader and writer.
template <class E>
struct WireName {
  E value;
  std::string_view name;
};

/// The name of an enumeration given as a string, or as an object with one key
/// (`payload` then points at that key's value; nullptr for the string form).
struct VariantTag {
  std::string_view name;
  const JsonValue* payload = nullptr;
};

/// The name of an enumeration value: a string, or an object with exactly one
/// key ("invalid value: map, expected map with a single key"); anything else
/// fails with "invalid type: {found}, expected string or map".
core::Result<VariantTag> read_variant_tag(const JsonValue& json);

/// Checks that a name given as a one-key object has null as its value:
/// "invalid type: {found}, expected unit".
ReadResult check_unit_payload(const VariantTag& tag);

/// Reads an enumeration value named by `names` (a range of `WireName<E>` in
/// declared order), matching names exactly; a name outside the table fails
/// with "unknown variant" listing every name. The name is checked before the
/// value under an object form.
template <class E, class Names>
ReadResult read_enum(const JsonValue& json, const Names& names, E& out) {
  core::Result<VariantTag> tag = read_variant_tag(json);
  if (!tag) return core::fail(std::move(tag).error());
  for (const WireName<E>& entry : names) {
    if (entry.name == tag->name) {
      if (ReadResult unit = check_unit_payload(*tag); !unit) return unit;
      out = entry.value;
      return {};
    }
  }
  std::vector<std::string_view> listed;
  for (const WireName<E>& entry : names) listed.push_back(entry.name);
  return unknown_variant(tag->name, listed);
}

/// The wire name of `value` in `names`, or "" when the table lacks it.
template <class E, class Names>
std::string_view wire_name(const Names& names, E value) {
  for (const WireName<E>& entry : names) {
    if (entry.value == value) return entry.name;
  }
  return {};
}

}  // namespace brevane::json
