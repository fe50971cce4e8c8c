/*
 * Reads a breakdown request from JSON, one record inside another: the request holds sheets, a
 * sheet holds boxes, and a box holds its entry texts. For each record a table pairs key names with
 * small functions that write into the matching field, and json::read_record works through that
 * table. Lists hand their elements to the reader one level down, so a nested result comes back
 * through the same ReadResult chain to read_breakdown_request.
 */
#include "brevane/pdf/breakdown_request.hpp"

#include <string>
#include <utility>
#include <vector>

#include "brevane/format/breakdown_json.hpp"
#include "brevane/json/json_record.hpp"

namespace brevane::pdf {

namespace {

using json::Field;
using json::JsonValue;
using json::ReadResult;

ReadResult read_texts(const JsonValue& value, std::vector<std::string>& out) {
  return json::read_list(value, out, json::read_string);
}

// The name is the one field a box must have. The mark goes through the format library's own reader
// rather than being kept as text.
ReadResult read_box(const JsonValue& value, BreakdownBoxRequest& out) {
  return json::read_record(
      value, "BreakdownBoxRequest",
      {
          {"name", Field::required,
           [&](const JsonValue& v) { return json::read_string(v, out.name); }},
          {"color", Field::optional,
           [&](const JsonValue& v) { return json::read_string(v, out.color); }},
          {"entries", Field::optional,
           [&](const JsonValue& v) { return read_texts(v, out.entries); }},
          {"mark", Field::optional,
           [&](const JsonValue& v) { return format::tag_mark_shape_from_value(v, out.mark); }},
      },
      {.accepts_array = true});
}

// All fields are optional, so a sheet without any of them is still accepted. Numbers such as the
// scene, length and pages are read as strings and kept as text.
ReadResult read_sheet(const JsonValue& value, BreakdownSheetRequest& out) {
  return json::read_record(
      value, "BreakdownSheetRequest",
      {
          {"sceneNumber", Field::optional,
           [&](const JsonValue& v) { return json::read_string(v, out.scene_number); }},
          {"intExt", Field::optional,
           [&](const JsonValue& v) { return json::read_string(v, out.int_ext); }},
          {"location", Field::optional,
           [&](const JsonValue& v) { return json::read_string(v, out.location); }},
          {"time", Field::optional,
           [&](const JsonValue& v) { return json::read_string(v, out.time); }},
          {"length", Field::optional,
           [&](const JsonValue& v) { return json::read_string(v, out.length); }},
          {"pages", Field::optional,
           [&](const JsonValue& v) { return json::read_string(v, out.pages); }},
          {"synopsis", Field::optional,
           [&](const JsonValue& v) { return json::read_string(v, out.synopsis); }},
          {"boxes", Field::optional,
           [&](const JsonValue& v) { return json::read_list(v, out.boxes, read_box); }},
      },
      {.accepts_array = true});
}

}  // namespace

ReadResult read_breakdown_request(const JsonValue& value, BreakdownRequest& out) {
  // Filled in place of `out` and moved over only on success, so a failed read leaves the caller's
  // request as it was, even if some sheets had already been read.
  BreakdownRequest request;
  ReadResult read = json::read_record(
      value, "BreakdownRequest",
      {
          {"title", Field::optional,
           [&](const JsonValue& v) { return json::read_string(v, request.title); }},
          {"date", Field::optional,
           [&](const JsonValue& v) { return json::read_string(v, request.date); }},
          {"sheets", Field::required,
           [&](const JsonValue& v) { return json::read_list(v, request.sheets, read_sheet); }},
      },
      {.accepts_array = true});
  if (read) out = std::move(request);
  return read;
}

}  // namespace brevane::pdf
