#pragma once
/// The watermark: a text drawn in light grey along each page's diagonal,
/// from the bottom-left towards the top-right corner, between the page's
/// background and its content. It is drawn as heading-font outlines when
/// the font set has a heading font that maps the text, else as text.

#include <span>
#include <string_view>
#include <vector>

#include "brevane/pdf/fonts.hpp"
#include "brevane/pdf/pdf_ops.hpp"
#include "brevane/pdf/text_outlines.hpp"

namespace brevane::pdf {

/// The largest and smallest watermark size in points.
inline constexpr float watermark_max_size = 84;
inline constexpr float watermark_min_size = 16;

/// The operations drawing `shape` on a page of `width` × `height` pt: its
/// size is 0.72 of the diagonal over the text's width in em, between 16 and
/// 84 pt, and the middle of the text, 0.35 em above its baseline, lies at
/// the page centre.
std::vector<PdfOp> watermark_operations(const TextOutlines& shape, const FontSet& fonts,
                                        float width, float height);

/// Inserts `operations` right after the first `BrevaneContent` marker of
/// `page`, or at its very beginning when it has none.
void insert_after_content_marker(PdfPage& page, std::span<const PdfOp> operations);

/// Draws the trimmed `text` on every page; an empty trimmed text draws
/// nothing. The outlines are built once for all pages.
void draw_watermark(std::vector<PdfPage>& pages, const FontSet& fonts, std::string_view text);

}  // namespace brevane::pdf
