#pragma once
/// The index-card sheet: six cards a page in two columns and three rows,
/// each card edged in grey with its scene colour as a band along the top,
/// the number and upper-cased heading on up to two lines, a rule, the
/// synopsis in italics as far as it fits, and at the foot the characters
/// above a line of details. The texts arrive ready from the page.

#include <span>
#include <vector>

#include "brevane/pdf/export_options.hpp"
#include "brevane/pdf/fonts.hpp"
#include "brevane/pdf/pdf_ops.hpp"

namespace brevane::pdf {

/// The pages of `cards` (never empty), six cards a page.
std::vector<PdfPage> render_index_card_pages(std::span<const IndexCardRequest> cards,
                                             const PageGeometry& geometry, const FontSet& fonts);

}  // namespace brevane::pdf
