#pragma once
/// Reading members and values of the shared case tables in GoogleTest.
///
/// A case table is trusted to have the shape its test expects, so these
/// accessors do not return errors: a value of the wrong kind (or a missing
/// required member) fails the current test with a short reason and reads as
/// an empty value, letting the test go on to report every other mismatch.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/json/json_value.hpp"

namespace brevane::test_support {

/// The member `key` of an object, or nullptr (also when `object` is not an object).
inline const json::JsonValue* find(const json::JsonValue& object, std::string_view key) {
  return object.as_object() ? object.as_object()->find(key) : nullptr;
}

/// The member `key` of an object; a missing one fails the test and reads as null.
inline const json::JsonValue& at(const json::JsonValue& object, std::string_view key) {
  static const json::JsonValue null;
  const json::JsonValue* found = find(object, key);
  if (!found) ADD_FAILURE() << "case lacks \"" << key << "\"";
  return found ? *found : null;
}

/// The elements of an array; anything else fails the test and reads as empty.
inline const json::JsonArray& items(const json::JsonValue& value) {
  static const json::JsonArray none;
  if (!value.as_array()) ADD_FAILURE() << "not an array";
  return value.as_array() ? *value.as_array() : none;
}

/// A string's text; anything else fails the test and reads as "".
inline std::string text(const json::JsonValue& value) {
  if (!value.as_string()) ADD_FAILURE() << "not a string";
  return value.as_string() ? value.as_string()->str() : std::string();
}

/// The texts of an array of strings.
inline std::vector<std::string> texts(const json::JsonValue& value) {
  std::vector<std::string> out;
  for (const json::JsonValue& item : items(value)) out.push_back(text(item));
  return out;
}

/// A non-negative integer; anything else fails the test and reads as 0.
inline std::uint64_t whole(const json::JsonValue& value) {
  if (!value.as_unsigned()) ADD_FAILURE() << "not an unsigned integer";
  return value.as_unsigned() ? *value.as_unsigned() : 0;
}

/// Any number as a double; anything else fails the test and reads as 0.
inline double real(const json::JsonValue& value) {
  if (const double* d = value.as_double()) return *d;
  if (const std::uint64_t* u = value.as_unsigned()) return static_cast<double>(*u);
  if (const std::int64_t* i = value.as_negative()) return static_cast<double>(*i);
  ADD_FAILURE() << "not a number";
  return 0;
}

/// A boolean; anything else fails the test and reads as false.
inline bool flag(const json::JsonValue& value) {
  if (!value.as_bool()) ADD_FAILURE() << "not a boolean";
  return value.as_bool() && *value.as_bool();
}

/// The text of member `key`, or `fallback` when it is absent.
inline std::string text_or(const json::JsonValue& object, std::string_view key,
                           std::string fallback = {}) {
  const json::JsonValue* found = find(object, key);
  return found ? text(*found) : fallback;
}

/// The boolean member `key`, or `fallback` when it is absent or not a boolean.
inline bool flag_or(const json::JsonValue& object, std::string_view key, bool fallback) {
  const json::JsonValue* found = find(object, key);
  return found && found->as_bool() ? *found->as_bool() : fallback;
}

}  // namespace brevane::test_support
