#pragma once
/// Reading the shared model case tables in GoogleTest.
///
/// A table is a JSON object of sections, each an array of cases with an
/// "id". A case marked "sides" without "cpp" belongs to the user interface
/// only and is skipped here. Elements appear in a short form: "type",
/// "text" and, when needed, "id" (a short name), "character_extensions",
/// "dual_dialogue", "scene_number", "omitted_text" and "locks"
/// ([[label, offset], ...]). The JSON accessors come from json_access.hpp,
/// named here so `using namespace model_cases` brings them along.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/element.hpp"
#include "brevane/core/element_type.hpp"
#include "brevane/json/json_value.hpp"
#include "fixture_table.hpp"
#include "json_access.hpp"

namespace brevane::core::model_cases {

using json::JsonArray;
using json::JsonValue;

using test_support::at;
using test_support::find;
using test_support::flag;
using test_support::items;
using test_support::real;
using test_support::text;
using test_support::text_or;
using test_support::texts;
using test_support::whole;

/// The cases of `section` that run on the native side.
inline std::vector<const JsonValue*> cases(const JsonValue& table, std::string_view section) {
  std::vector<const JsonValue*> out;
  for (const JsonValue& row : items(at(table, section))) {
    const JsonValue* sides = find(row, "sides");
    if (sides) {
      const std::vector<std::string> names = texts(*sides);
      if (std::find(names.begin(), names.end(), "cpp") == names.end()) continue;
    }
    out.push_back(&row);
  }
  if (out.empty()) ADD_FAILURE() << "no native cases in \"" << section << "\"";
  return out;
}

/// The case's id, for SCOPED_TRACE.
inline std::string case_id(const JsonValue& row) {
  return text(at(row, "id"));
}

/// A stable id made from a short name, so tables can refer to elements.
inline Uuid id_named(std::string_view name) {
  Uuid id;
  std::copy_n(name.begin(), std::min(name.size(), id.bytes.size()), id.bytes.begin());
  return id;
}

/// An element from its short form.
inline ScreenplayElement element_from(const JsonValue& json) {
  ScreenplayElement element;
  const auto type = find_element_type(text(at(json, "type")));
  EXPECT_TRUE(type.has_value()) << "unknown type";
  element.type = type.value_or(ElementType::action);
  element.text = text(at(json, "text"));
  element.id = id_named(text_or(json, "id"));
  if (const JsonValue* extensions = find(json, "character_extensions")) {
    element.character_extensions = texts(*extensions);
  }
  if (const JsonValue* dual = find(json, "dual_dialogue")) element.dual_dialogue = flag(*dual);
  if (const JsonValue* number = find(json, "scene_number")) element.scene_number = text(*number);
  if (const JsonValue* omitted = find(json, "omitted_text")) {
    element.omitted_scene = OmittedScene{text(*omitted), {}, {}, {}};
  }
  if (const JsonValue* locks = find(json, "locks")) {
    for (const JsonValue& lock : items(*locks)) {
      const JsonArray& pair = items(lock);
      if (pair.size() == 2) element.page_locks.push_back({text(pair[0]), whole(pair[1])});
    }
  }
  return element;
}

inline std::vector<ScreenplayElement> elements_from(const JsonValue& json) {
  std::vector<ScreenplayElement> elements;
  for (const JsonValue& item : items(json)) elements.push_back(element_from(item));
  return elements;
}

}  // namespace brevane::core::model_cases
