/*
 * Converts a project between its JSON form and the core structs. Reading works on an already
 * parsed value: a table of fields sends each key to the reader for that part, and undeclared keys
 * are gathered as extra fields. Writing goes through one template that serves both a const project
 * and one whose elements may be given up. Extra fields are written after the declared keys, so
 * they survive a read followed by a write.
 */
#include "brevane/format/project_json.hpp"

#include <string>
#include <type_traits>
#include <utility>

#include "brevane/format/beat_board_json.hpp"
#include "brevane/format/breakdown_json.hpp"
#include "brevane/format/characters_json.hpp"
#include "brevane/format/element_json.hpp"
#include "brevane/format/image_json.hpp"
#include "brevane/format/issues_json.hpp"
#include "brevane/format/json_engine.hpp"
#include "brevane/format/notes_json.hpp"
#include "brevane/format/outline_json.hpp"
#include "brevane/format/record_json.hpp"
#include "brevane/format/settings_json.hpp"
#include "brevane/format/title_page_json.hpp"
#include "brevane/json/json_record.hpp"

namespace brevane::format {

namespace field_rules {

// Each declared key is optional, so an empty object is accepted and leaves the four strings as
// they were in `out`.
ReadResult project_metadata(const JsonValue& json, core::ProjectMetadata& out) {
  return read_record_with_extras(
      json, "ProjectMetadata",
      {
          {"title", Field::optional, [&](const JsonValue& v) { return read_string(v, out.title); }},
          {"author", Field::optional,
           [&](const JsonValue& v) { return read_string(v, out.author); }},
          {"contact", Field::optional,
           [&](const JsonValue& v) { return read_string(v, out.contact); }},
          {"notes", Field::optional, [&](const JsonValue& v) { return read_string(v, out.notes); }},
      },
      out.extra_fields);
}

// The first five keys must be present; the other eight may be missing and then leave their part of
// `out` as it was. Each part is filled in place, so after a failure `out` may hold a mix of read
// and unread parts.
ReadResult project(const JsonValue& json, core::Project& out) {
  // The fields are listed in declaration order, which is the order absent
  // required keys are reported in; `read_record` visits the members in
  // ascending key order whatever this order is.
  return read_record_with_extras(
      json, "Project",
      {
          {"id", Field::required, [&](const JsonValue& v) { return read_uuid(v, out.id); }},
          {"metadata", Field::required,
           [&](const JsonValue& v) { return project_metadata(v, out.metadata); }},
          {"title_page", Field::required,
           [&](const JsonValue& v) { return read_title_page(v, out.title_page); }},
          {"settings", Field::required,
           [&](const JsonValue& v) { return read_settings(v, out.settings); }},
          {"elements", Field::required,
           [&](const JsonValue& v) { return read_elements(v, out.elements); }},
          {"beat_board", Field::optional,
           [&](const JsonValue& v) { return beat_board_from_value(v, out.beat_board); }},
          {"notes", Field::optional,
           [&](const JsonValue& v) { return note_from_value(v, out.notes); }},
          {"characters", Field::optional,
           [&](const JsonValue& v) { return characters_from_value(v, out.characters); }},
          {"issues", Field::optional,
           [&](const JsonValue& v) { return read_issues(v, out.issues); }},
          {"images", Field::optional,
           [&](const JsonValue& v) { return read_images(v, out.images); }},
          {"breakdown", Field::optional,
           [&](const JsonValue& v) { return breakdown_from_value(v, out.breakdown); }},
          {"outline", Field::optional,
           [&](const JsonValue& v) { return outline_from_value(v, out.outline); }},
          {"outline_layers", Field::optional,
           [&](const JsonValue& v) { return outline_layers_from_value(v, out.outline_layers); }},
      },
      out.extra_fields);
}

}  // namespace field_rules

// Writes only the object, so the caller must have written its key first. The four strings are
// written even when empty, although the reader would accept their absence.
void write_project_metadata_json(JsonWriter& writer, const core::ProjectMetadata& metadata) {
  writer.begin_object();
  writer.key("title");
  writer.string(metadata.title);
  writer.key("author");
  writer.string(metadata.author);
  writer.key("contact");
  writer.string(metadata.contact);
  writer.key("notes");
  writer.string(metadata.notes);
  extra_fields_to_json(writer, metadata.extra_fields);
  writer.end_object();
}

namespace {

// The project's keys in order; `Project` is const for the plain writer and
// not for the one that takes the elements over.
template <typename Project>
void write_project_fields(JsonWriter& writer, Project& project) {
  writer.begin_object();
  // `write_uuid` takes the key along with the value; the parts below get theirs from a separate
  // `key` call.
  write_uuid(writer, "id", project.id);
  writer.key("metadata");
  write_project_metadata_json(writer, project.metadata);
  writer.key("title_page");
  write_title_page_json(writer, project.title_page);
  writer.key("settings");
  write_settings_json(writer, project.settings);
  writer.key("elements");
  // The choice is made at compile time, and the branch not taken is not instantiated. A const
  // project therefore never meets the releasing call, which wants elements it can move from.
  if constexpr (std::is_const_v<Project>) {
    elements_to_json(writer, project.elements);
  } else {
    // Nothing after this line may use the elements, since they have been handed over.
    elements_to_json_releasing(writer, std::move(project.elements));
  }
  // Each of these writes its own key, and nothing at all when empty.
  write_beat_board_json(writer, project.beat_board);
  write_notes_json(writer, project.notes);
  write_characters_json(writer, project.characters);
  // The writers for issues and images get their key from here, so the test for empty has to come
  // before the key; otherwise an empty list would still be written.
  if (!project.issues.empty()) {
    writer.key("issues");
    write_issues_json(writer, project.issues);
  }
  if (!project.images.empty()) {
    writer.key("images");
    images_to_json(writer, project.images);
  }
  write_breakdown_json(writer, project.breakdown);
  write_outline_json(writer, project.outline);
  write_outline_layers_json(writer, project.outline_layers);
  // Last, so that the declared keys keep their fixed order whatever extra ones the project
  // carries.
  extra_fields_to_json(writer, project.extra_fields);
  writer.end_object();
}

}  // namespace

// The const reference makes the template deduce a const `Project`, which selects the plain element
// writer and leaves the project untouched.
void write_project_json(JsonWriter& writer, const core::Project& project) {
  write_project_fields(writer, project);
}

// A named rvalue reference is an lvalue, so the template deduces a non-const `Project` and takes
// the releasing branch. The caller should not count on the elements afterwards.
void write_project_json_releasing(JsonWriter& writer, core::Project&& project) {
  write_project_fields(writer, project);
}

}  // namespace brevane::format
