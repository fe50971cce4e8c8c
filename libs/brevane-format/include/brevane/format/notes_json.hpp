#pragma once
/// JSON form of script notes (`TovikNote` with its `NoteAnchor` and
/// `NotePoint`s): the project's "notes" list and the notes an omitted scene
/// keeps.
///
/// Two readers with one set of rules: `note_from_value` reads a `JsonValue`
/// (the document file and documents arriving with commands), `note_from_json`
/// reads straight from JSON text (the preview cache), where keys come in the
/// order written and a declared key given twice is refused. One writer
/// serves the pretty file form and the compact reply form.
///
/// A note is an object only and keeps its undeclared keys; an anchor or a
/// point is an object or a two-item array and drops undeclared keys.
/// Whether anchors point into the script is validation's job
/// (`validate_notes`).

#include <span>
#include <vector>

#include "brevane/core/element.hpp"
#include "brevane/format/json_engine.hpp"
#include "brevane/json/json_read.hpp"
#include "brevane/json/json_text_reader.hpp"
#include "brevane/json/json_value.hpp"
#include "brevane/json/json_write.hpp"

namespace brevane::format {

/// The reading functions behind the rules below, each storing into `out`
/// only on success.
namespace field_rules {
ReadResult note_point(const JsonValue& json, core::NotePoint& out);
ReadResult note_anchor(const JsonValue& json, core::NoteAnchor& out);
ReadResult note(const JsonValue& json, core::TovikNote& out);
ReadResult notes(const JsonValue& json, std::vector<core::TovikNote>& out);
}  // namespace field_rules

/// One point: {"element_id", "offset"} (both required, in that order of
/// checking) or [element_id, offset] ("struct NotePoint with 2 elements").
/// The offset is a non-negative integer ("usize").
inline constexpr FieldRule<core::NotePoint, field_rules::note_point> note_point_from_value{};

/// One anchor: {"from", "to"} or [from, to] ("struct NoteAnchor with 2
/// elements"); a third item fails with "expected fewer elements in array".
inline constexpr FieldRule<core::NoteAnchor, field_rules::note_anchor> note_anchor_from_value{};

/// One note, from an object only ("struct TovikNote"): "id" and "anchor"
/// required (checked missing in that order), "text" a string (default ""),
/// "color" a string or null, "resolved" a boolean (default false); other keys
/// kept in `extra_fields`.
inline constexpr FieldRule<core::TovikNote, field_rules::note> note_object_from_value{};

/// A note list: an array ("a sequence") of note objects, read in order; the
/// first failing note fails the list with its own message.
inline constexpr FieldRule<std::vector<core::TovikNote>, field_rules::notes> note_from_value{};

/// A note list read from JSON text at the reader's position, leaving the
/// reader just past the closing bracket. Same records, defaults and messages
/// as `note_from_value`, each message followed by the position; in addition
/// a declared key given twice in one object fails with "duplicate field
/// `{}`", the first fault in written order ends the read, and the
/// undeclared keys of anchors and points are skipped unread.
core::Result<std::vector<core::TovikNote>> note_from_json(JsonTextReader& reader);

/// Writes a point as {"element_id", "offset"}.
void write_note_point_json(JsonWriter& writer, const core::NotePoint& point);

/// Writes one note: "id", "anchor" (as {"from", "to"}), "text" always,
/// "color" when set, "resolved" only when true, then the kept keys.
void write_note_json(JsonWriter& writer, const core::TovikNote& note);

/// Writes the notes as an array of `write_note_json` objects (the value of a
/// "notes" key).
void notes_to_json(JsonWriter& writer, std::span<const core::TovikNote> notes);

/// Writes the member "notes" into the open object; nothing at all for an
/// empty list, so an empty list leaves the key out.
void write_notes_json(JsonWriter& writer, std::span<const core::TovikNote> notes);

}  // namespace brevane::format
