/*
 * Reads one JSON object in text order against a table of declared fields, passing undeclared keys
 * to a callback or skipping their values. A repeated declared key is refused as soon as it is met,
 * while missing required fields are looked for after the closing brace.
 */
#include "brevane/json/json_members.hpp"

#include <array>
#include <cstddef>
#include <memory>
#include <utility>

namespace brevane::json {

ReadResult read_members(JsonTextReader& reader, std::span<const TextField> fields,
                        const OtherMember& other) {
  if (ReadResult opened = reader.begin_object(); !opened) return opened;
  // Which fields were met. Records declare a handful, so the marks of most
  // live on the stack; the read of every element of a script goes through
  // here.
  std::array<bool, 32> few{};
  std::unique_ptr<bool[]> many;
  std::span<bool> seen(few.data(), fields.size() <= few.size() ? fields.size() : 0);
  if (fields.size() > few.size()) {
    // `make_unique` zeroes the new marks, so with 33 fields none starts out as met.
    many = std::make_unique<bool[]>(fields.size());
    seen = std::span<bool>(many.get(), fields.size());
  }
  std::string key;
  for (;;) {
    core::Result<bool> more = reader.next_member(key);
    if (!more) return core::fail(std::move(more).error());
    if (!*more) break;
    std::size_t i = 0;
    while (i < fields.size() && fields[i].key != key) ++i;
    if (i == fields.size()) {
      // The value must be consumed either way before `next_member` may be called again.
      ReadResult read = other ? other(reader, key) : reader.skip_value();
      if (!read) return read;
      continue;
    }
    if (seen[i]) return duplicate_field(reader, key);
    seen[i] = true;
    if (ReadResult read = fields[i].read(reader); !read) return read;
  }
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].required && !seen[i]) return reader.fail(missing_field(fields[i].key).error);
  }
  return {};
}

// The callback holds a reference, so `extra` must outlive it; a repeated key keeps its last value.
OtherMember keep_other_members(JsonObject& extra) {
  return [&extra](JsonTextReader& reader, const std::string& key) -> ReadResult {
    core::Result<JsonValue> value = reader.read_value();
    if (!value) return core::fail(std::move(value).error());
    extra.insert_or_assign(key, std::move(*value));
    return {};
  };
}

}  // namespace brevane::json
