#pragma once
// The TJ arrays of one shown text: glyph codes in the face of their source,
// the numbers that move the pen between them, text rise for raised glyphs,
// and the marked content that carries a stretch's ActualText. Font and
// horizontal scaling are set only where they change.

#include <cstdint>
#include <string>
#include <string_view>

#include "show_text.hpp"

namespace brevane::pdf {

/// Where the glyphs of a stretch of text come from: the face the text was
/// set in, a fallback face, or the replacement box font; `scale` is the
/// horizontal scaling (percent) that keeps them to their cells.
struct GlyphSource {
  enum class Kind { own, fallback, box };
  Kind kind = Kind::own;
  std::uint32_t font = 0;
  double scale = 100;
  friend bool operator==(const GlyphSource&, const GlyphSource&) = default;
};

/// Widths, advances and offsets are in thousandths of an em.
class GlyphWriter {
 public:
  explicit GlyphWriter(TextState& state);

  /// A glyph drawn where the pen is, advancing by its written width.
  void glyph(const GlyphSource& source, std::uint16_t value) {
    if (!array_ || !(source == run_)) open(source);
    code(source, value);
  }

  /// A glyph of a shaped cluster: shifted by (dx, dy) and advancing the pen
  /// by `advance` where its written width is `width`.
  void glyph(const GlyphSource& source, std::uint16_t code, double width, double advance, double dx,
             double dy);

  /// Moves the pen right by `thousandths` of an em, unscaled.
  void move(double thousandths);

  void begin_actual_text(std::u32string_view text);
  void end_actual_text();

  /// Ends the last array and sets the text state's face again, so the next
  /// text of this text object draws in it.
  void finish();

 private:
  bool standard(const GlyphSource& source) const;
  void open(const GlyphSource& source);
  void code(const GlyphSource& source, std::uint16_t value);
  void close_string();
  void close_array();
  void number(double value);
  void rise(double points);
  void select(const GlyphSource& next);

  TextState& s_;
  const bool standard_;
  GlyphSource written_;
  GlyphSource run_;
  bool array_ = false;
  bool string_ = false;
  std::string bytes_;
  double rise_ = 0;
};

}  // namespace brevane::pdf
