/*
 * Reads and writes the outermost JSON object of a document: marker, version, project and extra
 * fields. All writing goes through one envelope function, so the compact, pretty and releasing
 * forms cannot differ in their keys or order. Only `save_document_json` validates first; the other
 * writers put out whatever they are given.
 */
#include "brevane/format/document_json.hpp"

#include <utility>

#include "brevane/format/json_engine.hpp"
#include "brevane/format/project_json.hpp"
#include "brevane/format/record_json.hpp"
#include "brevane/format/validation.hpp"
#include "brevane/json/json_record.hpp"

namespace brevane::format {

namespace field_rules {

// Marker and version are only read here, not judged. `load_document_json` checks both on the raw
// tree beforehand, so that a wrong version is reported as such and not as a field error.
ReadResult document(const JsonValue& json, core::BrevaneDocument& out) {
  return read_record_with_extras(
      json, "BrevaneDocument",
      {
          {"format", Field::required,
           [&](const JsonValue& v) { return read_string(v, out.format); }},
          {"format_version", Field::required,
           [&](const JsonValue& v) { return read_u32(v, out.format_version); }},
          {"project", Field::required,
           [&](const JsonValue& v) { return project_from_value(v, out.project); }},
      },
      out.extra_fields);
}

}  // namespace field_rules

namespace {

// The envelope's keys in order around the project, which `write_project`
// writes.
template <typename Document, typename WriteProject>
void write_envelope(JsonWriter& writer, Document& document, WriteProject write_project) {
  writer.begin_object();
  writer.key("format");
  writer.string(document.format);
  writer.key("format_version");
  writer.u64(document.format_version);
  writer.key("project");
  write_project();
  extra_fields_to_json(writer, document.extra_fields);
  writer.end_object();
}

}  // namespace

void write_document_json(JsonWriter& writer, const core::BrevaneDocument& document) {
  write_envelope(writer, document, [&] { write_project_json(writer, document.project); });
}

// Only the project is moved from. The envelope's own members stay intact, which matters because
// the extra fields are written after the project.
void write_document_json_releasing(JsonWriter& writer, core::BrevaneDocument&& document) {
  write_envelope(writer, document,
                 [&] { write_project_json_releasing(writer, std::move(document.project)); });
}

void document_to_json(const core::BrevaneDocument& document, std::string& out) {
  JsonWriter writer(out, JsonStyle::compact);
  write_document_json(writer, document);
}

std::string document_to_json(const core::BrevaneDocument& document) {
  std::string out;
  document_to_json(document, out);
  return out;
}

core::Result<std::string, DocumentError> save_document_json(const core::BrevaneDocument& document) {
  // Validation also guarantees the saved marker and version: a document
  // that gets this far holds "Brevane" and 1.
  if (auto valid = validate_document(document); !valid) {
    // Leaves before any output is made, so an invalid document yields an error and no partial
    // bytes.
    return core::fail(std::move(valid).error());
  }
  std::string bytes;
  JsonWriter writer(bytes, JsonStyle::pretty);
  write_document_json(writer, document);
  // Only the saved form gets this closing newline; `document_to_json` adds none.
  bytes += '\n';
  return bytes;
}

}  // namespace brevane::format
