#pragma once
// Shared pieces of the record JSON tests: parsing a case text, and table
// runners that read a record from each input, write it back and compare the
// text with the expected one, or the reader's message with the expected one.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "brevane/format/json_engine.hpp"
#include "brevane/json/json_parse.hpp"
#include "brevane/json/json_value.hpp"
#include "brevane/json/json_write.hpp"

namespace brevane::format::record_cases {

// The parsed `text`; a case text that is not JSON fails the test and gives
// null.
inline JsonValue json(std::string_view text) {
  auto parsed = parse_json(text);
  EXPECT_TRUE(parsed.ok()) << text << ": " << parsed.error();
  return parsed.ok() ? std::move(parsed).value() : JsonValue{};
}

struct Case {
  const char* id;
  std::string input;
  std::string expected;  // the compact text written back, or the message
};

// Reads a record from `input` with `read(value) -> core::Result<T>` and
// writes it back in `style` with `write(writer, record)`, or gives the
// reader's message.
template <class Read, class Write>
std::string read_back(std::string_view input, const Read& read, const Write& write,
                      JsonStyle style = JsonStyle::compact) {
  core::Result<JsonValue> parsed = parse_json(input);
  if (!parsed) return "unparsable case: " + parsed.error();
  auto record = read(*parsed);
  if (!record) return record.error();
  JsonWriter writer(style);
  write(writer, *record);
  return std::move(writer).finish();
}

// Each case's compact text written back, or its message.
template <class Read, class Write>
void check_read_back(const std::vector<Case>& cases, const Read& read, const Write& write) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(read_back(c.input, read, write), c.expected);
  }
}

// As `check_read_back`, and for every case that reads: the written text reads
// back to itself, and the pretty form holds the same record.
template <class Read, class Write>
void check_round_trips(const std::vector<Case>& cases, const Read& read, const Write& write) {
  const auto back = [&](std::string_view text, JsonStyle style = JsonStyle::compact) {
    return read_back(text, read, write, style);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const std::string written = back(c.input);
    EXPECT_EQ(written, c.expected);
    // A written record opens with a bracket; a message never does.
    if (written.starts_with('{') || written.starts_with('[')) {
      EXPECT_EQ(back(written), written);
      EXPECT_EQ(back(back(c.input, JsonStyle::pretty)), written);
    }
  }
}

}  // namespace brevane::format::record_cases
