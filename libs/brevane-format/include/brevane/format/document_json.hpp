#pragma once
/// JSON form of the whole document (`BrevaneDocument`): the envelope with
/// "format", "format_version", "project" and its undeclared keys.
///
/// One reader, `document_from_value`, serves the screenplay file and the
/// "document" argument of commands: both accept and refuse the same input
/// with the same messages. It checks the JSON shape only; the marker and
/// the version are judged by validation, and the file loader checks them on
/// the tree before reading (`load_document_json`).
///
/// One writer, `write_document_json`, serves both layouts: the compact reply
/// form (`document_to_json`) and the pretty file form (`save_document_json`,
/// which validates first and ends the text with a line feed). Keys, key
/// order, omissions, escaping and number forms are the same in both.

#include <string>

#include "brevane/core/document.hpp"
#include "brevane/core/result.hpp"
#include "brevane/format/document_error.hpp"
#include "brevane/format/json_engine.hpp"
#include "brevane/json/json_read.hpp"
#include "brevane/json/json_value.hpp"
#include "brevane/json/json_write.hpp"

namespace brevane::format {

/// The reading function behind `document_from_value`, storing into `out`
/// only on success.
namespace field_rules {
ReadResult document(const JsonValue& json, core::BrevaneDocument& out);
}  // namespace field_rules

/// A whole document, from an object only ("struct BrevaneDocument"):
/// "format" a string, "format_version" a u32 (1.0 is the wrong type, -1 the
/// wrong value), "project" by `project_from_value`. The first bad value in
/// ascending key order fails; then the first absent of "format",
/// "format_version", "project". Any format text and version are read.
inline constexpr FieldRule<core::BrevaneDocument, field_rules::document> document_from_value{};

/// Writes the document as an object: "format", "format_version",
/// "project", then the envelope's kept keys in ascending byte order.
void write_document_json(JsonWriter& writer, const core::BrevaneDocument& document);

/// `write_document_json` taking the document over, for a reply built once
/// from a document nothing else holds: the elements are released as they
/// are written, so the text and the document never stand in memory whole
/// together. The same bytes as the plain writer; the document is left
/// without elements.
void write_document_json_releasing(JsonWriter& writer, core::BrevaneDocument&& document);

/// Appends the compact text of the document to `out`: no whitespace, no
/// final line break. Writes any document, also one that fails validation.
void document_to_json(const core::BrevaneDocument& document, std::string& out);

/// The compact text of the document.
std::string document_to_json(const core::BrevaneDocument& document);

/// The bytes of the screenplay file: validates the document (the first
/// failing rule is the error and nothing is encoded), then writes it pretty
/// (two-space indent, ": " after keys, LF line ends) with one final line
/// feed. Writes no file.
core::Result<std::string, DocumentError> save_document_json(const core::BrevaneDocument& document);

}  // namespace brevane::format
