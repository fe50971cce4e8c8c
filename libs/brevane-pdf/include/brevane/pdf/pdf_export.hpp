#pragma once
/// `export_pdf_document`: the one function that turns a validated
/// screenplay document and the export options into the bytes of a PDF file.
/// It measures the page, titles the PDF, loads the fonts and the pictures
/// the script shows, dispatches on the kind to its renderer, checks that
/// there is something to draw, and assembles the file with the watermark.
/// Nothing is written to disk and nothing outlives the call.

#include <cstdint>
#include <string>
#include <vector>

#include "brevane/core/document.hpp"
#include "brevane/core/result.hpp"
#include "brevane/pdf/export_options.hpp"
#include "brevane/pdf/fonts.hpp"

namespace brevane::pdf {

/// The PDF file, the number of its pages (never 0) and the characters no
/// installed face has, drawn as replacement boxes (each once, in order of
/// first use; empty when every character was drawn).
struct PdfExportOutput {
  std::vector<std::uint8_t> bytes;
  std::uint32_t page_count = 0;
  std::u32string replaced;
};

/// Renders `document` (already validated) as `options` ask, with the faces
/// the font search of the environment finds.
core::Result<PdfExportOutput, PdfExportError> export_pdf_document(
    const core::BrevaneDocument& document, const PdfExportOptions& options);

/// The same with the faces looked for by `search`.
core::Result<PdfExportOutput, PdfExportError> export_pdf_document(
    const core::BrevaneDocument& document, const PdfExportOptions& options,
    const FontSearch& search);

}  // namespace brevane::pdf
