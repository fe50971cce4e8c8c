#pragma once
/// A text turned into glyph outlines of the heading font, in em units: the
/// shape of the watermark, which is drawn as filled and stroked contours so
/// that it looks the same in every viewer and is not picked up as text.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brevane::pdf {

/// A point of an outline in em; `control` marks a cubic Bézier control
/// point (two of them and the following on-curve point make one segment).
struct OutlinePoint {
  float x = 0;
  float y = 0;
  bool control = false;
  friend bool operator==(const OutlinePoint&, const OutlinePoint&) = default;
};

/// Receives one glyph's outline from the font parser in font units and
/// stores it in em, shifted by the glyph's pen position. Quadratic segments
/// become cubic ones, so every contour is lines and cubic curves only.
struct GlyphOutlineBuilder {
  std::vector<std::vector<OutlinePoint>> contours;
  /// 1 / units per em.
  float scale = 1;
  /// The pen position of the glyph being received, in em.
  float x_offset = 0;
};

/// Starts a new contour at (x, y).
void move_to(GlyphOutlineBuilder& builder, float x, float y);
/// A straight segment to (x, y); ignored before the first contour.
void line_to(GlyphOutlineBuilder& builder, float x, float y);
/// A quadratic segment with control (x1, y1) to (x, y), stored as the cubic
/// segment that draws the same curve; ignored before the first contour.
void quad_to(GlyphOutlineBuilder& builder, float x1, float y1, float x, float y);
/// A cubic segment; ignored before the first contour.
void curve_to(GlyphOutlineBuilder& builder, float x1, float y1, float x2, float y2, float x,
              float y);
/// Closes the last contour back to its first point when it ends elsewhere.
void close(GlyphOutlineBuilder& builder);

/// A text's outlines and its width in em.
struct TextOutlines {
  std::string text;
  /// Empty when the outlines could not be built.
  std::vector<std::vector<OutlinePoint>> contours;
  float width = 0;
};

/// The outlines of `text` in the heading font. Without heading bytes, with
/// bytes that do not parse, or with a character the font cannot map that is
/// not white space (white space takes the space glyph), the result has no
/// contours and a width of 0.6 em a character.
TextOutlines text_outlines(const std::optional<std::vector<std::uint8_t>>& heading,
                           std::string_view text);

}  // namespace brevane::pdf
