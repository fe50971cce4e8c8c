#pragma once
/// JSON form of the Beat Board (`BeatBoard` with its `Beat`s, `BeatGroup`s,
/// `BeatConnection`s and pictures), the project's "beat_board".
///
/// One reader serves the document file and documents arriving with
/// commands; one writer per record serves the pretty file form and the
/// compact reply form. Every record keeps its undeclared keys and writes them
/// after its declared ones. A beat's or group's rectangle stands flat in its
/// object: "x", "y", "width", "height" are taken out of the keys the record
/// does not declare (`board_rect_from_value`), after the declared keys were
/// read.
///
/// Reading checks the JSON shape only; the rules of a valid board are
/// `validate_beat_board`.

#include "brevane/core/beat_board.hpp"
#include "brevane/core/result.hpp"
#include "brevane/format/json_engine.hpp"
#include "brevane/json/json_read.hpp"
#include "brevane/json/json_value.hpp"
#include "brevane/json/json_write.hpp"

namespace brevane::format {

/// The reading functions behind the rules below, each storing into `out`
/// only on success.
namespace field_rules {
ReadResult beat(const JsonValue& json, core::Beat& out);
ReadResult beat_group(const JsonValue& json, core::BeatGroup& out);
ReadResult beat_connection(const JsonValue& json, core::BeatConnection& out);
ReadResult beat_board(const JsonValue& json, core::BeatBoard& out);
}  // namespace field_rules

/// Takes "x", "y", "width" and "height" out of `held_aside` (the keys a beat
/// or group did not declare) and reads them as 64-bit floats (integers
/// accepted; "expected f64" otherwise). A bad value fails first, in key
/// order; then the first missing one in the order x, y, width, height fails
/// with "missing field". What is left in `held_aside` is the record's own.
core::Result<core::BoardRect> board_rect_from_value(JsonObject& held_aside);

/// One beat, from an object only ("struct Beat"): "id" required; "title",
/// "body" strings; "color" and "image_id" also null (none); "tags",
/// "characters" arrays of strings and "scene_ids" of UUIDs (null refused);
/// then its rectangle.
inline constexpr FieldRule<core::Beat, field_rules::beat> beat_from_value{};

/// One group, from an object only ("struct BeatGroup"): "id" required;
/// "name"; "kind" any string (default "custom"); "color" or null; then its
/// rectangle.
inline constexpr FieldRule<core::BeatGroup, field_rules::beat_group> beat_group_from_value{};

/// One connection, from an object only ("struct BeatConnection"): "id",
/// "from", "to" required (checked missing in that order), "label" a string.
inline constexpr FieldRule<core::BeatConnection, field_rules::beat_connection>
    beat_connection_from_value{};

/// The value of "beat_board": an object ("struct BeatBoard"; null refused)
/// with the arrays "beats", "groups", "connections" and "images" (each
/// optional, null refused); other keys kept. The first failure fails the
/// whole board.
inline constexpr FieldRule<core::BeatBoard, field_rules::beat_board> beat_board_from_value{};

/// Writes one beat: "id", "title", "body" (not empty), "color" (set),
/// "tags", "characters", "scene_ids" (not empty), "image_id" (set), "x",
/// "y", "width", "height", then the kept keys.
void write_beat_json(JsonWriter& writer, const core::Beat& beat);

/// Writes one group: "id", "name", "kind", "color" (set), "x", "y", "width",
/// "height", then the kept keys.
void write_beat_group_json(JsonWriter& writer, const core::BeatGroup& group);

/// Writes one connection: "id", "from", "to", "label" (not empty), then the
/// kept keys.
void write_beat_connection_json(JsonWriter& writer, const core::BeatConnection& connection);

/// Writes the member "beat_board" into the open object: "beats", "groups",
/// "connections", "images" (each only when not empty), then the board's
/// kept keys. Writes nothing at all for an empty board
/// (`is_empty_beat_board`).
void write_beat_board_json(JsonWriter& writer, const core::BeatBoard& board);

}  // namespace brevane::format
