#pragma once
/// What one PDF export is asked for: `PdfExportKind` with the data of its
/// kind, the flags of `PdfExportOptions`, the sheet requests the page sends
/// for index cards, reports and breakdowns, and `PdfExportError`, why an
/// export gives no PDF.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "brevane/core/cast_list.hpp"

namespace brevane::pdf {

/// One index card.
struct IndexCardRequest {
  std::string number;
  std::string heading;
  std::string synopsis;
  std::optional<std::string> color;
  std::vector<std::string> characters;
  std::string details;
};

/// A column of a report table; `width` is a relative weight.
struct ReportColumnRequest {
  std::string label;
  float width = 0;
  bool align_right = false;
};

/// A group of report rows under an optional heading.
struct ReportSectionRequest {
  std::string heading;
  std::vector<std::vector<std::string>> rows;
};

/// A titled table.
struct ReportRequest {
  std::string title;
  std::string subtitle;
  std::vector<ReportColumnRequest> columns;
  std::vector<ReportSectionRequest> sections;
  std::vector<std::string> footer;
};

/// One category box of a breakdown sheet.
struct BreakdownBoxRequest {
  std::string name;
  std::string color;
  core::TagMarkShape mark = core::TagMarkShape::highlight;
  std::vector<std::string> entries;
};

/// One scene's breakdown sheet.
struct BreakdownSheetRequest {
  std::string scene_number;
  std::string int_ext;
  std::string location;
  std::string time;
  std::string length;
  std::string pages;
  std::string synopsis;
  std::vector<BreakdownBoxRequest> boxes;
};

/// The breakdown sheets.
struct BreakdownRequest {
  std::string title;
  std::string date;
  std::vector<BreakdownSheetRequest> sheets;
};

namespace kind {
/// The screenplay as paginated, optionally after its title page and cast list.
struct Script {
  bool include_title_page = false;
  bool include_cast_list = false;
};
struct CastList {};
struct TitlePage {};
struct IndexCards {
  std::vector<IndexCardRequest> cards;
};
struct BeatBoard {};
struct Report {
  ReportRequest report;
};
struct Breakdown {
  BreakdownRequest breakdown;
};
}  // namespace kind

/// What the PDF contains, with the data of that kind.
using PdfExportKind = std::variant<kind::Script, kind::CastList, kind::TitlePage, kind::IndexCards,
                                   kind::BeatBoard, kind::Report, kind::Breakdown>;

/// The exporter's options.
struct PdfExportOptions {
  PdfExportKind kind = kind::Script{};
  /// Draw the document's watermark text (never on breakdown sheets).
  bool watermark = false;
  /// Only the script pages that carry a shown revision.
  bool revised_only = false;
  /// Tagged words of the script marked in their category's shape.
  bool breakdown_tags = false;
};

/// Why an export produced no PDF.
enum class PdfExportError : std::uint8_t {
  empty_screenplay,
  no_pages,
  no_title_page,
  no_index_card_scenes,
  empty_beat_board,
  no_cast_list,
  empty_report,
  no_breakdown_scenes,
  no_revised_pages,
  /// A Beat Board whose tiles would make more than `max_beat_board_pages`.
  beat_board_too_large,
};

/// The messages of `PdfExportError`, by ordinal.
inline constexpr std::array<std::string_view, 10> pdf_export_error_messages = {
    "screenplay must contain at least one element",
    "PDF rendering did not produce any pages",
    "the screenplay has no title page yet",
    "the screenplay has no scenes to put on index cards",
    "the Beat Board is empty",
    "the screenplay has no characters for a cast list yet",
    "the report is empty",
    "the screenplay has no scenes to break down",
    "the screenplay has no revision marks, so there are no revised pages",
    "the Beat Board is too large to print: it would take more than 1,000 pages",
};

/// The message of `error`.
inline std::string_view message(PdfExportError error) {
  return pdf_export_error_messages[static_cast<std::size_t>(error)];
}

}  // namespace brevane::pdf
