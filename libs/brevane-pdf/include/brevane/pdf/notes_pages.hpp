#pragma once
/// The notes pages that follow the script when the document prints its
/// notes: "TOVIKNOTES" at the head of the first, then each unresolved note
/// whose anchor still covers text, in script order, as its label ("Page 3,
/// scene 2", "Page 3" or "Script"), the quoted text it is attached to and
/// the note itself, with a blank row between notes. A note is moved whole to
/// the next page when it does not fit below others; only a note longer than
/// a page runs over.

#include <cstdint>
#include <string>
#include <vector>

#include "brevane/core/document.hpp"
#include "brevane/pagination/paginate.hpp"
#include "brevane/pdf/fonts.hpp"
#include "brevane/pdf/pdf_ops.hpp"

namespace brevane::pdf {

/// The heading of the first notes page.
inline constexpr std::string_view notes_heading = "TOVIKNOTES";

/// One line of a notes page.
struct NotesPageLine {
  std::string text;
  std::uint32_t row = 0;
  float x = 0;
  friend bool operator==(const NotesPageLine&, const NotesPageLine&) = default;
};

/// The lines of each notes page of `document` paginated as `script`; empty
/// when no note is left to print.
std::vector<std::vector<NotesPageLine>> layout_notes_pages(
    const core::BrevaneDocument& document, const pagination::PaginatedScript& script,
    const PageGeometry& geometry);

/// One notes page: its lines in the regular face at 12 pt, nothing else.
PdfPage draw_notes_page(const std::vector<NotesPageLine>& lines, const PageGeometry& geometry,
                        const FontSet& fonts);

}  // namespace brevane::pdf
