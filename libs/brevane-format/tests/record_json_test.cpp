/*
 * Checks the shared helpers that add an id list and kept undeclared keys to an object the caller
 * has opened.
 */
#include "brevane/format/record_json.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace brevane::format {
namespace {

TEST(RecordJson, SharedFieldWriters) {
  JsonWriter writer;
  writer.begin_object();
  writer.key("ids");
  ids_to_json(writer, {});
  // Must add nothing, not even a comma: with no fields to keep, the kept value is null.
  extra_fields_to_json(writer, keep_extra_fields(JsonObject{}));
  JsonObject kept;
  kept.insert_or_assign("b", 1);
  kept.insert_or_assign("a", JsonArray{});
  extra_fields_to_json(writer, keep_extra_fields(std::move(kept)));
  writer.end_object();
  EXPECT_EQ(std::move(writer).finish(), R"({"ids":[],"a":[],"b":1})");
  EXPECT_EQ(keep_extra_fields(JsonObject{}), nullptr);
}

}  // namespace
}  // namespace brevane::format
