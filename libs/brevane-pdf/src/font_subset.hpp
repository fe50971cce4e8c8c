#pragma once
// The font program embedded for a face marked `subset`: a standalone font
// made with HarfBuzz's subsetter from that face alone (also when it sits in
// a collection), holding only the glyphs the pages drew.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "brevane/pdf/pdf_document.hpp"

namespace brevane::pdf {

/// The bytes written as the face's FontFile2 or FontFile3 stream. The subset
/// keeps every glyph id (the glyphs not drawn are empty), so the content
/// streams' glyph ids, the widths and the ToUnicode map stay valid. When
/// the subsetter fails, the face's own tables are copied into a font of
/// their own (a face inside a collection cannot be embedded as the file).
std::vector<std::uint8_t> subset_font_program(const EmbeddedFont& font,
                                              const std::map<std::uint16_t, char32_t>& glyphs);

/// The font's name in the file: its PostScript name, after a tag of six
/// capital letters and "+" for a subset (the tag follows from the glyphs
/// drawn, so the same pages give the same name).
std::string embedded_font_name(const EmbeddedFont& font,
                               const std::map<std::uint16_t, char32_t>& glyphs);

}  // namespace brevane::pdf
