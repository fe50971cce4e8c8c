/*
 * Resolves a character to a glyph in a borrowed face, caching results in the FallbackFaces the
 * caller passes in. fallback_glyph asks the lookup for candidate files, face_of_file loads them or
 * finds them already loaded, and glyph_in_face measures the glyph against the cell. Faces are only
 * appended to the list, so an index handed out earlier stays valid. box_code gives a meaningful
 * code after fallback_glyph has put the character in the replaced list.
 */
#include "fallback_faces.hpp"

#include <algorithm>
#include <cmath>

#include "font_file.hpp"

namespace brevane::pdf {

namespace {

// The face with every advance widened to at least the cell, or none when
// the file cannot be read or parsed or the face does not map `c`.
std::optional<EmbeddedFont> load_fallback_face(const FallbackFile& file, char32_t c) {
  auto bytes = read_font_file(file.path);
  if (!bytes) return std::nullopt;
  // A collection cannot be embedded whole as one face's font file; a large
  // file is not worth embedding whole for the few glyphs a script draws.
  const bool subset = is_collection(*bytes) || bytes->size() > subset_above_bytes;
  auto parsed = parse_face(*bytes, file.index);
  if (!parsed) return std::nullopt;
  FT_Face face = parsed->face.get();
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 || FT_Get_Char_Index(face, c) == 0) {
    return std::nullopt;
  }
  // The subset flag is worked out above because the bytes are moved away here.
  EmbeddedFont font = embedded_font(*parsed, std::move(*bytes), file.index);
  font.subset = subset;
  // The cell in the face's own units: with 2048 units per em, 600 * 2048 / 1000 = 1228.8 becomes
  // 1229.
  const auto cell =
      static_cast<std::uint16_t>(std::lround(cell_per_thousand * font.units_per_em / 1000.0));
  for (std::uint16_t& advance : font.advances) advance = std::max(advance, cell);
  return font;
}

std::optional<std::uint32_t> face_of_file(FallbackFaces& faces, const FallbackFile& file,
                                          char32_t c) {
  const std::pair<std::string, std::uint32_t> key{file.path, file.index};
  if (auto known = faces.files.find(key); known != faces.files.end()) {
    if (known->second && faces.fonts[*known->second].glyphs.contains(c)) return known->second;
    return std::nullopt;
  }
  // Stays none when loading fails, and is stored that way, so a refused file is not opened again.
  std::optional<std::uint32_t> index;
  if (auto font = load_fallback_face(file, c)) {
    index = static_cast<std::uint32_t>(faces.fonts.size());
    faces.fonts.push_back(std::move(*font));
  }
  faces.files.emplace(key, index);
  return index;
}

}  // namespace

const std::optional<FallbackGlyph>& fallback_glyph(FallbackFaces& faces, char32_t c) {
  if (auto known = faces.chosen.find(c); known != faces.chosen.end()) return known->second;
  std::optional<FallbackGlyph> found;
  const std::vector<FallbackFile> files =
      faces.lookup ? faces.lookup(c) : std::vector<FallbackFile>{};
  for (const FallbackFile& file : files) {
    const std::optional<std::uint32_t> index = face_of_file(faces, file, c);
    if (index && (found = glyph_in_face(faces, *index, c))) break;
  }
  // The cached answer below means a character gets here once, so the list has no duplicates and
  // box codes do not shift.
  if (!found) faces.replaced.push_back(c);
  return faces.chosen.emplace(c, found).first->second;
}

std::optional<FallbackGlyph> glyph_in_face(const FallbackFaces& faces, std::uint32_t font,
                                           char32_t c) {
  if (font >= faces.fonts.size()) return std::nullopt;
  const EmbeddedFont& face = faces.fonts[font];
  const auto glyph = face.glyphs.find(c);
  if (glyph == face.glyphs.end() || glyph->second == 0) return std::nullopt;
  // Rounding hides the error of the widened advance: 1229 of 2048 units is 600.1, which rounds to
  // 600 and keeps the scale at 100. An advance of 1000 gives a scale of 60.
  const double advance = glyph->second < face.advances.size()
                             ? std::round(face.advances[glyph->second] * 1000.0 / face.units_per_em)
                             : cell_per_thousand;
  return FallbackGlyph{font, glyph->second,
                       advance > cell_per_thousand ? 100 * cell_per_thousand / advance : 100};
}

std::uint8_t box_code(const FallbackFaces& faces, char32_t c) {
  const std::size_t at = faces.replaced.find(c);
  // A character that was not recorded gets the shared last code. Otherwise position 0 gives 1, and
  // positions from 254 on give 255.
  if (at == std::u32string::npos) return static_cast<std::uint8_t>(max_box_codes);
  return static_cast<std::uint8_t>(std::min(at + 1, max_box_codes));
}

}  // namespace brevane::pdf
