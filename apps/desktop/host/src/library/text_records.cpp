/*
 * Reads one record by looking at its first character: an object goes to the shared member reader,
 * an array to the positional reader, and anything else is refused. Values reach the caller through
 * each field's read callback, so fields read before a failure keep their new values.
 */
#include "library/text_records.hpp"

#include <string>

namespace brevane::host {
namespace {

using json::JsonTextReader;
using json::ReadResult;

ReadResult read_array_form(JsonTextReader& reader, std::string_view name,
                           std::span<const TextField> fields) {
  if (ReadResult opened = reader.begin_array(); !opened) return opened;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    core::Result<bool> more = reader.next_item();
    if (!more) return core::fail(std::move(more).error());
    if (!*more) {
      // Only the fields from i on are still unread. With three fields, the last one required, the
      // array [5] ends at i = 1 and fails with length 1.
      for (std::size_t j = i; j < fields.size(); ++j) {
        if (fields[j].required) {
          return reader.fail("invalid length " + std::to_string(i) + ", expected struct " +
                             std::string(name) + " with " + std::to_string(fields.size()) +
                             " elements");
        }
      }
      return {};
    }
    if (ReadResult read = fields[i].read(reader); !read) return read;
  }
  // Reading stops at the first surplus item, so two fields report length 3 however long the array
  // is.
  core::Result<bool> more = reader.next_item();
  if (!more) return core::fail(std::move(more).error());
  if (*more) {
    return reader.fail("invalid length " + std::to_string(fields.size() + 1) +
                       ", expected fewer elements in array");
  }
  return {};
}

}  // namespace

ReadResult read_text_record(JsonTextReader& reader, std::string_view name,
                            std::span<const TextField> fields) {
  switch (reader.peek()) {
    case '{':
      return json::read_members(reader, fields);
    case '[':
      return read_array_form(reader, name, fields);
    default:
      return json::refuse_text_value(reader, "struct " + std::string(name));
  }
}

}  // namespace brevane::host
