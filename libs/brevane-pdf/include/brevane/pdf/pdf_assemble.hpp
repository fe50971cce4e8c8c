#pragma once
/// `assemble_pdf`: the finished pages of one export, with the watermark
/// drawn over each, serialised as one PDF file.
///
/// The file holds the document title, the faces the pages draw with (whole
/// font files, never subset; the standard Courier faces unembedded), the
/// pictures they show, and one compressed content stream per page.
/// Registered faces and pictures that no page uses are left out.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "brevane/pdf/fonts.hpp"
#include "brevane/pdf/pdf_document.hpp"
#include "brevane/pdf/pdf_ops.hpp"

namespace brevane::pdf {

/// The PDF file and its number of pages.
struct PdfOutput {
  std::vector<std::uint8_t> bytes;
  std::uint32_t page_count = 0;
};

/// Draws the watermark (when given) on every page and writes the file.
PdfOutput assemble_pdf(const PdfDocument& document, const FontSet& fonts,
                       std::vector<PdfPage> pages, std::optional<std::string_view> watermark);

}  // namespace brevane::pdf
