/*
 * Converts the list of issues, with their snapshots, between JSON and the core types. Reading
 * fills a local value and moves it to the output after all fields have succeeded. Writing leaves
 * out parts of a snapshot that are not present, and rebuild_issued_version relies on that absence
 * to carry values over from earlier issues. Unknown keys are kept for an issue, but a snapshot has
 * no place for them.
 */
#include "brevane/format/issues_json.hpp"

#include <string>
#include <utility>

#include "brevane/format/element_json.hpp"
#include "brevane/format/json_engine.hpp"
#include "brevane/format/record_json.hpp"
#include "brevane/format/settings_json.hpp"
#include "brevane/format/title_page_json.hpp"
#include "brevane/json/json_record.hpp"

namespace brevane::format {

namespace field_rules {

// The order is required while the other three are optional, because a snapshot may leave out what
// did not change. With accepts_array an array form is taken as well as an object.
ReadResult issue_snapshot(const JsonValue& json, core::IssueSnapshot& out) {
  // A local snapshot keeps out untouched when a field fails halfway.
  core::IssueSnapshot snapshot;
  ReadResult result = read_record(
      json, "IssueSnapshot",
      {
          {"order", Field::required,
           [&](const JsonValue& v) { return read_list(v, snapshot.order, read_uuid); }},
          {"elements", Field::optional,
           [&](const JsonValue& v) { return read_elements(v, snapshot.elements); }},
          {"title_page", Field::optional,
           [&](const JsonValue& v) {
             return read_optional(v, snapshot.title_page, read_title_page);
           }},
          {"settings", Field::optional,
           [&](const JsonValue& v) { return read_optional(v, snapshot.settings, read_settings); }},
      },
      {.accepts_array = true});
  if (!result) return result;
  out = std::move(snapshot);
  return {};
}

// Uses the same local-then-move pattern as issue_snapshot, so a failure in the nested snapshot
// also leaves out unchanged. Keys outside the table are collected in issue.extra_fields and move
// along with the rest.
ReadResult issue(const JsonValue& json, core::Issue& out) {
  core::Issue issue;
  ReadResult result = read_record_with_extras(
      json, "Issue",
      {
          {"id", Field::required, [&](const JsonValue& v) { return read_uuid(v, issue.id); }},
          {"pass", Field::optional,
           [&](const JsonValue& v) { return read_optional_u32(v, issue.pass); }},
          {"issued_at", Field::required,
           [&](const JsonValue& v) { return read_string(v, issue.issued_at); }},
          {"issued_by", Field::optional,
           [&](const JsonValue& v) { return read_string(v, issue.issued_by); }},
          {"notes", Field::optional,
           [&](const JsonValue& v) { return read_string(v, issue.notes); }},
          {"files", Field::optional,
           [&](const JsonValue& v) { return read_list(v, issue.files, read_string); }},
          {"snapshot", Field::required,
           [&](const JsonValue& v) { return read_issue_snapshot(v, issue.snapshot); }},
      },
      issue.extra_fields);
  if (!result) return result;
  out = std::move(issue);
  return {};
}

ReadResult issues(const JsonValue& json, std::vector<core::Issue>& out) {
  return read_list(json, out, read_issue);
}

}  // namespace field_rules

core::Result<std::vector<core::Issue>> issues_from_value(const JsonValue& json) {
  return read_issues(json);
}

// The order is written even when it is empty, since the reader requires the key.
void write_issue_snapshot_json(JsonWriter& writer, const core::IssueSnapshot& snapshot) {
  writer.begin_object();
  writer.key("order");
  ids_to_json(writer, snapshot.order);
  // Leaving the key out reads back as an empty list, because elements is an optional field. The
  // same goes for the two optionals below, which read back as not set.
  if (!snapshot.elements.empty()) {
    writer.key("elements");
    elements_to_json(writer, snapshot.elements);
  }
  if (snapshot.title_page) {
    writer.key("title_page");
    write_title_page_json(writer, *snapshot.title_page);
  }
  if (snapshot.settings) {
    writer.key("settings");
    write_settings_json(writer, *snapshot.settings);
  }
  writer.end_object();
}

void write_issue_json(JsonWriter& writer, const core::Issue& issue) {
  writer.begin_object();
  write_uuid(writer, "id", issue.id);
  // Tests whether a pass is present, not its value, so pass 0 is written.
  if (issue.pass) {
    writer.key("pass");
    writer.u64(*issue.pass);
  }
  writer.key("issued_at");
  writer.string(issue.issued_at);
  write_text_if_any(writer, "issued_by", issue.issued_by);
  write_text_if_any(writer, "notes", issue.notes);
  write_list_if_any(writer, "files", issue.files, text_to_json);
  writer.key("snapshot");
  write_issue_snapshot_json(writer, issue.snapshot);
  // The extras are written after the declared keys and inside the same object, so they must come
  // before end_object.
  extra_fields_to_json(writer, issue.extra_fields);
  writer.end_object();
}

// Writes a bare array without a key; a caller that is inside an object has to write the key first.
void write_issues_json(JsonWriter& writer, std::span<const core::Issue> issues) {
  writer.begin_array();
  for (const core::Issue& issue : issues) write_issue_json(writer, issue);
  writer.end_array();
}

}  // namespace brevane::format
