#pragma once
// The text operators of one shown text: its glyphs in visual order, each
// grapheme cluster shaped with the face that draws it and kept to the cells
// its code points count (0.6 em each), right-to-left runs reordered, and
// the text given back to extraction.

#include <cstddef>
#include <string>
#include <string_view>

#include "brevane/pdf/pdf_document.hpp"
#include "fallback_faces.hpp"
#include "text_shaper.hpp"

namespace brevane::pdf {

struct ResourceUse;

/// What showing a text needs: the stream, the file's faces and what the
/// pages used, and the font the text state last set.
struct TextState {
  std::string& out;
  const PdfDocument& document;
  ResourceUse& use;
  FallbackFaces& fallback;
  TextShaper& shaper;
  FontFace face;
  double size = 12;
};

/// Appends the TJ operators that draw `text` in the state's face (which the
/// stream has set), and leaves that face set again. Text in the face's own
/// simple characters is drawn one glyph per character; other clusters are
/// shaped (HarfBuzz), drawn from their cluster's first cell and narrowed
/// where they would run past their cells, and wrapped in marked content
/// whose ActualText holds the characters they stand for. Characters no face
/// draws become replacement boxes; default-ignorable ones draw nothing.
void show_text(TextState& state, std::string_view text);

}  // namespace brevane::pdf
