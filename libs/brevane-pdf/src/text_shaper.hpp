#pragma once
// Shaping with HarfBuzz: the glyphs a face draws for a stretch of a line,
// with their advances and offsets in font units and the code point each
// glyph's cluster starts at.

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "brevane/pdf/pdf_document.hpp"

namespace brevane::pdf {

/// One glyph of a shaped stretch, in visual order.
struct ShapedGlyph {
  std::uint32_t glyph = 0;
  /// The code point index (into the whole line) its cluster starts at.
  std::size_t cluster = 0;
  std::int32_t x_advance = 0;
  std::int32_t x_offset = 0;
  std::int32_t y_offset = 0;
};

/// How a stretch is shaped: a cell face (the screenplay face) keeps one
/// glyph per character with ligatures and kerning off; a script face gets
/// its full shaping.
enum class ShapingStyle { cells, script };

/// The HarfBuzz faces of one file, each made on first use from the font
/// file it was embedded from; the files must outlive the shaper.
class TextShaper {
 public:
  TextShaper();
  ~TextShaper();
  TextShaper(const TextShaper&) = delete;
  TextShaper& operator=(const TextShaper&) = delete;

  /// The glyphs of `line[start, end)` in `font`, shaped with the rest of
  /// the line as context, in visual order for the given direction.
  /// Default-ignorable characters give no glyph; a character the face
  /// cannot draw gives glyph 0.
  std::vector<ShapedGlyph> shape(const EmbeddedFont& font, std::u32string_view line,
                                 std::size_t start, std::size_t end, bool right_to_left,
                                 ShapingStyle style);

 private:
  struct Faces;
  std::unique_ptr<Faces> faces_;
};

}  // namespace brevane::pdf
