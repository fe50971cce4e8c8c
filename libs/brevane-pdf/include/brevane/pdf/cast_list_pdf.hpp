#pragma once
/// The cast list pages: the underlined heading "CAST OF CHARACTERS" centred
/// over the text column, then one entry per character of `build_cast_list`
/// — the name at 1.5 in and its description in a second column beside it, or
/// below it when the name is too long — with a blank line after each entry.
/// An entry is never split across pages; only the first page has the
/// heading. The pages carry nothing else: no bands, numbers or marks.

#include <vector>

#include "brevane/core/document.hpp"
#include "brevane/pdf/fonts.hpp"
#include "brevane/pdf/pdf_ops.hpp"

namespace brevane::pdf {

/// The cast list pages of `document`; empty when it has no cast.
std::vector<PdfPage> render_cast_list_pages(const core::BrevaneDocument& document,
                                            const PageGeometry& geometry, const FontSet& fonts);

}  // namespace brevane::pdf
