#pragma once
/// `ExportRequest`: what one PDF is to contain, as the page sends it (the
/// "options" of `export_pdf`, `preview_pdf` and `print_prepare`, and of each
/// issued file), read from JSON with the record rules — from an object key
/// by key or from an array in declared order — and turned into the PDF
/// exporter's options by `pdf_options_from_request`.

#include <cstdint>
#include <optional>
#include <vector>

#include "brevane/core/result.hpp"
#include "brevane/json/json_value.hpp"
#include "brevane/pdf/export_options.hpp"

namespace brevane::host {

/// The kind of PDF, in declared order.
enum class ExportContent : std::uint8_t {
  script,
  title_page,
  index_cards,
  beat_board,
  cast_list,
  report,
  breakdown
};

/// The request record; absent flags read as false.
struct ExportRequest {
  ExportContent content = ExportContent::script;
  bool title_page = false;
  bool cast_list = false;
  bool watermark = false;
  bool revised_only = false;
  bool breakdown_tags = false;
  std::vector<pdf::IndexCardRequest> index_cards;
  std::optional<pdf::ReportRequest> report;
  std::optional<pdf::BreakdownRequest> breakdown;
};

/// The request that stands for an absent or null optional "options": the
/// script with its title page.
ExportRequest default_export_request();

/// Reads an `ExportRequest`, or the reader's one message.
core::Result<ExportRequest> export_request_from_value(const json::JsonValue& value);

/// Reads the content kind from a string or a one-key object whose value is
/// null.
core::Result<ExportContent> export_content_from_value(const json::JsonValue& value);

/// The exporter's options: the content's kind with its data, the script's
/// title-page and cast-list flags, and the three flags of every kind. Data
/// of the other kinds is dropped; nothing is checked.
pdf::PdfExportOptions pdf_options_from_request(ExportRequest request);

}  // namespace brevane::host
