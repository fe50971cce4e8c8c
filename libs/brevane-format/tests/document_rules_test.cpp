// The save rules held to the shared table of what a document may hold
// (format/document_rules.json), which the co-writing checks of the user
// interface read too: every case, and every colour value in every colour
// field, gets the same verdict from reading and validating the document here.

#include <gtest/gtest.h>

#include <string>

#include "brevane/format/document_file.hpp"
#include "brevane/json/json_write.hpp"
#include "fixture_table.hpp"
#include "json_access.hpp"

namespace brevane::format {
namespace {

using json::JsonValue;
using test_support::at;
using test_support::flag;
using test_support::items;
using test_support::text;

const JsonValue& table() {
  static const JsonValue loaded = test_support::load_fixture("format/document_rules.json");
  return loaded;
}

// Puts `value` at `path` (keys and list indices) inside `document`; the
// place must exist up to its last step, which an object may lack.
void set_at(JsonValue& document, const json::JsonArray& path, const JsonValue& value) {
  JsonValue* place = &document;
  for (const JsonValue& step : path) {
    if (const std::uint64_t* index = step.as_unsigned()) {
      json::JsonArray* list = place->as_array();
      ASSERT_TRUE(list != nullptr && *index < list->size()) << "no item " << *index;
      place = &(*list)[*index];
    } else {
      json::JsonObject* object = place->as_object();
      ASSERT_TRUE(object != nullptr) << "no object for " << text(step);
      JsonValue* found = object->find(text(step));
      place = found ? found : &object->insert_or_assign(text(step), JsonValue());
    }
  }
  *place = value;
}

// Why the document, as the table gives it and then changed at each path,
// fails reading or validation; empty when it passes both.
std::string refusal(const json::JsonArray& changes) {
  JsonValue document = at(table(), "document");
  for (const JsonValue& change : changes) {
    set_at(document, items(at(change, "path")), at(change, "value"));
  }
  auto loaded = load_document_json(json::write_json(document));
  return loaded ? std::string() : message(loaded.error());
}

TEST(DocumentRules, EveryCaseOfTheSharedTable) {
  for (const JsonValue& row : items(at(table(), "cases"))) {
    SCOPED_TRACE(text(at(row, "id")));
    const std::string refused = refusal(items(at(row, "set")));
    EXPECT_EQ(refused.empty(), flag(at(row, "valid"))) << refused;
  }
}

TEST(DocumentRules, EveryColourInEveryColourField) {
  for (const JsonValue& field : items(at(table(), "colour_fields"))) {
    const bool palette = flag(at(field, "palette"));
    for (const JsonValue& colour : items(at(table(), "colours"))) {
      SCOPED_TRACE(text(at(field, "id")) + " = \"" + text(at(colour, "value")) + "\"");
      json::JsonObject change;
      change.insert_or_assign("path", at(field, "path"));
      change.insert_or_assign("value", at(colour, "value"));
      const bool expected = flag(at(colour, palette ? "palette" : "hex"));
      const std::string refused = refusal(json::JsonArray{JsonValue(std::move(change))});
      EXPECT_EQ(refused.empty(), expected) << refused;
    }
  }
}

}  // namespace
}  // namespace brevane::format
