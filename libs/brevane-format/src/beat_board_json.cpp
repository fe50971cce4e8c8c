/*
 * Converts a Beat Board between JSON and the core structs, in both directions. Reading starts at
 * the board and goes down through its lists to the single records. A beat or group is read in two
 * stages: first the declared fields, with unmatched members set aside, then the rectangle out of
 * those members, and what remains is kept as extra fields. The writers put the rectangle back as
 * four plain keys of the record's own object, with the extra fields after it.
 */
#include "brevane/format/beat_board_json.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <utility>

#include "brevane/format/image_json.hpp"
#include "brevane/format/json_engine.hpp"
#include "brevane/format/record_json.hpp"
#include "brevane/json/json_record.hpp"

namespace brevane::format {

namespace {

// Ends a beat or group: its rectangle from the held-aside keys, the rest kept.
ReadResult finish_framed(ReadResult declared, JsonObject& held_aside, core::BoardRect& rect,
                         core::ExtraFields& extra_fields) {
  // A failure in a declared field wins over one in the rectangle: a beat with a bad "id" and no
  // "x" is reported for its "id".
  if (!declared) return declared;
  // Must run before the extra fields are kept, because it takes the four rectangle keys out of
  // `held_aside`. Otherwise "x" would be kept as an extra field too and be written twice on the
  // next save.
  core::Result<core::BoardRect> read = board_rect_from_value(held_aside);
  if (!read) return core::fail(std::move(read).error());
  rect = *read;
  extra_fields = keep_extra_fields(std::move(held_aside));
  return {};
}

// Writes into the object the caller has open, without nesting. All four keys are written even when
// zero, since the reader refuses a rectangle with one missing.
void write_rect(JsonWriter& writer, const core::BoardRect& rect) {
  writer.key("x");
  writer.f64(rect.x);
  writer.key("y");
  writer.f64(rect.y);
  writer.key("width");
  writer.f64(rect.width);
  writer.key("height");
  writer.f64(rect.height);
}

}  // namespace

// On success `held_aside` keeps just the members that are not part of the rectangle. On failure
// some of them may already have been moved out, so the caller must not use it again.
core::Result<core::BoardRect> board_rect_from_value(JsonObject& held_aside) {
  constexpr std::array<std::string_view, 4> keys = {"x", "y", "width", "height"};
  core::BoardRect rect;
  // Runs parallel to `keys`: "width" is found at index 2 and is stored through `targets[2]`, which
  // is `rect.width`. Change the order of both arrays together.
  const std::array<double*, 4> targets = {&rect.x, &rect.y, &rect.width, &rect.height};
  std::array<bool, 4> seen{};
  JsonObject rest;
  for (JsonMember& member : held_aside.members) {
    std::size_t i = 0;
    while (i < keys.size() && keys[i] != member.key) ++i;
    if (i == keys.size()) {
      rest.members.push_back(std::move(member));  // stays in key order
      continue;
    }
    // Values are checked as they are met, so a bad number is reported before any missing key.
    if (ReadResult result = read_finite_f64(member.value, *targets[i]); !result) {
      return core::fail(std::move(result).error());
    }
    seen[i] = true;
  }
  // Names the first missing key in the order of `keys`, not of the input. With just "y" and
  // "height" present, `seen` is {false, true, false, true} and the error names "x", though "width"
  // is missing too.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (!seen[i]) return missing_field(keys[i]);
  }
  held_aside = std::move(rest);
  return rect;
}

