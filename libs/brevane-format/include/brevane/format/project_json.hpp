#pragma once
/// JSON form of the project block (`Project`, the envelope's "project") and
/// of the screenplay's metadata (`ProjectMetadata`).
///
/// The project reader reads the metadata itself and hands every other key to
/// its record's reader (elements, title page, settings, Beat Board, notes,
/// cast profiles, issues, pictures, breakdown, outline), passing their
/// messages on unchanged. One reader serves the document file and the
/// documents that arrive with commands, so both accept and refuse the same
/// input with the same messages; one writer serves the pretty file form and
/// the compact reply form, which differ only in layout.
///
/// Reading checks the JSON shape only: unique ids, outline levels, known
/// pictures and the like are document validation's job.

#include "brevane/core/document.hpp"
#include "brevane/core/result.hpp"
#include "brevane/format/json_engine.hpp"
#include "brevane/json/json_read.hpp"
#include "brevane/json/json_value.hpp"
#include "brevane/json/json_write.hpp"

namespace brevane::format {

/// The reading functions behind the rules below, each storing into `out`
/// only on success.
namespace field_rules {
ReadResult project_metadata(const JsonValue& json, core::ProjectMetadata& out);
ReadResult project(const JsonValue& json, core::Project& out);
}  // namespace field_rules

/// The value of "metadata": an object only ("struct ProjectMetadata") with
/// the strings "title", "author", "contact" and "notes" (each defaulting to
/// empty, null refused: "expected a string"); other keys kept.
inline constexpr FieldRule<core::ProjectMetadata, field_rules::project_metadata>
    project_metadata_from_value{};

/// The value of "project": an object only ("struct Project"), null refused
/// for every key. Members are read in ascending key order and the first bad
/// value fails; only then is the first absent of "id", "metadata",
/// "title_page", "settings", "elements" reported ("missing field `id`").
/// Absent optional keys leave their records empty; undeclared keys are kept.
inline constexpr FieldRule<core::Project, field_rules::project> project_from_value{};

/// Writes the metadata as an object: "title", "author", "contact", "notes",
/// all four always (also when empty), then the kept keys.
void write_project_metadata_json(JsonWriter& writer, const core::ProjectMetadata& metadata);

/// Writes the project block as an object: "id", "metadata", "title_page",
/// "settings", "elements" always; "beat_board", "notes", "characters",
/// "issues", "images", "breakdown", "outline", "outline_layers" only when
/// they hold something; then the kept keys in ascending byte order.
void write_project_json(JsonWriter& writer, const core::Project& project);

/// `write_project_json` taking the project over: the elements are released
/// as they are written (`elements_to_json` of a list taken over); the
/// project is left without elements.
void write_project_json_releasing(JsonWriter& writer, core::Project&& project);

}  // namespace brevane::format
