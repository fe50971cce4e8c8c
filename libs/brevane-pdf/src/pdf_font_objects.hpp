#pragma once
// The font objects of a file: an embedded face as a Type0 font with
// Identity-H encoding over a CID font that holds the whole font file (or,
// for a face marked `subset`, the glyphs drawn), its widths and a ToUnicode
// map; a standard Courier face as a Type1 font with
// WinAnsiEncoding; the replacement boxes as a Type3 font.

#include <cstdint>
#include <map>
#include <string>

#include "brevane/pdf/pdf_document.hpp"
#include "brevane/pdf/pdf_objects.hpp"

namespace brevane::pdf {

/// Writes `font` as object `number` and the objects it refers to; `glyphs`
/// are the glyphs the pages drew, with the character each stands for.
void write_embedded_font(PdfWriter& writer, std::uint32_t number, const EmbeddedFont& font,
                         const std::map<std::uint16_t, char32_t>& glyphs);

/// Writes the replacement box font as object `number`: a Type3 font whose
/// codes 1… all draw an outlined box in the cell (0.6 em), each code mapped
/// by its ToUnicode entry to the character of `replaced` it stands for, so
/// that text extraction still gives the character back.
void write_box_font(PdfWriter& writer, std::uint32_t number, const std::u32string& replaced);

/// Writes the standard face as object `number`.
void write_standard_font(PdfWriter& writer, std::uint32_t number, StandardFont face);

}  // namespace brevane::pdf