namespace field_rules {

// Calls `read_record` rather than `read_record_with_extras` because the undeclared members still
// hold the rectangle. The field readers write straight into `out`, so after a failure it can be
// partly filled.
ReadResult beat(const JsonValue& json, core::Beat& out) {
  JsonObject held_aside;
  ReadResult declared = read_record(
      json, "Beat",
      {
          {"id", Field::required, [&](const JsonValue& v) { return read_uuid(v, out.id); }},
          {"title", Field::optional, [&](const JsonValue& v) { return read_string(v, out.title); }},
          {"body", Field::optional, [&](const JsonValue& v) { return read_string(v, out.body); }},
          {"color", Field::optional,
           [&](const JsonValue& v) { return read_optional_string(v, out.color); }},
          {"tags", Field::optional,
           [&](const JsonValue& v) { return read_list(v, out.tags, read_string); }},
          {"characters", Field::optional,
           [&](const JsonValue& v) { return read_list(v, out.characters, read_string); }},
          {"scene_ids", Field::optional,
           [&](const JsonValue& v) { return read_list(v, out.scene_ids, read_uuid); }},
          {"image_id", Field::optional,
           [&](const JsonValue& v) { return read_optional_uuid(v, out.image_id); }},
      },
      {.extra_fields = &held_aside});
  return finish_framed(std::move(declared), held_aside, out.rect, out.extra_fields);
}

// Follows the same two stages as `beat`. "kind" is read as plain text, and no set of permitted
// values is applied here.
ReadResult beat_group(const JsonValue& json, core::BeatGroup& out) {
  JsonObject held_aside;
  ReadResult declared = read_record(
      json, "BeatGroup",
      {
          {"id", Field::required, [&](const JsonValue& v) { return read_uuid(v, out.id); }},
          {"name", Field::optional, [&](const JsonValue& v) { return read_string(v, out.name); }},
          {"kind", Field::optional, [&](const JsonValue& v) { return read_string(v, out.kind); }},
          {"color", Field::optional,
           [&](const JsonValue& v) { return read_optional_string(v, out.color); }},
      },
      {.extra_fields = &held_aside});
  return finish_framed(std::move(declared), held_aside, out.rect, out.extra_fields);
}

// A connection has no rectangle, so its undeclared members can go directly to `out.extra_fields`.
// "from" and "to" are read as ids only; whether they name existing records is not checked at this
// point.
ReadResult beat_connection(const JsonValue& json, core::BeatConnection& out) {
  return read_record_with_extras(
      json, "BeatConnection",
      {
          {"id", Field::required, [&](const JsonValue& v) { return read_uuid(v, out.id); }},
          {"from", Field::required, [&](const JsonValue& v) { return read_uuid(v, out.from); }},
          {"to", Field::required, [&](const JsonValue& v) { return read_uuid(v, out.to); }},
          {"label", Field::optional, [&](const JsonValue& v) { return read_string(v, out.label); }},
      },
      out.extra_fields);
}

// No key is required, which matches `write_beat_board_json`: it leaves out "images" when there are
// none.
ReadResult beat_board(const JsonValue& json, core::BeatBoard& out) {
  return read_record_with_extras(
      json, "BeatBoard",
      {
          {"beats", Field::optional,
           [&](const JsonValue& v) { return read_list(v, out.beats, beat); }},
          {"groups", Field::optional,
           [&](const JsonValue& v) { return read_list(v, out.groups, beat_group); }},
          {"connections", Field::optional,
           [&](const JsonValue& v) { return read_list(v, out.connections, beat_connection); }},
          {"images", Field::optional,
           [&](const JsonValue& v) { return read_images(v, out.images); }},
      },
      out.extra_fields);
}

}  // namespace field_rules

// "title" is written even when empty, although `beat` accepts a record without it. Extra fields
// come last, so an unknown key that stood between known ones in the input moves to the end on
// saving.
void write_beat_json(JsonWriter& writer, const core::Beat& beat) {
  writer.begin_object();
  write_uuid(writer, "id", beat.id);
  writer.key("title");
  writer.string(beat.title);
  write_text_if_any(writer, "body", beat.body);
  write_text_if_set(writer, "color", beat.color);
  write_list_if_any(writer, "tags", beat.tags, text_to_json);
  write_list_if_any(writer, "characters", beat.characters, text_to_json);
  write_list_if_any(writer, "scene_ids", beat.scene_ids, uuid_to_json);
  if (beat.image_id) write_uuid(writer, "image_id", *beat.image_id);
  write_rect(writer, beat.rect);
  extra_fields_to_json(writer, beat.extra_fields);
  writer.end_object();
}

void write_beat_group_json(JsonWriter& writer, const core::BeatGroup& group) {
  writer.begin_object();
  write_uuid(writer, "id", group.id);
  writer.key("name");
  writer.string(group.name);
  writer.key("kind");
  writer.string(group.kind);
  write_text_if_set(writer, "color", group.color);
  write_rect(writer, group.rect);
  extra_fields_to_json(writer, group.extra_fields);
  writer.end_object();
}

void write_beat_connection_json(JsonWriter& writer, const core::BeatConnection& connection) {
  writer.begin_object();
  write_uuid(writer, "id", connection.id);
  write_uuid(writer, "from", connection.from);
  write_uuid(writer, "to", connection.to);
  write_text_if_any(writer, "label", connection.label);
  extra_fields_to_json(writer, connection.extra_fields);
  writer.end_object();
}

void write_beat_board_json(JsonWriter& writer, const core::BeatBoard& board) {
  // Returns before the key is written, so an empty board leaves no trace in the project object.
  // The caller must have that object open.
  if (core::is_empty_beat_board(board)) return;
  writer.key("beat_board");
  writer.begin_object();
  write_list_if_any(writer, "beats", board.beats, write_beat_json);
  write_list_if_any(writer, "groups", board.groups, write_beat_group_json);
  write_list_if_any(writer, "connections", board.connections, write_beat_connection_json);
  // The key is written here and `images_to_json` supplies just its value, so the test for an empty
  // list has to come before both.
  if (!board.images.empty()) {
    writer.key("images");
    images_to_json(writer, board.images);
  }
  extra_fields_to_json(writer, board.extra_fields);
  writer.end_object();
}

}  // namespace brevane::format
