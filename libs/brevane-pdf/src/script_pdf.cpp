/*
 * Turns a screenplay document into PDF pages: it is paginated, the data shared by the pages is
 * gathered into one context, and render_script_page draws each page. A full export puts title
 * page, cast list, script pages and notes in that order. A revised-only export goes through
 * next_rendered_page instead and holds nothing but script pages with a shown revision.
 */
#include "brevane/pdf/script_pdf.hpp"

#include "brevane/core/scene_numbers.hpp"
#include "brevane/core/title_lines.hpp"
#include "brevane/core/unicode_text.hpp"
#include "brevane/pdf/cast_list_pdf.hpp"
#include "brevane/pdf/notes_pages.hpp"
#include "brevane/pdf/title_page_pdf.hpp"

namespace brevane::pdf {

// Takes the first title that is not blank, from the metadata, then the title page, then the fixed
// fallback. Titles of white space alone count as blank.
std::string document_title(const core::BrevaneDocument& document) {
  std::string_view title = core::trim_white_space(document.project.metadata.title);
  if (title.empty()) title = core::trim_white_space(document.project.title_page.title);
  if (title.empty()) title = untitled_screenplay;
  return std::string(title);
}

ScriptPageContext script_page_context(const core::BrevaneDocument& document,
                                      const pagination::PaginatedScript& script,
                                      const std::unordered_map<core::Uuid, PdfImageRef>& images) {
  const core::Project& project = document.project;
  ScriptPageContext context;
  context.scene_numbers =
      core::scene_numbers(project.elements, project.settings.auto_scene_numbers);
  for (const std::string& author : project.title_page.authors) {
    const std::string_view trimmed = core::trim_white_space(author);
    if (trimmed.empty()) continue;
    // The separator depends on what is already collected, so blank names leave no stray one: A, a
    // blank and B give A & B.
    if (!context.author.empty()) context.author += " & ";
    context.author += trimmed;
  }
  // This pointer and the two below borrow from the arguments, so document, script and images must
  // outlive the context.
  context.settings = &project.settings;
  context.title = document_title(document);
  context.draft = std::string(core::trim_white_space(project.title_page.date));
  // Counts the script pages alone, without title page, cast list or notes, and stays the full
  // count in a revised-only export.
  context.page_count = script.pages.size();
  context.images = &images;
  context.highlight_values = &script.highlight_values;
  return context;
}

// Needs a context whose settings pointer is set, as script_page_context leaves it. Returns nothing
// once the pages are used up.
std::optional<PdfPage> next_rendered_page(RevisedPageIterator& pages) {
  const pagination::PaginatedScript& script = *pages.script;
  const core::Revisions& revisions = pages.context->settings->revisions;
  while (pages.taken < script.pages.size() && pages.taken < script.labels.size()) {
    // Moves on before the page is tested, so a skipped page is not looked at again on the next
    // call.
    const std::size_t index = pages.taken++;
    if (!page_revision_set(script.pages[index], revisions)) continue;
    // The number comes from the place in the whole script: if only pages 2 and 5 are revised, they
    // are still rendered as 2 and 5.
    return render_script_page(*pages.geometry, script.pages[index], index + 1, script.labels[index],
                              *pages.context, *pages.fonts);
  }
  return std::nullopt;
}

core::Result<std::vector<PdfPage>, PdfExportError> render_script_pdf(
    const core::BrevaneDocument& document, const PageGeometry& geometry, bool title_page,
    bool cast_list, bool revised_only, const FontSet& fonts,
    const std::unordered_map<core::Uuid, PdfImageRef>& images,
    const pagination::HighlightOverlay* highlights) {
  const core::Project& project = document.project;
  if (project.elements.empty()) return core::fail(PdfExportError::empty_screenplay);
  const pagination::PaginatedScript script =
      pagination::paginate(project.elements, project.settings, highlights);
  if (script.pages.empty()) return core::fail(PdfExportError::no_pages);
  const ScriptPageContext context = script_page_context(document, script, images);

  std::vector<PdfPage> pages;
  if (revised_only) {
    RevisedPageIterator revised{&script, &geometry, &context, &fonts};
    while (std::optional<PdfPage> page = next_rendered_page(revised)) {
      pages.push_back(std::move(*page));
    }
    if (pages.empty()) return core::fail(PdfExportError::no_revised_pages);
    // Returns before the other parts are added, so the title_page and cast_list flags have no
    // effect on a revised-only export.
    return pages;
  }

  if (title_page && core::title_page_has_text(project.title_page)) {
    pages.push_back(render_title_page_pdf(document, geometry, fonts));
  }
  if (cast_list) {
    for (PdfPage& page : render_cast_list_pages(document, geometry, fonts)) {
      pages.push_back(std::move(page));
    }
  }
  // Laid out ahead of the script pages so that their number is known for the reserve; the list
  // stays empty when notes are turned off.
  std::vector<std::vector<NotesPageLine>> notes;
  if (project.settings.notes_in_pdf) notes = layout_notes_pages(document, script, geometry);
  pages.reserve(pages.size() + script.pages.size() + notes.size());
  for (std::size_t i = 0; i < script.pages.size() && i < script.labels.size(); ++i) {
    // Numbering starts at 1 with the first script page, whatever title page or cast list comes
    // before it.
    pages.push_back(
        render_script_page(geometry, script.pages[i], i + 1, script.labels[i], context, fonts));
  }
  for (const std::vector<NotesPageLine>& lines : notes) {
    pages.push_back(draw_notes_page(lines, geometry, fonts));
  }
  return pages;
}

}  // namespace brevane::pdf
