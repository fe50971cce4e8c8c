#pragma once
/// `read_members`: the members of one object read from JSON text against a
/// table of declared fields. Every record read in text order walks its
/// objects through it, so they all refuse a repeated key and name a missing
/// one alike.
///
/// Keys may come in any order. A declared key is read by its field's
/// handler; met a second time in the same object it is refused with
/// "duplicate field `{key}`", even when both values are equal (a parsed tree
/// would keep only the last one, so only a reader in text order can tell). A
/// key the table does not declare goes to the caller's handler for other
/// members, or is stepped over unread. Once the object is closed, the first
/// required field that was absent, in declared order, fails with "missing
/// field `{key}`". Every refusal ends in the reader's position, and the first
/// failure, the text's or a handler's, ends the read.

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "brevane/json/json_read.hpp"
#include "brevane/json/json_record.hpp"
#include "brevane/json/json_text_reader.hpp"
#include "brevane/json/json_value.hpp"

namespace brevane::json {

/// One declared member of an object read from text.
struct TextField {
  std::string_view key;
  /// Whether the object must hold the key (`Field::required` reads as true).
  bool required = false;
  /// Reads exactly the member's value, which is at the reader.
  std::function<ReadResult(JsonTextReader&)> read;
};

/// Reads exactly the value of a member the table does not declare, which is
/// at the reader, given its key.
using OtherMember = std::function<ReadResult(JsonTextReader& reader, const std::string& key)>;

/// Reads the object that is the next value (the caller has checked that it is
/// one, to refuse anything else in its own words) member by member against
/// `fields`, as the top of this header says; `other` takes the undeclared
/// members, which are skipped without it. Fields that are absent are left as
/// they were.
ReadResult read_members(JsonTextReader& reader, std::span<const TextField> fields,
                        const OtherMember& other = {});

/// Undeclared members kept whole in `extra`, for records that write them back:
/// each value is read as a `JsonValue`, and a key given twice keeps its later
/// value, as in a parsed tree. `extra` must outlive the read.
OtherMember keep_other_members(JsonObject& extra);

/// `read_members` over a braced list of fields.
inline ReadResult read_members(JsonTextReader& reader, std::initializer_list<TextField> fields,
                               const OtherMember& other = {}) {
  return read_members(reader, std::span<const TextField>(fields.begin(), fields.size()), other);
}

}  // namespace brevane::json
