#pragma once
// The font objects of a file: an embedded face as a Type0 font with
// Identity-H encoding over a CID font that holds the whole font file, its
// widths and a ToUnicode map; a standard Courier face as a Type1 font with
// WinAnsiEncoding.

#include <cstdint>
#include <map>

#include "brevane/pdf/pdf_document.hpp"
#include "brevane/pdf/pdf_objects.hpp"

namespace brevane::pdf {

/// Writes `font` as object `number` and the objects it refers to; `glyphs`
/// are the glyphs the pages drew, with the character each stands for.
void write_embedded_font(PdfWriter& writer, std::uint32_t number, const EmbeddedFont& font,
                         const std::map<std::uint16_t, char32_t>& glyphs);

/// Writes the standard face as object `number`.
void write_standard_font(PdfWriter& writer, std::uint32_t number, StandardFont face);

}  // namespace brevane::pdf
