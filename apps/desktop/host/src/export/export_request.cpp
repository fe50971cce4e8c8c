/*
 * Reads an export request from JSON and converts it into options for the PDF exporter. Small
 * readers, each filling an output passed by reference, are nested to match the data: a report
 * reads its columns and sections, and a section reads its rows. Each record is described by a
 * table of key, presence rule and field reader. The conversion at the end then picks the one
 * content kind and moves its data across.
 */
#include "export/export_request.hpp"

#include <array>
#include <utility>

#include "brevane/json/json_read.hpp"
#include "brevane/json/json_record.hpp"
#include "brevane/pdf/breakdown_request.hpp"

namespace brevane::host {

namespace {

using json::Field;
using json::JsonValue;
using json::ReadResult;

// The strings are what callers send, so changing one breaks existing requests. A new kind needs an
// entry and a larger count here, and a case in `pdf_options_from_request`.
constexpr std::array<json::WireName<ExportContent>, 7> content_names = {{
    {ExportContent::script, "script"},
    {ExportContent::title_page, "title_page"},
    {ExportContent::index_cards, "index_cards"},
    {ExportContent::beat_board, "beat_board"},
    {ExportContent::cast_list, "cast_list"},
    {ExportContent::report, "report"},
    {ExportContent::breakdown, "breakdown"},
}};

// Shared by the full request and by `export_content_from_value`, so both accept the same names.
ReadResult read_content(const JsonValue& value, ExportContent& out) {
  return json::read_enum(value, content_names, out);
}

ReadResult read_texts(const JsonValue& value, std::vector<std::string>& out) {
  return json::read_list(value, out, json::read_string);
}

// Since the record may also arrive as an array, the order of this table is the order of the
// array's elements, and moving an entry changes what such input means. That holds for the other
// records here too. Only `heading` must be present; `color` alone goes through the optional
// reader, so it can stay unset and not merely empty.
ReadResult read_index_card(const JsonValue& value, pdf::IndexCardRequest& out) {
  return json::read_record(
      value, "IndexCardRequest",
      {
          {"number", Field::optional,
           [&](const JsonValue& v) { return json::read_string(v, out.number); }},
          {"heading", Field::required,
           [&](const JsonValue& v) { return json::read_string(v, out.heading); }},
          {"synopsis", Field::optional,
           [&](const JsonValue& v) { return json::read_string(v, out.synopsis); }},
          {"color", Field::optional,
           [&](const JsonValue& v) { return json::read_optional_string(v, out.color); }},
          {"characters", Field::optional,
           [&](const JsonValue& v) { return read_texts(v, out.characters); }},
          {"details", Field::optional,
           [&](const JsonValue& v) { return json::read_string(v, out.details); }},
      },
      {.accepts_array = true});
}

// The keys are spelled separately from the fields, so "alignRight" fills `align_right` and
// renaming the field leaves the accepted JSON unchanged.
ReadResult read_column(const JsonValue& value, pdf::ReportColumnRequest& out) {
  return json::read_record(
      value, "ReportColumnRequest",
      {
          {"label", Field::required,
           [&](const JsonValue& v) { return json::read_string(v, out.label); }},
          {"width", Field::required,
           [&](const JsonValue& v) { return json::read_f32(v, out.width); }},
          {"alignRight", Field::optional,
           [&](const JsonValue& v) { return json::read_bool(v, out.align_right); }},
      },
      {.accepts_array = true});
}

// Gives `read_list` a reader for one whole row, as the rows are a list of lists:
// [["A","1"],["B","2"]] becomes two rows of two cells.
ReadResult read_row(const JsonValue& value, std::vector<std::string>& out) {
  return read_texts(value, out);
}

// A section may go without a heading, but "rows" must be present.
ReadResult read_section(const JsonValue& value, pdf::ReportSectionRequest& out) {
  return json::read_record(
      value, "ReportSectionRequest",
      {
          {"heading", Field::optional,
           [&](const JsonValue& v) { return json::read_string(v, out.heading); }},
          {"rows", Field::required,
           [&](const JsonValue& v) { return json::read_list(v, out.rows, read_row); }},
      },
      {.accepts_array = true});
}

// Title, columns and sections are required even when the report is meant to be short; the subtitle
// and footer keep their defaults when absent.
ReadResult read_report(const JsonValue& value, pdf::ReportRequest& out) {
  return json::read_record(
      value, "ReportRequest",
      {
          {"title", Field::required,
           [&](const JsonValue& v) { return json::read_string(v, out.title); }},
          {"subtitle", Field::optional,
           [&](const JsonValue& v) { return json::read_string(v, out.subtitle); }},
          {"columns", Field::required,
           [&](const JsonValue& v) { return json::read_list(v, out.columns, read_column); }},
          {"sections", Field::required,
           [&](const JsonValue& v) { return json::read_list(v, out.sections, read_section); }},
          {"footer", Field::optional,
           [&](const JsonValue& v) { return read_texts(v, out.footer); }},
      },
      {.accepts_array = true});
}

}  // namespace

// Differs from a plain `ExportRequest`, whose title page is off. That plain default serves a
// request that was sent but leaves out "titlePage", while this one serves a request that was not
// sent at all.
ExportRequest default_export_request() {
  ExportRequest request;
  request.title_page = true;
  return request;
}

core::Result<ExportContent> export_content_from_value(const JsonValue& value) {
  // The initial value is the first kind, but it is returned only after a successful read, so a bad
  // name never turns into a script export.
  ExportContent content{};
  if (ReadResult read = read_content(value, content); !read) return core::fail(read.error());
  return content;
}

// In the array form the first element is the content and the second the title-page flag. Adding
// new keys at the end keeps the positions of the existing ones.
core::Result<ExportRequest> export_request_from_value(const JsonValue& value) {
  // Starts from the struct's defaults, which is how absent flags come out false. The kind is not
  // compared with the data: a "report" without report data is accepted here and handled during
  // conversion.
  ExportRequest out;
  ReadResult read = json::read_record(
      value, "ExportRequest",
      {
          {"content", Field::required,
           [&](const JsonValue& v) { return read_content(v, out.content); }},
          {"titlePage", Field::optional,
           [&](const JsonValue& v) { return json::read_bool(v, out.title_page); }},
          {"castList", Field::optional,
           [&](const JsonValue& v) { return json::read_bool(v, out.cast_list); }},
          {"watermark", Field::optional,
           [&](const JsonValue& v) { return json::read_bool(v, out.watermark); }},
          {"revisedOnly", Field::optional,
           [&](const JsonValue& v) { return json::read_bool(v, out.revised_only); }},
          {"breakdownTags", Field::optional,
           [&](const JsonValue& v) { return json::read_bool(v, out.breakdown_tags); }},
          {"indexCards", Field::optional,
           [&](const JsonValue& v) {
             return json::read_list(v, out.index_cards, read_index_card);
           }},
          {"report", Field::optional,
           [&](const JsonValue& v) { return json::read_optional(v, out.report, read_report); }},
          {"breakdown", Field::optional,
           [&](const JsonValue& v) {
             return json::read_optional(v, out.breakdown, pdf::read_breakdown_request);
           }},
      },
      {.accepts_array = true});
  // A failed read may already have filled some fields, so `out` is dropped and only the message
  // goes back.
  if (!read) return core::fail(read.error());
  return out;
}

// Takes the request by value so that its lists can be moved out. A caller that no longer needs its
// request can move it in and avoid copying cards or tables.
pdf::PdfExportOptions pdf_options_from_request(ExportRequest request) {
  pdf::PdfExportOptions options;
  // Without a default branch, compilers that check switches over enums can warn when a kind is
  // added but not handled.
  switch (request.content) {
    case ExportContent::script:
      options.kind = pdf::kind::Script{request.title_page, request.cast_list};
      break;
    case ExportContent::title_page:
      options.kind = pdf::kind::TitlePage{};
      break;
    case ExportContent::index_cards:
      options.kind = pdf::kind::IndexCards{std::move(request.index_cards)};
      break;
    case ExportContent::beat_board:
      options.kind = pdf::kind::BeatBoard{};
      break;
    case ExportContent::cast_list:
      options.kind = pdf::kind::CastList{};
      break;
    case ExportContent::report:
      // Missing data gives an empty report instead of an error, and the breakdown below is treated
      // the same way.
      options.kind =
          pdf::kind::Report{request.report ? std::move(*request.report) : pdf::ReportRequest{}};
      break;
    case ExportContent::breakdown:
      options.kind = pdf::kind::Breakdown{request.breakdown ? std::move(*request.breakdown)
                                                            : pdf::BreakdownRequest{}};
      break;
  }
  // Reading the request after the moves above is fine, because they took only the cards, report or
  // breakdown and these flags are plain values.
  options.watermark = request.watermark;
  options.revised_only = request.revised_only;
  options.breakdown_tags = request.breakdown_tags;
  return options;
}

}  // namespace brevane::host
