#pragma once
// Content streams: the operators of a page's drawing operations, and what
// the page used (faces, glyphs, pictures) so that only those are written.
// Text is shaped and ordered by show_text.hpp; a character its face has no
// glyph for is drawn from a fallback face, or as a replacement box when no
// installed face has it (fallback_faces.hpp).

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "brevane/pdf/pdf_ops.hpp"
#include "fallback_faces.hpp"
#include "text_shaper.hpp"

namespace brevane::pdf {

/// What the pages of a file use.
struct ResourceUse {
  /// Per embedded font: glyph index → the character first drawn with it
  /// (the font's ToUnicode map and widths cover exactly these).
  std::vector<std::map<std::uint16_t, char32_t>> glyphs;
  std::vector<bool> fonts;
  std::array<bool, 4> standard_fonts{};
  std::vector<bool> images;
  /// Per face of `FallbackFaces::fonts`: glyph index → character, as
  /// `glyphs`; a face no page used has an empty map.
  std::vector<std::map<std::uint16_t, char32_t>> fallback_glyphs;
  /// True when a page drew a replacement box.
  bool boxes = false;
};

/// A `ResourceUse` sized for `document`, nothing used yet.
ResourceUse no_resources_used(const PdfDocument& document);

/// The resource name of a face: "F1"… for embedded fonts, "C1"… for the
/// standard ones.
std::string font_resource_name(const FontFace& face);

/// The resource name of fallback face `index`: "B1"….
std::string fallback_resource_name(std::size_t index);

/// The resource name of the replacement box font.
inline constexpr std::string_view box_resource_name = "R1";

/// Appends the content-stream operators of `operations` to `out` and notes
/// what they use. Text shown without a face, a face or picture the document
/// does not hold, is skipped. Text is drawn as `show_text` says, shaped by
/// `shaper`, with characters the face lacks drawn from `fallback`'s faces or
/// as replacement boxes; white space the face lacks is drawn as its space.
void write_content(std::string& out, std::span<const PdfOp> operations, const PdfDocument& document,
                   ResourceUse& use, FallbackFaces& fallback, TextShaper& shaper);

/// The byte of `c` in WinAnsiEncoding, "?" when it has none; tabs become
/// spaces.
char win_ansi_byte(char32_t c);

}  // namespace brevane::pdf
