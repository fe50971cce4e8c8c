#pragma once
/// `JsonValue`: the one in-memory JSON tree of the native side.
///
/// Numbers keep the kind they were written in: a whole number that fits is an
/// unsigned or a negative 64-bit integer, everything else a double, so readers
/// can tell `1` from `1.0`. Objects hold each key once, their members sorted
/// by ascending byte order of the key; that order is both the order readers
/// visit keys in and the order writers emit them in.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "brevane/json/json_list.hpp"
#include "brevane/json/json_string.hpp"

namespace brevane::json {

struct JsonValue;
struct JsonMember;

/// The JSON `null`.
struct JsonNull {
  friend bool operator==(JsonNull, JsonNull) = default;
};

/// A JSON array: values in text order.
using JsonArray = JsonList<JsonValue>;

/// A JSON object: members with unique keys in ascending byte order of the key.
///
/// Build it with `insert_or_assign` (keeps the order) or fill `members` and
/// call `normalize_object_members` once; `find` relies on the order.
struct JsonObject {
  JsonList<JsonMember> members;

  /// The value under `key` (exact byte comparison), or nullptr.
  const JsonValue* find(std::string_view key) const;
  /// The value under `key` (exact byte comparison), or nullptr.
  JsonValue* find(std::string_view key);
  /// Sets `key` to `value`, adding the member at its sorted place when new.
  JsonValue& insert_or_assign(std::string_view key, JsonValue value);

  /// Number of members.
  std::size_t size() const;
  /// True when the object has no members.
  bool empty() const;
  /// Members in ascending key order.
  const JsonMember* begin() const;
  /// End of the members.
  const JsonMember* end() const;

  friend bool operator==(const JsonObject& a, const JsonObject& b);
};

/// The kinds of JSON value, in the order of `JsonValue::data`'s alternatives.
enum class JsonKind : std::uint8_t {
  null,
  boolean,
  unsigned_integer,  ///< 0 ..= 2^64-1
  negative_integer,  ///< -2^63 ..= -1
  floating,          ///< any other number, -0 included
  string,
  array,
  object,
};

/// One JSON value (24 bytes). Cheap to move; copying copies the whole tree.
///
/// The constructors keep the integer invariant (a non-negative integer is
/// always `std::uint64_t`, a negative one `std::int64_t`), which brace
/// initialisation of the variant alone would not: `JsonValue{5}` would pick
/// `std::int64_t`. Code that assigns `data` directly must keep it too.
struct JsonValue {
  std::variant<JsonNull, bool, std::uint64_t, std::int64_t, double, JsonString, JsonArray,
               JsonObject>
      data;

  /// null.
  JsonValue() = default;
  /// null.
  JsonValue(JsonNull);
  /// A boolean.
  JsonValue(bool flag);
  /// An integer of any width and sign, stored by its sign.
  template <std::integral Integer>
  requires(!std::is_same_v<Integer, bool>) JsonValue(Integer number);
  /// A floating-point number (also from float).
  JsonValue(double number);
  /// A string (UTF-8).
  JsonValue(const std::string& text);
  /// A string (UTF-8).
  JsonValue(const char* text);
  /// A string (UTF-8).
  JsonValue(JsonString text);
  /// An array.
  JsonValue(JsonArray array);
  /// An object.
  JsonValue(JsonObject object);

  /// Which kind of value this is.
  JsonKind kind() const { return static_cast<JsonKind>(data.index()); }
  /// True for `null`.
  bool is_null() const { return data.index() == 0; }

  /// The boolean, or nullptr for another kind.
  const bool* as_bool() const { return std::get_if<bool>(&data); }
  /// The unsigned integer, or nullptr for another kind.
  const std::uint64_t* as_unsigned() const { return std::get_if<std::uint64_t>(&data); }
  /// The negative integer, or nullptr for another kind.
  const std::int64_t* as_negative() const { return std::get_if<std::int64_t>(&data); }
  /// The floating-point number, or nullptr for another kind.
  const double* as_double() const { return std::get_if<double>(&data); }
  /// The string, or nullptr for another kind.
  const JsonString* as_string() const { return std::get_if<JsonString>(&data); }
  /// The array, or nullptr for another kind.
  const JsonArray* as_array() const { return std::get_if<JsonArray>(&data); }
  /// The object, or nullptr for another kind.
  const JsonObject* as_object() const { return std::get_if<JsonObject>(&data); }
  /// The array, or nullptr for another kind.
  JsonArray* as_array() { return std::get_if<JsonArray>(&data); }
  /// The object, or nullptr for another kind.
  JsonObject* as_object() { return std::get_if<JsonObject>(&data); }

  /// Deep equality; numbers of different kinds are different values (1 != 1.0).
  friend bool operator==(const JsonValue& a, const JsonValue& b);
};

/// One member of a `JsonObject`.
struct JsonMember {
  JsonString key;
  JsonValue value;

  friend bool operator==(const JsonMember& a, const JsonMember& b);
};

// Defined here, where JsonMember is complete: building the variant needs
// its destructor, which destroys a list of members.
inline JsonValue::JsonValue(JsonNull) {}
inline JsonValue::JsonValue(bool flag) : data(flag) {}
template <std::integral Integer>
requires(!std::is_same_v<Integer, bool>) JsonValue::JsonValue(Integer number) {
  if constexpr (std::is_signed_v<Integer>) {
    if (number < 0) {
      data = static_cast<std::int64_t>(number);
      return;
    }
  }
  data = static_cast<std::uint64_t>(number);
}
inline JsonValue::JsonValue(double number) : data(number) {}
inline JsonValue::JsonValue(const std::string& text) : data(JsonString(text)) {}
inline JsonValue::JsonValue(const char* text) : data(JsonString(text)) {}
inline JsonValue::JsonValue(JsonString text) : data(std::move(text)) {}
inline JsonValue::JsonValue(JsonArray array) : data(std::move(array)) {}
inline JsonValue::JsonValue(JsonObject object) : data(std::move(object)) {}
inline std::size_t JsonObject::size() const {
  return members.size();
}
inline bool JsonObject::empty() const {
  return members.empty();
}
inline const JsonMember* JsonObject::begin() const {
  return members.begin();
}
inline const JsonMember* JsonObject::end() const {
  return members.end();
}

/// Sorts `members` by key (stable) and keeps, for a key given more than once,
/// its last value, so that the result is a valid `JsonObject::members`.
void normalize_object_members(JsonList<JsonMember>& members);

}  // namespace brevane::json
