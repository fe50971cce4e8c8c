#pragma once
// Shared pieces of the planning-record tests: short ids in JSON texts, and a
// read-then-write round trip that answers the written text or the message.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "brevane/core/uuid.hpp"
#include "brevane/format/json_engine.hpp"
#include "brevane/json/json_value.hpp"
#include "brevane/json/json_write.hpp"
#include "record_cases.hpp"

namespace brevane::format::planning_cases {

// The id written "$n" in case texts (n one hex digit, 0-9 or a-f).
inline std::string id_text(char digit) {
  return std::string("00000000-0000-4000-8000-00000000000") + digit;
}

inline core::Uuid id(char digit) {
  return *core::parse_uuid(id_text(digit));
}

// `text` with every "$n" replaced by `id_text(n)`.
inline std::string with_ids(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (text[i] == '$' && ((next >= '0' && next <= '9') || (next >= 'a' && next <= 'f'))) {
      out += id_text(text[++i]);
    } else {
      out += text[i];
    }
  }
  return out;
}

// The parsed `text`, its "$n" ids replaced first.
inline JsonValue json(std::string_view text) {
  return record_cases::json(with_ids(text));
}

// What `write` puts into an open object, as the whole object's text.
template <class Write>
std::string written(Write&& write, JsonStyle style = JsonStyle::compact) {
  JsonWriter writer(style);
  writer.begin_object();
  write(writer);
  writer.end_object();
  return std::move(writer).finish();
}

// Input text (with "$n" ids) and the compact text written back, or the
// reading message.
using RoundTrip = record_cases::Case;

// Reads each input with `read` (a field rule) and writes the record with
// `write(writer, record)` into an object.
template <class Read, class Write>
void check_round_trips(const std::vector<RoundTrip>& cases, const Read& read, const Write& write) {
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.id);
    auto record = read(json(c.input));
    const std::string got =
        record ? written([&](JsonWriter& w) { write(w, *record); }) : record.error();
    EXPECT_EQ(got, with_ids(c.expected));
  }
}

}  // namespace brevane::format::planning_cases
