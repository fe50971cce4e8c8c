/*
 * Reads and writes the notes attached to a script. There are two ways in: the field_rules
 * functions work on a parsed JsonValue, while note_from_json pulls notes directly from a
 * JsonTextReader. Both must accept the same keys with the same required and optional settings, so
 * a field added to one table has to be added to the other and to write_note_json. Points and
 * anchors may be objects or arrays; a note read from text must be an object, and its unknown keys
 * are kept.
 */
#include "brevane/format/notes_json.hpp"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "brevane/format/json_engine.hpp"
#include "brevane/format/record_json.hpp"
#include "brevane/json/json_members.hpp"
#include "brevane/json/json_record.hpp"

namespace brevane::format {

namespace field_rules {

// Whether the element exists and the offset lies within its text is not checked here;
// validate_notes does that once the elements are known.
ReadResult note_point(const JsonValue& json, core::NotePoint& out) {
  return read_record(json, "NotePoint",
                     {
                         {"element_id", Field::required,
                          [&](const JsonValue& v) { return read_uuid(v, out.element_id); }},
                         {"offset", Field::required,
                          [&](const JsonValue& v) { return read_usize(v, out.offset); }},
                     },
                     {.accepts_array = true});
}

ReadResult note_anchor(const JsonValue& json, core::NoteAnchor& out) {
  return read_record(
      json, "NoteAnchor",
      {
          {"from", Field::required, [&](const JsonValue& v) { return note_point(v, out.from); }},
          {"to", Field::required, [&](const JsonValue& v) { return note_point(v, out.to); }},
      },
      {.accepts_array = true});
}

// The ID and the anchor are required. Text, colour and the resolved flag may be missing, in which
// case out keeps the value it came with.
ReadResult note(const JsonValue& json, core::TovikNote& out) {
  return read_record_with_extras(
      json, "TovikNote",
      {
          {"id", Field::required, [&](const JsonValue& v) { return read_uuid(v, out.id); }},
          {"anchor", Field::required,
           [&](const JsonValue& v) { return note_anchor(v, out.anchor); }},
          {"text", Field::optional, [&](const JsonValue& v) { return read_string(v, out.text); }},
          {"color", Field::optional,
           [&](const JsonValue& v) { return read_optional_string(v, out.color); }},
          {"resolved", Field::optional,
           [&](const JsonValue& v) { return read_bool(v, out.resolved); }},
      },
      out.extra_fields);
}

ReadResult notes(const JsonValue& json, std::vector<core::TovikNote>& out) {
  return read_list(json, out, note);
}

}  // namespace field_rules

// ---- reading from JSON text ----

namespace {

using NoteList = std::vector<core::TovikNote>;

// The fields of a two-field inline record (anchor, point), read from an
// object or an array; undeclared keys are skipped unread.
struct PairFields {
  // Used for error messages alone, as in "struct NoteAnchor".
  std::string_view name;
  // The position of a key here is the index handed to read, so both must be kept in the same
  // order.
  std::array<std::string_view, 2> keys;
  // Reads the value of field 0 or 1 from the reader's current place.
  std::function<ReadResult(JsonTextReader&, std::size_t)> read;
};

// Reads either form through the same record.read. In an object the key picks the index, so the
// members may come in either order; in an array the position picks it, so the first item is field
// 0.
ReadResult read_text_pair(JsonTextReader& reader, const PairFields& record) {
  const char first = reader.peek();
  // Peeking leaves the value in place, so the branches below and the refusal still see it from its
  // start.
  if (first != '{' && first != '[') {
    return refuse_text_value(reader, "struct " + std::string(record.name));
  }
  if (first == '{') {
    return read_members(
        reader,
        {
            {record.keys[0], Field::required, [&](JsonTextReader& r) { return record.read(r, 0); }},
            {record.keys[1], Field::required, [&](JsonTextReader& r) { return record.read(r, 1); }},
        });
  }
  if (ReadResult open = reader.begin_array(); !open) return open;
  std::size_t count = 0;
  for (;;) {
    // Two results in one: a failed Result means broken input, while a false value inside it means
    // that the array has ended.
    core::Result<bool> more = reader.next_item();
    if (!more) return core::fail(std::move(more).error());
    if (!*more) break;
    // Items after the second are skipped but still counted, so that the error below can give the
    // full length. For an array of 4 items, two are read, two are skipped and count ends at 4.
    if (count < 2) {
      if (ReadResult read = record.read(reader, count); !read) return read;
    } else if (ReadResult skipped = reader.skip_value(); !skipped) {
      return skipped;
    }
    ++count;
  }
  // An array that is too short is noticed after its end: with one item, field 0 has been read
  // already and the length 1 is reported.
  if (count < 2) {
    return reader.fail(
        invalid_length(count, "struct " + std::string(record.name) + " with 2 elements").error);
  }
  // Unlike undeclared keys in an object, surplus array items are an error.
  if (count > 2) return reader.fail(invalid_length(count, "fewer elements in array").error);
  return {};
}

// Index 0 is the element ID and index 1 the offset, matching the order of the keys.
ReadResult read_text_point(JsonTextReader& reader, core::NotePoint& out) {
  return read_text_pair(
      reader, {"NotePoint", {"element_id", "offset"}, [&](JsonTextReader& r, std::size_t i) {
                 return i == 0 ? read_text_field(r, read_uuid, out.element_id)
                               : read_text_field(r, read_usize, out.offset);
               }});
}

// Nests read_text_pair: the outer call picks from or to, and read_text_point runs it again for
// that point. The two levels choose their form separately, so an anchor object may hold point
// arrays.
ReadResult read_text_anchor(JsonTextReader& reader, core::NoteAnchor& out) {
  return read_text_pair(reader,
                        {"NoteAnchor", {"from", "to"}, [&](JsonTextReader& r, std::size_t i) {
                           return read_text_point(r, i == 0 ? out.from : out.to);
                         }});
}

// Accepts an object and no array form, unlike points and anchors. A failure can leave out partly
// filled; note_from_json then drops the whole list.
ReadResult read_text_note(JsonTextReader& reader, core::TovikNote& out) {
  if (reader.peek() != '{') return refuse_text_value(reader, "struct TovikNote");
  // Unknown members gather here and reach the note after the whole object has been read.
  JsonObject extra_fields;
  ReadResult read = read_members(
      reader,
      {
          {"id", Field::required,
           [&](JsonTextReader& r) { return read_text_field(r, read_uuid, out.id); }},
          {"anchor", Field::required,
           [&](JsonTextReader& r) { return read_text_anchor(r, out.anchor); }},
          {"text", Field::optional,
           [&](JsonTextReader& r) { return read_text_field(r, read_string, out.text); }},
          {"color", Field::optional,
           [&](JsonTextReader& r) { return read_text_field(r, read_optional_string, out.color); }},
          {"resolved", Field::optional,
           [&](JsonTextReader& r) { return read_text_field(r, read_bool, out.resolved); }},
      },
      keep_other_members(extra_fields));
  if (!read) return read;
  out.extra_fields = keep_extra_fields(std::move(extra_fields));
  return {};
}

}  // namespace

// Gives back the complete list or an error, so one bad note fails them all.
core::Result<NoteList> note_from_json(JsonTextReader& reader) {
  NoteList notes;
  if (ReadResult read = read_text_list(reader, notes, read_text_note); !read) {
    return core::fail(std::move(read).error());
  }
  return notes;
}

// ---- writing ----

void write_note_point_json(JsonWriter& writer, const core::NotePoint& point) {
  // Points are written in the object form, although the array form can be read too.
  writer.begin_object();
  write_uuid(writer, "element_id", point.element_id);
  writer.key("offset");
  writer.u64(point.offset);
  writer.end_object();
}

void write_note_json(JsonWriter& writer, const core::TovikNote& note) {
  writer.begin_object();
  write_uuid(writer, "id", note.id);
  writer.key("anchor");
  writer.begin_object();
  writer.key("from");
  write_note_point_json(writer, note.anchor.from);
  writer.key("to");
  write_note_point_json(writer, note.anchor.to);
  writer.end_object();
  // The text is written even when empty, although the reader would accept a note without it.
  writer.key("text");
  writer.string(note.text);
  write_text_if_set(writer, "color", note.color);
  write_flag_if_set(writer, "resolved", note.resolved);
  extra_fields_to_json(writer, note.extra_fields);
  writer.end_object();
}

void notes_to_json(JsonWriter& writer, std::span<const core::TovikNote> notes) {
  writer.begin_array();
  for (const core::TovikNote& note : notes) write_note_json(writer, note);
  writer.end_array();
}

// Writes a member of an object that the caller has already opened. With no notes it writes
// nothing, not even the key; use notes_to_json where a plain array is needed.
void write_notes_json(JsonWriter& writer, std::span<const core::TovikNote> notes) {
  if (notes.empty()) return;
  writer.key("notes");
  notes_to_json(writer, notes);
}

}  // namespace brevane::format
