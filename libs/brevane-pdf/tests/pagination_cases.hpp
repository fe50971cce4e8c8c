#pragma once
// Reading the shared pagination tables and corpus in GoogleTest: small JSON
// accessors, elements in the tables' short form, and screenplay files read
// through the format library's element and settings readers.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/element.hpp"
#include "brevane/core/element_type.hpp"
#include "brevane/core/settings.hpp"
#include "brevane/format/element_json.hpp"
#include "brevane/format/json_parse.hpp"
#include "brevane/format/json_value.hpp"
#include "brevane/format/settings_json.hpp"
#include "fixture_table.hpp"

namespace brevane::pdf::cases {

using format::JsonArray;
using format::JsonValue;

inline const JsonValue* find(const JsonValue& object, std::string_view key) {
  return object.as_object() ? object.as_object()->find(key) : nullptr;
}

inline const JsonValue& at(const JsonValue& object, std::string_view key) {
  static const JsonValue null;
  const JsonValue* found = find(object, key);
  if (!found) ADD_FAILURE() << "case lacks \"" << key << "\"";
  return found ? *found : null;
}

inline const JsonArray& items(const JsonValue& value) {
  static const JsonArray none;
  if (!value.as_array()) ADD_FAILURE() << "not an array";
  return value.as_array() ? *value.as_array() : none;
}

inline std::string text(const JsonValue& value) {
  if (!value.as_string()) ADD_FAILURE() << "not a string";
  return value.as_string() ? *value.as_string() : std::string();
}

inline std::uint64_t whole(const JsonValue& value) {
  if (!value.as_unsigned()) ADD_FAILURE() << "not an unsigned integer";
  return value.as_unsigned() ? *value.as_unsigned() : 0;
}

inline double real(const JsonValue& value) {
  if (const double* d = value.as_double()) return *d;
  if (const std::uint64_t* u = value.as_unsigned()) return static_cast<double>(*u);
  ADD_FAILURE() << "not a number";
  return 0;
}

inline bool flag_or(const JsonValue& object, std::string_view key, bool fallback) {
  const JsonValue* found = find(object, key);
  return found && found->as_bool() ? *found->as_bool() : fallback;
}

/// The rows of `section`, each with its id for SCOPED_TRACE.
inline const JsonArray& rows(const JsonValue& table, std::string_view section) {
  const JsonArray& list = items(at(table, section));
  if (list.empty()) ADD_FAILURE() << "no cases in \"" << section << "\"";
  return list;
}

/// An element from the tables' short form: "type", "text" and, when needed,
/// "character_extensions", "page_locks" ([{label, offset}]).
inline core::ScreenplayElement element_from(const JsonValue& json) {
  core::ScreenplayElement element;
  element.type =
      core::find_element_type(text(at(json, "type"))).value_or(core::ElementType::action);
  element.text = text(at(json, "text"));
  if (const JsonValue* extensions = find(json, "character_extensions")) {
    for (const JsonValue& extension : items(*extensions)) {
      element.character_extensions.push_back(text(extension));
    }
  }
  if (const JsonValue* locks = find(json, "page_locks")) {
    for (const JsonValue& lock : items(*locks)) {
      element.page_locks.push_back({text(at(lock, "label")), whole(at(lock, "offset"))});
    }
  }
  return element;
}

/// The element format overrides of a case's "element_formats", if any.
inline core::ElementFormatOverrides overrides_from(const JsonValue& row) {
  const JsonValue* formats = find(row, "element_formats");
  if (!formats) return {};
  auto read = format::read_element_formats(*formats);
  if (!read) ADD_FAILURE() << read.error();
  return read ? *read : core::ElementFormatOverrides{};
}

/// A screenplay file's elements and settings.
struct CorpusDocument {
  std::vector<core::ScreenplayElement> elements;
  core::DocumentSettings settings;
};

/// Reads a screenplay file's project settings and elements; a file that does
/// not read fails the test with the reader's message.
inline std::optional<CorpusDocument> read_corpus_document(std::string_view bytes) {
  auto json = format::parse_json(bytes);
  if (!json) {
    ADD_FAILURE() << json.error();
    return std::nullopt;
  }
  const JsonValue& project = at(*json, "project");
  CorpusDocument document;
  auto settings = format::settings_from_value(at(project, "settings"));
  auto elements = format::read_elements(at(project, "elements"));
  if (!settings || !elements) {
    ADD_FAILURE() << (settings ? elements.error() : settings.error());
    return std::nullopt;
  }
  document.settings = std::move(*settings);
  document.elements = std::move(*elements);
  return document;
}

}  // namespace brevane::pdf::cases
