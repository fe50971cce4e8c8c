/*
 * Exports a document as one PDF of the kind chosen in the options. Fonts and the shown pictures
 * are loaded into a PdfDocument, the Renderer overload for the kind produces the pages, and
 * assemble_pdf turns both into bytes. A kind with nothing to show ends in an error of its own
 * before assembly. Renderers can still change the PdfDocument, which the beat board receives by
 * mutable reference, so assembly has to come last.
 */
#include "brevane/pdf/pdf_export.hpp"

#include <optional>
#include <string_view>
#include <unordered_set>

#include "brevane/core/title_lines.hpp"
#include "brevane/core/unicode_text.hpp"
#include "brevane/pdf/beat_board_sheet.hpp"
#include "brevane/pdf/breakdown_sheet.hpp"
#include "brevane/pdf/cast_list_pdf.hpp"
#include "brevane/pdf/index_card_sheet.hpp"
#include "brevane/pdf/pdf_assemble.hpp"
#include "brevane/pdf/pdf_images.hpp"
#include "brevane/pdf/report_sheet.hpp"
#include "brevane/pdf/script_pdf.hpp"
#include "brevane/pdf/tag_marks.hpp"
#include "brevane/pdf/title_page_pdf.hpp"

namespace brevane::pdf {

namespace {

using Pages = core::Result<std::vector<PdfPage>, PdfExportError>;

// Visitor with one overload per export kind. It holds only references to the caller's data, so it
// must not outlive the call that builds it.
struct Renderer {
  const core::BrevaneDocument& document;
  const PdfExportOptions& options;
  const PageGeometry& geometry;
  const FontSet& fonts;
  const std::unordered_map<core::Uuid, PdfImageRef>& images;
  PdfDocument& pdf;

  Pages operator()(const kind::Script& script) const {
    // The overlay is kept in this scope because the script renderer receives a pointer to it, or
    // null when tags are switched off.
    std::optional<pagination::HighlightOverlay> tags;
    if (options.breakdown_tags) tags = apply_tag_marks(document);
    Pages pages =
        render_script_pdf(document, geometry, script.include_title_page, script.include_cast_list,
                          options.revised_only, fonts, images, tags ? &*tags : nullptr);
    // A failed render passes through with its own error, while a successful one without pages
    // becomes no_pages.
    if (pages && pages->empty()) return core::fail(PdfExportError::no_pages);
    return pages;
  }

  Pages operator()(const kind::CastList&) const {
    std::vector<PdfPage> pages = render_cast_list_pages(document, geometry, fonts);
    if (pages.empty()) return core::fail(PdfExportError::no_cast_list);
    return pages;
  }

  Pages operator()(const kind::TitlePage&) const {
    // Checked up front because the code below adds a page whatever the title page holds.
    if (!core::title_page_has_text(document.project.title_page)) {
      return core::fail(PdfExportError::no_title_page);
    }
    std::vector<PdfPage> pages;
    pages.push_back(render_title_page_pdf(document, geometry, fonts));
    return pages;
  }

  Pages operator()(const kind::IndexCards& cards) const {
    if (cards.cards.empty()) return core::fail(PdfExportError::no_index_card_scenes);
    return render_index_card_pages(cards.cards, geometry, fonts);
  }

  Pages operator()(const kind::BeatBoard&) const {
    const core::BeatBoard& board = document.project.beat_board;
    // A board with groups but no beats still counts as content.
    if (board.beats.empty() && board.groups.empty()) {
      return core::fail(PdfExportError::empty_beat_board);
    }
    return render_beat_board_pages(document, geometry, fonts, pdf);
  }

  Pages operator()(const kind::Report& report) const {
    if (!report_has_rows(report.report)) return core::fail(PdfExportError::empty_report);
    return render_report_pages(report.report, geometry, fonts);
  }

  Pages operator()(const kind::Breakdown& breakdown) const {
    if (breakdown.breakdown.sheets.empty()) {
      return core::fail(PdfExportError::no_breakdown_scenes);
    }
    return render_breakdown_pages(breakdown.breakdown, geometry, fonts);
  }
};

}  // namespace

core::Result<PdfExportOutput, PdfExportError> export_pdf_document(
    const core::BrevaneDocument& document, const PdfExportOptions& options) {
  return export_pdf_document(document, options, font_search_from_environment());
}

core::Result<PdfExportOutput, PdfExportError> export_pdf_document(
    const core::BrevaneDocument& document, const PdfExportOptions& options,
    const FontSearch& search) {
  const core::Project& project = document.project;
  const PageGeometry geometry = page_geometry(project.settings);
  PdfDocument pdf;
  pdf.title = document_title(document);
  const FontSet fonts = load_font_set(pdf, search);

  // Collects the ids that elements show, each once, so that pictures stored but not shown are not
  // decoded.
  std::unordered_set<core::Uuid> shown;
  for (const core::ScreenplayElement& element : project.elements) {
    if (element.image) shown.insert(element.image->id);
  }
  const auto images = prepare_pdf_images(pdf, project.images, shown);

  Pages pages = std::visit(Renderer{document, options, geometry, fonts, images, pdf}, options.kind);
  if (!pages) return core::fail(pages.error());

  std::optional<std::string_view> watermark;
  const std::string_view text = core::trim_white_space(project.settings.watermark);
  // Breakdown sheets carry no watermark even when the option is on, and a text of white space
  // alone counts as none.
  if (options.watermark && !std::holds_alternative<kind::Breakdown>(options.kind) &&
      !text.empty()) {
    watermark = text;
  }
  // The pages are moved out here, so the local result must not be read afterwards.
  PdfOutput output = assemble_pdf(pdf, fonts, std::move(pages).value(), watermark);
  return PdfExportOutput{std::move(output.bytes), output.page_count, std::move(output.replaced)};
}

}  // namespace brevane::pdf
