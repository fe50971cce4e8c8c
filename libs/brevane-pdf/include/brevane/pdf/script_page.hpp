#pragma once
/// One paginated script page drawn as a PDF page: the page tint of its
/// revision pass, its lines (styled text or pictures), revision marks in the
/// right margin, scene numbers beside scene headings and "CONTINUED:" lines,
/// and the header and footer bands with the page number and the revised-page
/// header.
///
/// In a PDF a revision shows only through the margin mark, the page tint
/// (`print_page_color`) and the header: revised text keeps the colours of
/// its own styles.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "brevane/core/settings.hpp"
#include "brevane/core/uuid.hpp"
#include "brevane/pagination/paginate.hpp"
#include "brevane/pdf/fonts.hpp"
#include "brevane/pdf/pdf_images.hpp"
#include "brevane/pdf/pdf_ops.hpp"

namespace brevane::pdf {

/// Values every script page of one export shares, built once.
struct ScriptPageContext {
  /// One optional scene number per element.
  std::vector<std::optional<std::string>> scene_numbers;
  /// The title page's authors, trimmed, blank ones skipped, joined by " & ".
  std::string author;
  /// The document settings (bands, page numbers, scene-number display,
  /// revisions).
  const core::DocumentSettings* settings = nullptr;
  /// Metadata title, else title-page title, else "Untitled Screenplay".
  std::string title;
  /// The title page's date, trimmed.
  std::string draft;
  /// The number of pages of the pagination.
  std::uint64_t page_count = 0;
  /// The pictures that decoded, by image id.
  const std::unordered_map<core::Uuid, PdfImageRef>* images = nullptr;
  /// The values the lines' highlight runs name (the pagination's
  /// `highlight_values`); none draws no highlight.
  const std::vector<std::string>* highlight_values = nullptr;
};

/// The x at which revision marks stand, on every page size.
inline constexpr float revision_mark_x = 558;

/// The pass a page belongs to: among the ids on its lines that `shown`
/// lets through, the one standing latest in `sets` (ids not in `sets` rank
/// before every pass). None when no id is shown.
std::optional<std::uint32_t> page_revision_set(const std::vector<pagination::PageLine>& lines,
                                               const core::Revisions& revisions);

/// Draws the page with ordinal `page_number` (from 1) and pagination label
/// `label`.
PdfPage render_script_page(const PageGeometry& geometry,
                           const std::vector<pagination::PageLine>& lines,
                           std::uint64_t page_number, const std::string& label,
                           const ScriptPageContext& context, const FontSet& fonts);

}  // namespace brevane::pdf
