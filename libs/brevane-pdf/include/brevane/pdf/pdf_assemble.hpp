#pragma once
/// `assemble_pdf`: the finished pages of one export, with the watermark
/// drawn over each, serialised as one PDF file.
///
/// The file holds the document title, the faces the pages draw with (whole
/// font files, never subset; the standard Courier faces unembedded), the
/// pictures they show, and one compressed content stream per page.
/// Registered faces and pictures that no page uses are left out.
///
/// A character the face of its text has no glyph for is drawn from the
/// face `fonts.fallback` names for it, embedded whole like the others and
/// narrowed to the cell when wider; when no installed face has it, an
/// outlined box stands in its cell. Each character is looked up once per
/// file. Text beyond simple characters is shaped: each grapheme cluster in
/// the face that draws it, kept to the cells its characters count, with
/// right-to-left runs in visual order. Every character keeps its ToUnicode
/// entry and shaped text its ActualText, so text extraction gives the whole
/// text back.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/pdf/fonts.hpp"
#include "brevane/pdf/pdf_document.hpp"
#include "brevane/pdf/pdf_ops.hpp"

namespace brevane::pdf {

/// The PDF file, its number of pages and the characters drawn as
/// replacement boxes (each once, in order of first use).
struct PdfOutput {
  std::vector<std::uint8_t> bytes;
  std::uint32_t page_count = 0;
  std::u32string replaced;
};

/// Draws the watermark (when given) on every page and writes the file.
PdfOutput assemble_pdf(const PdfDocument& document, const FontSet& fonts,
                       std::vector<PdfPage> pages, std::optional<std::string_view> watermark);

}  // namespace brevane::pdf
