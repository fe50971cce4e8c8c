#pragma once
// Reading the shared pagination tables and corpus in GoogleTest: elements in
// the tables' short form, and screenplay files read through the format
// library's element and settings readers. The JSON accessors come from
// json_access.hpp, named here so `using namespace cases` brings them along.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/element.hpp"
#include "brevane/core/element_type.hpp"
#include "brevane/core/settings.hpp"
#include "brevane/format/element_json.hpp"
#include "brevane/format/settings_json.hpp"
#include "brevane/json/json_parse.hpp"
#include "brevane/json/json_value.hpp"
#include "fixture_table.hpp"
#include "json_access.hpp"

namespace brevane::pagination::cases {

using json::JsonArray;
using json::JsonValue;

using test_support::at;
using test_support::find;
using test_support::flag_or;
using test_support::items;
using test_support::real;
using test_support::text;
using test_support::whole;

/// The rows of `section`, each with its id for SCOPED_TRACE.
inline const JsonArray& rows(const JsonValue& table, std::string_view section) {
  const JsonArray& list = items(at(table, section));
  if (list.empty()) ADD_FAILURE() << "no cases in \"" << section << "\"";
  return list;
}

/// An element from the tables' short form: "type", "text" and, when needed,
/// "character_extensions", "page_locks" ([{label, offset}]).
/// An element of `type` holding `text`, nothing else set.
inline core::ScreenplayElement element(core::ElementType type, std::string text) {
  core::ScreenplayElement e;
  e.type = type;
  e.text = std::move(text);
  return e;
}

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
  auto json = json::parse_json(bytes);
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

}  // namespace brevane::pagination::cases
