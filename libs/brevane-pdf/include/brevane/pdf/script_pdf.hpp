#pragma once
/// The pages of a script export, in order: the title page (when asked for
/// and it has text), the cast list pages (when asked for), every paginated
/// script page, then the notes pages when the document prints its notes.
/// The revised-pages-only export gives exactly the script pages that carry
/// a shown revision, each keeping its number and label.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "brevane/core/document.hpp"
#include "brevane/core/result.hpp"
#include "brevane/pagination/paginate.hpp"
#include "brevane/pdf/export_options.hpp"
#include "brevane/pdf/fonts.hpp"
#include "brevane/pdf/pdf_images.hpp"
#include "brevane/pdf/pdf_ops.hpp"
#include "brevane/pdf/script_page.hpp"

namespace brevane::pdf {

/// The title pages and headers print when neither the metadata nor the
/// title page names the screenplay.
inline constexpr std::string_view untitled_screenplay = "Untitled Screenplay";

/// Metadata title, else title-page title (both trimmed), else
/// "Untitled Screenplay".
std::string document_title(const core::BrevaneDocument& document);

/// The shared values of the script pages of `document` paginated as
/// `script`. The context points into `document`, `script` and `images`.
ScriptPageContext script_page_context(const core::BrevaneDocument& document,
                                      const pagination::PaginatedScript& script,
                                      const std::unordered_map<core::Uuid, PdfImageRef>& images);

/// Pulls the revised pages of a pagination one at a time, rendering only
/// the pages it keeps; each keeps its ordinal and label.
struct RevisedPageIterator {
  const pagination::PaginatedScript* script = nullptr;
  const PageGeometry* geometry = nullptr;
  const ScriptPageContext* context = nullptr;
  const FontSet* fonts = nullptr;
  /// Pages taken so far, kept or not.
  std::size_t taken = 0;
};

/// The next page with a shown revision, rendered, or none at the end.
std::optional<PdfPage> next_rendered_page(RevisedPageIterator& pages);

/// The pages of a script export, or `empty_screenplay`, `no_pages` or
/// `no_revised_pages`. The spans of `highlights`, when given, are drawn over
/// the elements after their own styles (breakdown tags, `apply_tag_marks`).
core::Result<std::vector<PdfPage>, PdfExportError> render_script_pdf(
    const core::BrevaneDocument& document, const PageGeometry& geometry, bool title_page,
    bool cast_list, bool revised_only, const FontSet& fonts,
    const std::unordered_map<core::Uuid, PdfImageRef>& images,
    const pagination::HighlightOverlay* highlights = nullptr);

}  // namespace brevane::pdf
