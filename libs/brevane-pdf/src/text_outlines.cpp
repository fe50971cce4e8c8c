/*
 * Turns a line of text into glyph contours at a size of one em, using FreeType and the heading
 * font's bytes. text_outlines walks the text one code point at a time. For each glyph FreeType
 * calls the on_ functions, which pass its moves, lines and curves to the builder, and the pen then
 * moves on by the glyph's advance. When the font or one of its glyphs cannot be used, the whole
 * text falls back to a result without contours, so a line is never half outlines.
 */
#include "brevane/pdf/text_outlines.hpp"

#include "brevane/core/unicode_text.hpp"
#include "font_file.hpp"

#include FT_OUTLINE_H

namespace brevane::pdf {

namespace {

// The offset is added after scaling, so x_offset is in ems while x and y are in font units.
OutlinePoint stored(const GlyphOutlineBuilder& builder, float x, float y, bool control) {
  return {x * builder.scale + builder.x_offset, y * builder.scale, control};
}

}  // namespace

void move_to(GlyphOutlineBuilder& builder, float x, float y) {
  builder.contours.push_back({stored(builder, x, y, false)});
}

void line_to(GlyphOutlineBuilder& builder, float x, float y) {
  if (builder.contours.empty()) return;
  builder.contours.back().push_back(stored(builder, x, y, false));
}

void quad_to(GlyphOutlineBuilder& builder, float x1, float y1, float x, float y) {
  if (builder.contours.empty()) return;
  auto& contour = builder.contours.back();
  // The curve starts where the contour stands, and that point is already stored in ems. The new
  // points therefore go through `stored` before they are mixed with it.
  const OutlinePoint s = contour.empty() ? OutlinePoint{} : contour.back();
  const OutlinePoint q = stored(builder, x1, y1, true);
  const OutlinePoint e = stored(builder, x, y, false);
  // The cubic with control points two thirds of the way from each end
  // towards the quadratic's control point traces the same curve.
  constexpr float two_thirds = 2.0f / 3.0f;
  contour.push_back({s.x + two_thirds * (q.x - s.x), s.y + two_thirds * (q.y - s.y), true});
  contour.push_back({e.x + two_thirds * (q.x - e.x), e.y + two_thirds * (q.y - e.y), true});
  contour.push_back(e);
}

void curve_to(GlyphOutlineBuilder& builder, float x1, float y1, float x2, float y2, float x,
              float y) {
  if (builder.contours.empty()) return;
  auto& contour = builder.contours.back();
  contour.push_back(stored(builder, x1, y1, true));
  contour.push_back(stored(builder, x2, y2, true));
  contour.push_back(stored(builder, x, y, false));
}

// Adds a straight line back to the first point unless the contour already ends there.
void close(GlyphOutlineBuilder& builder) {
  if (builder.contours.empty() || builder.contours.back().empty()) return;
  auto& contour = builder.contours.back();
  const OutlinePoint first = contour.front();
  const OutlinePoint last = contour.back();
  if (last.x != first.x || last.y != first.y) contour.push_back({first.x, first.y, false});
}

namespace {

GlyphOutlineBuilder& receiver(void* user) {
  return *static_cast<GlyphOutlineBuilder*>(user);
}
float units(FT_Pos value) {
  return static_cast<float>(value);
}

// FreeType reports no explicit close: each move after the first closes the
// contour before it, and the walk's end closes the last one.
int on_move(const FT_Vector* to, void* user) {
  // Does nothing at a glyph's first move if the contour before it was already closed after the
  // last walk.
  close(receiver(user));
  move_to(receiver(user), units(to->x), units(to->y));
  return 0;
}
int on_line(const FT_Vector* to, void* user) {
  line_to(receiver(user), units(to->x), units(to->y));
  return 0;
}
int on_conic(const FT_Vector* control, const FT_Vector* to, void* user) {
  quad_to(receiver(user), units(control->x), units(control->y), units(to->x), units(to->y));
  return 0;
}
int on_cubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  curve_to(receiver(user), units(c1->x), units(c1->y), units(c2->x), units(c2->y), units(to->x),
           units(to->y));
  return 0;
}

// Empty contours tell the caller to draw the text with a font instead. The width is an estimate of
// 0.6 em a character, so ten characters give 6.
TextOutlines fallback(std::string_view text) {
  return {std::string(text), {}, static_cast<float>(core::code_point_count(text)) * 0.6f};
}

}  // namespace

TextOutlines text_outlines(const std::optional<std::vector<std::uint8_t>>& heading,
                           std::string_view text) {
  if (!heading) return fallback(text);
  auto parsed = parse_face(*heading);
  if (!parsed || FT_Select_Charmap(parsed->face.get(), FT_ENCODING_UNICODE) != 0) {
    return fallback(text);
  }
  FT_Face face = parsed->face.get();
  const float units_per_em = face->units_per_EM;
  GlyphOutlineBuilder builder;
  builder.scale = 1.0f / units_per_em;
  // The last two values are FreeType's shift and delta; at 0 the coordinates arrive unchanged.
  const FT_Outline_Funcs walk = {on_move, on_line, on_conic, on_cubic, 0, 0};
  float pen = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = core::next_code_point(text, pos);
    FT_UInt glyph = FT_Get_Char_Index(face, c);
    if (glyph == 0) {
      // White space without a glyph of its own, such as a tab, takes the glyph and advance of a
      // space. Another missing character gives up the outlines for the whole text.
      if (!core::is_white_space(c)) return fallback(text);
      glyph = FT_Get_Char_Index(face, U' ');
    }
    // Without scaling, points and advances come in font units, which is what the division by units
    // per em expects.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) !=
        0) {
      return fallback(text);
    }
    builder.x_offset = pen;
    // A space has an advance but no points, so it just moves the pen.
    if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && face->glyph->outline.n_points > 0) {
      if (FT_Outline_Decompose(&face->glyph->outline, &walk, &builder) != 0) return fallback(text);
      close(builder);
    }
    pen += static_cast<float>(face->glyph->metrics.horiAdvance) / units_per_em;
  }
  return {std::string(text), std::move(builder.contours), pen};
}

}  // namespace brevane::pdf
