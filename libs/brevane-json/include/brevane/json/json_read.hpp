#pragma once
/// Field rules: reading typed values out of a `JsonValue`, with the exact
/// message of each refusal.
///
/// Every reader takes the value and a reference to where the result goes, and
/// answers `ReadResult`: nothing, or one message such as
/// "invalid type: floating point `1.0`, expected u32". Messages carry no
/// position and no path of keys; a failure inside a list or record passes up
/// unchanged. Readers only read their input and copy what they keep.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/result.hpp"
#include "brevane/core/uuid.hpp"
#include "brevane/json/json_value.hpp"

namespace brevane::json {

/// The outcome of a reader: nothing, or the one message of its failure.
using ReadResult = core::Result<void>;

/// How a found value is named in messages: "null", "boolean `true`",
/// "integer `-1`", "floating point `1.0`", "string \"a\\tb\"", "sequence",
/// "map". Inside a string description '"' and '\' get a backslash, tab, CR,
/// LF and NUL are \t \r \n \0, other control characters (C0, DEL, C1)
/// \u{..} with lower-case hex.
std::string describe_value(const JsonValue& found);

/// "invalid type: {found}, expected {expected}".
core::Failure<std::string> invalid_type(const JsonValue& found, std::string_view expected);
/// "invalid value: {found}, expected {expected}".
core::Failure<std::string> invalid_value(const JsonValue& found, std::string_view expected);
/// "missing field `{key}`".
core::Failure<std::string> missing_field(std::string_view key);
/// "invalid length {length}, expected {expected}".
core::Failure<std::string> invalid_length(std::size_t length, std::string_view expected);
/// "unknown variant `{name}`, expected {names}": one name alone, two joined by
/// " or ", three or more after "one of " joined by ", ", each in backquotes.
core::Failure<std::string> unknown_variant(std::string_view name,
                                           std::span<const std::string_view> names);

/// The reading functions behind the field rules below, each storing into
/// `out` only on success.
namespace field_rules {
ReadResult string(const JsonValue& json, std::string& out);
ReadResult optional_string(const JsonValue& json, std::optional<std::string>& out);
ReadResult boolean(const JsonValue& json, bool& out);
ReadResult u8(const JsonValue& json, std::uint8_t& out);
ReadResult u32(const JsonValue& json, std::uint32_t& out);
ReadResult optional_u32(const JsonValue& json, std::optional<std::uint32_t>& out);
ReadResult usize(const JsonValue& json, std::uint64_t& out);
ReadResult u64(const JsonValue& json, std::uint64_t& out);
ReadResult f32(const JsonValue& json, float& out);
ReadResult f64(const JsonValue& json, double& out);
ReadResult finite_f64(const JsonValue& json, double& out);
ReadResult uuid(const JsonValue& json, core::Uuid& out);
ReadResult optional_uuid(const JsonValue& json, std::optional<core::Uuid>& out);
ReadResult any(const JsonValue& json, JsonValue& out);
}  // namespace field_rules

/// A field rule, callable two ways: `rule(json, out) -> ReadResult` stores
/// into a record's field (what record and list readers use), and
/// `rule(json) -> core::Result<T>` gives the value (single arguments). Being
/// an object rather than an overload set, a rule can be passed as it is to
/// `read_list`, `read_optional` and other templates.
template <class T, ReadResult (*Read)(const JsonValue&, T&)>
struct FieldRule {
  /// Reads into `out`.
  ReadResult operator()(const JsonValue& json, T& out) const { return Read(json, out); }
  /// Reads and returns the value.
  core::Result<T> operator()(const JsonValue& json) const {
    T value{};
    if (ReadResult result = Read(json, value); !result)
      return core::fail(std::move(result).error());
    return value;
  }
};

/// A string, copied as it is; anything else, null included: "... expected a
/// string".
inline constexpr FieldRule<std::string, field_rules::string> read_string{};
/// null (none) or a string.
inline constexpr FieldRule<std::optional<std::string>, field_rules::optional_string>
    read_optional_string{};
/// true or false; anything else, null included: "... expected a boolean".
inline constexpr FieldRule<bool, field_rules::boolean> read_bool{};
/// An integer 0..=255 ("u8").
inline constexpr FieldRule<std::uint8_t, field_rules::u8> read_u8{};
/// An integer 0..=4294967295 ("u32").
inline constexpr FieldRule<std::uint32_t, field_rules::u32> read_u32{};
/// null (none) or a u32.
inline constexpr FieldRule<std::optional<std::uint32_t>, field_rules::optional_u32>
    read_optional_u32{};
/// A character offset: a non-negative integer ("usize").
inline constexpr FieldRule<std::uint64_t, field_rules::usize> read_usize{};
/// A non-negative integer ("u64").
inline constexpr FieldRule<std::uint64_t, field_rules::u64> read_u64{};
/// Any number, rounded to the nearest float, sign kept ("f32"). Magnitudes
/// beyond the float range round to infinity, as IEEE conversion does.
inline constexpr FieldRule<float, field_rules::f32> read_f32{};
/// Any number, as the nearest double ("f64").
inline constexpr FieldRule<double, field_rules::f64> read_f64{};
/// Any finite number. Text never holds infinity or NaN, but a tree built in
/// memory can, and the writer could only put it down as null, which would
/// never read back.
inline constexpr FieldRule<double, field_rules::finite_f64> read_finite_f64{};
/// A string holding a UUID in any accepted form ("a formatted UUID string");
/// a string that is no UUID: "UUID parsing failed: {reason}".
inline constexpr FieldRule<core::Uuid, field_rules::uuid> read_uuid{};
/// null (none) or a UUID string.
inline constexpr FieldRule<std::optional<core::Uuid>, field_rules::optional_uuid>
    read_optional_uuid{};
/// Any value, copied whole.
inline constexpr FieldRule<JsonValue, field_rules::any> read_any{};

/// Items to reserve before reading a list: the array's length, but never more
/// than fit in 1 MiB, so a hostile length cannot force a huge allocation.
std::size_t list_reserve_count(std::size_t length, std::size_t item_size);

/// A list: an array whose items are read in order by
/// `read_item(const JsonValue&, T&) -> ReadResult` into default-constructed
/// items; anything else: "... expected a sequence". The first failing item
/// fails the list with its own message and `out` is left empty.
template <class T, class ReadItem>
ReadResult read_list(const JsonValue& json, std::vector<T>& out, ReadItem&& read_item) {
  const JsonArray* array = json.as_array();
  if (array == nullptr) return invalid_type(json, "a sequence");
  out.clear();
  out.reserve(list_reserve_count(array->size(), sizeof(T)));
  for (const JsonValue& item : *array) {
    T value{};
    if (ReadResult result = read_item(item, value); !result) {
      out.clear();
      return result;
    }
    out.push_back(std::move(value));
  }
  return {};
}

/// null (none) or a value read by `read_value(const JsonValue&, T&)`; used
/// for optional records, whose refusals are the record's own.
template <class T, class ReadValue>
ReadResult read_optional(const JsonValue& json, std::optional<T>& out, ReadValue&& read_value) {
  if (json.is_null()) {
    out.reset();
    return {};
  }
  T value{};
  if (ReadResult result = read_value(json, value); !result) return result;
  out = std::move(value);
  return {};
}

}  // namespace brevane::json
