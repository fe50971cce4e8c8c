#pragma once
// Content streams: the operators of a page's drawing operations, and what
// the page used (faces, glyphs, pictures) so that only those are written.

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "brevane/pdf/pdf_ops.hpp"

namespace brevane::pdf {

/// What the pages of a file use.
struct ResourceUse {
  /// Per embedded font: glyph index → the character first drawn with it
  /// (the font's ToUnicode map and widths cover exactly these).
  std::vector<std::map<std::uint16_t, char32_t>> glyphs;
  std::vector<bool> fonts;
  std::array<bool, 4> standard_fonts{};
  std::vector<bool> images;
};

/// A `ResourceUse` sized for `document`, nothing used yet.
ResourceUse no_resources_used(const PdfDocument& document);

/// The resource name of a face: "F1"… for embedded fonts, "C1"… for the
/// standard ones.
std::string font_resource_name(const FontFace& face);

/// Appends the content-stream operators of `operations` to `out` and notes
/// what they use. Text shown without a face, a face or picture the document
/// does not hold, is skipped.
void write_content(std::string& out, std::span<const PdfOp> operations, const PdfDocument& document,
                   ResourceUse& use);

/// The byte of `c` in WinAnsiEncoding, "?" when it has none; tabs become
/// spaces.
char win_ansi_byte(char32_t c);

}  // namespace brevane::pdf
