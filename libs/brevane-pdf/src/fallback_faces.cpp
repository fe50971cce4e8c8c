#include "fallback_faces.hpp"

#include <algorithm>
#include <cmath>

#include "font_file.hpp"

namespace brevane::pdf {

namespace {

bool is_collection(const std::vector<std::uint8_t>& bytes) {
  return bytes.size() >= 4 && bytes[0] == 't' && bytes[1] == 't' && bytes[2] == 'c' &&
         bytes[3] == 'f';
}

// The face of `path` with every advance widened to at least the cell, or
// none when the file cannot be embedded or does not map `c`.
std::optional<EmbeddedFont> load_fallback_face(const std::string& path, char32_t c) {
  auto bytes = read_font_file(path);
  // A collection cannot be embedded whole as one face's font file.
  if (!bytes || is_collection(*bytes)) return std::nullopt;
  auto parsed = parse_face(*bytes);
  if (!parsed) return std::nullopt;
  FT_Face face = parsed->face.get();
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 || FT_Get_Char_Index(face, c) == 0) {
    return std::nullopt;
  }
  EmbeddedFont font = embedded_font(*parsed, std::move(*bytes));
  const auto cell =
      static_cast<std::uint16_t>(std::lround(cell_per_thousand * font.units_per_em / 1000.0));
  for (std::uint16_t& advance : font.advances) advance = std::max(advance, cell);
  return font;
}

std::optional<std::uint32_t> face_of_file(FallbackFaces& faces, const std::string& path,
                                          char32_t c) {
  if (auto known = faces.files.find(path); known != faces.files.end()) {
    if (known->second && faces.fonts[*known->second].glyphs.contains(c)) return known->second;
    return std::nullopt;
  }
  std::optional<std::uint32_t> index;
  if (auto font = load_fallback_face(path, c)) {
    index = static_cast<std::uint32_t>(faces.fonts.size());
    faces.fonts.push_back(std::move(*font));
  }
  faces.files.emplace(path, index);
  return index;
}

}  // namespace

const std::optional<FallbackGlyph>& fallback_glyph(FallbackFaces& faces, char32_t c) {
  if (auto known = faces.chosen.find(c); known != faces.chosen.end()) return known->second;
  std::optional<FallbackGlyph> found;
  const std::vector<std::string> files =
      faces.lookup ? faces.lookup(c) : std::vector<std::string>{};
  for (const std::string& path : files) {
    const std::optional<std::uint32_t> index = face_of_file(faces, path, c);
    if (!index) continue;
    const EmbeddedFont& font = faces.fonts[*index];
    const auto glyph = font.glyphs.find(c);
    if (glyph == font.glyphs.end() || glyph->second == 0) continue;
    const double advance =
        glyph->second < font.advances.size()
            ? std::round(font.advances[glyph->second] * 1000.0 / font.units_per_em)
            : cell_per_thousand;
    found = FallbackGlyph{*index, glyph->second,
                          advance > cell_per_thousand ? 100 * cell_per_thousand / advance : 100};
    break;
  }
  if (!found) faces.replaced.push_back(c);
  return faces.chosen.emplace(c, found).first->second;
}

std::uint8_t box_code(const FallbackFaces& faces, char32_t c) {
  const std::size_t at = faces.replaced.find(c);
  if (at == std::u32string::npos) return static_cast<std::uint8_t>(max_box_codes);
  return static_cast<std::uint8_t>(std::min(at + 1, max_box_codes));
}

}  // namespace brevane::pdf
