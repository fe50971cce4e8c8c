/*
 * Runs "images" values through the reader and back through the writer, comparing one string that
 * is either compact JSON or the reader's message. Both tests use the same helper, so a row that is
 * read when it should fail shows its JSON against the expected message. The shared picture text
 * serves as both input and expected output, which pins the written key order.
 */
#include "brevane/format/image_json.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record_cases.hpp"

namespace brevane::format {
namespace {

// Reads an "images" value and writes it back compactly, or gives the message.
std::string round_trip(std::string_view input) {
  return record_cases::read_back(input, read_images, images_to_json);
}

// Stays defined above required, which copies it: namespace-scope objects in one file are
// initialised in order of definition.
const std::string id = "6f1c3b0a-9d2e-4c7b-8a55-0123456789ab";
// Every required key of a picture, in written order.
const std::string required = R"("id":")" + id +
                             R"(","media_type":"image/png","data":"iVBORw==",)"
                             R"("pixel_width":4294967295,"pixel_height":1)";

// The shuffled row comes back in declared order, its braced upper-case id plain and in lower case,
// and the undeclared caption last with its own keys sorted. The width 4294967295 is 2^32 - 1, the
// largest u32.
TEST(ImageJson, WritesDeclaredKeysThenKeptKeys) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"[{" + required + "}]", "[{" + required + "}]"},
      {"[{" + required + R"(,"name":""}])", "[{" + required + "}]"},
      {R"([{"caption":{"z":1,"a":2},"name":"door.png","data":"iVBORw==","pixel_height":1,)"
       R"("pixel_width":4294967295,"media_type":"image/png","id":"{6F1C3B0A-9D2E-4C7B-8A55-0123456789AB}"}])",
       "[{" + required + R"(,"name":"door.png","caption":{"a":2,"z":1}}])"},
      {"[]", "[]"},
  };
  for (const auto& [input, written] : cases) {
    SCOPED_TRACE(input);
    EXPECT_EQ(round_trip(input), written);
  }
}

// A wrong value is reported ahead of an absent key: the row with width 4294967296 also lacks
// media_type. A null name is refused, not read as absent.
TEST(ImageJson, ReadingMessages) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"[{" + required + R"(,"name":null}])", "invalid type: null, expected a string"},
      {R"([{"id":")" + id + R"(","media_type":"image/png","data":"","pixel_width":1}])",
       "missing field `pixel_height`"},
      {R"([{"media_type":"image/png","pixel_width":1,"pixel_height":1}])", "missing field `id`"},
      {R"([{"id":")" + id + R"(","pixel_width":1,"pixel_height":1}])",
       "missing field `media_type`"},
      {R"([{"id":")" + id + R"(","pixel_width":4294967296}])",
       "invalid value: integer `4294967296`, expected u32"},
      {R"([{"id":")" + id + R"(","pixel_height":2.0}])",
       "invalid type: floating point `2.0`, expected u32"},
      {R"([{"id":"abc"}])", "UUID parsing failed: invalid length: found 3"},
      {"[{" + required + R"(},"pic"])",
       "invalid type: string \"pic\", expected struct EmbeddedImage"},
      {R"([[")" + id + R"(","image/png","iVBORw==",1,1]])",
       "invalid type: sequence, expected struct EmbeddedImage"},
      {"{}", "invalid type: map, expected a sequence"},
  };
  for (const auto& [input, message] : cases) {
    SCOPED_TRACE(input);
    EXPECT_EQ(round_trip(input), message);
  }
}

}  // namespace
}  // namespace brevane::format
