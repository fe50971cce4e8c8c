#pragma once
// The faces one file borrows for the characters its own faces have no
// glyph for, and the characters no installed face has.
//
// Every character is looked up once per file: the answer (a glyph of a
// fallback face, or a replacement box) is kept for the rest of the file.
// A fallback glyph fills the cell of the screenplay face (0.6 em): a
// narrower glyph keeps its shape and is given the cell as its advance, a
// wider one is narrowed to the cell, so lines keep the places pagination
// gave their characters.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "brevane/pdf/fonts.hpp"
#include "brevane/pdf/pdf_document.hpp"

namespace brevane::pdf {

/// The cell of one character, in thousandths of an em.
inline constexpr double cell_per_thousand = 600;

/// Where a character without a glyph in its own face is drawn from.
struct FallbackGlyph {
  /// The face, as an index into `FallbackFaces::fonts`.
  std::uint32_t font = 0;
  std::uint16_t glyph = 0;
  /// The horizontal scaling (percent) that narrows the glyph to the cell.
  double scale = 100;
};

/// The most characters that get a replacement box code of their own; the
/// ones after them share the last code, which stands for U+FFFD.
inline constexpr std::size_t max_box_codes = 255;

/// Fallback faces from files larger than this are embedded as subsets: the
/// Chinese, Japanese and Korean faces run to tens of megabytes.
inline constexpr std::size_t subset_above_bytes = 1024 * 1024;

/// The fallback state of one file.
struct FallbackFaces {
  FallbackLookup lookup;
  /// The faces loaded so far, in order of first use. Each glyph's advance
  /// is at least the cell, so the written widths are the drawn ones.
  std::vector<EmbeddedFont> fonts;
  /// Every character looked up: its fallback glyph, or none when it is
  /// drawn as a replacement box.
  std::unordered_map<char32_t, std::optional<FallbackGlyph>> chosen;
  /// Every face tried (file and face index): its index in `fonts`, or none
  /// when it was refused.
  std::map<std::pair<std::string, std::uint32_t>, std::optional<std::uint32_t>> files;
  /// The characters drawn as replacement boxes, in order of first use; the
  /// box code of `replaced[i]` is i + 1 (at most `max_box_codes`).
  std::u32string replaced;
};

/// The fallback glyph of `c`, looking it up on first use: the first face of
/// `faces.lookup(c)` whose file can be read and parsed and that maps `c`.
/// None, with `c` added to `replaced`, when no face does. A face inside a
/// collection, or from a file over `subset_above_bytes`, is marked to be
/// embedded as a subset.
const std::optional<FallbackGlyph>& fallback_glyph(FallbackFaces& faces, char32_t c);

/// The glyph of `c` in the loaded face `font`, or none when that face does
/// not map it; the lookup is not asked.
std::optional<FallbackGlyph> glyph_in_face(const FallbackFaces& faces, std::uint32_t font,
                                           char32_t c);

/// The replacement box code of a character in `faces.replaced`.
std::uint8_t box_code(const FallbackFaces& faces, char32_t c);

}  // namespace brevane::pdf
