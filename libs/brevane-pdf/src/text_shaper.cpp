/*
 * Shapes stretches of a line with HarfBuzz and copies the result into plain ShapedGlyph values. A
 * TextShaper keeps one HarfBuzz font per font file and a single buffer, which each call to shape
 * resets and fills again. As that buffer and the font map are shared by its calls, one shaper must
 * not be used by two threads at once.
 */
#include "text_shaper.hpp"

#include <hb.h>

#include <array>

namespace brevane::pdf {

namespace {

struct FontDeleter {
  void operator()(hb_font_t* font) const { hb_font_destroy(font); }
};
struct BufferDeleter {
  void operator()(hb_buffer_t* buffer) const { hb_buffer_destroy(buffer); }
};
using HbFont = std::unique_ptr<hb_font_t, FontDeleter>;

HbFont make_font(const EmbeddedFont& font) {
  // The blob points at the font's bytes without copying them, which is why the font file must
  // outlive the shaper.
  hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(font.file.data()),
                                   static_cast<unsigned>(font.file.size()), HB_MEMORY_MODE_READONLY,
                                   nullptr, nullptr);
  hb_face_t* face = hb_face_create(blob, font.face_index);
  // The face holds its own reference to the blob, as the font does to the face. Dropping the local
  // references here leaves `made` as the owner of the whole chain.
  hb_blob_destroy(blob);
  // The scale is left at units per em: advances and offsets come back in
  // font units.
  HbFont made(hb_font_create(face));
  hb_face_destroy(face);
  return made;
}

// Off for the cell face: each character keeps its own glyph and its cell.
const std::array<hb_feature_t, 6>& cell_features() {
  static const std::array<hb_feature_t, 6> features = [] {
    std::array<hb_feature_t, 6> made{};
    const char* tags[] = {"liga", "clig", "dlig", "hlig", "calt", "kern"};
    for (std::size_t i = 0; i < made.size(); ++i) {
      // A value of 0 turns the feature off, from the start of the buffer to its end.
      made[i] = {hb_tag_from_string(tags[i], -1), 0, HB_FEATURE_GLOBAL_START,
                 HB_FEATURE_GLOBAL_END};
    }
    return made;
  }();
  return features;
}

}  // namespace

struct TextShaper::Faces {
  // Keyed by the font file's bytes, which stay put while the font lives.
  std::unordered_map<const std::uint8_t*, HbFont> fonts;
  std::unique_ptr<hb_buffer_t, BufferDeleter> buffer{hb_buffer_create()};
};

TextShaper::TextShaper() : faces_(std::make_unique<Faces>()) {}
TextShaper::~TextShaper() = default;

std::vector<ShapedGlyph> TextShaper::shape(const EmbeddedFont& font, std::u32string_view line,
                                           std::size_t start, std::size_t end, bool right_to_left,
                                           ShapingStyle style) {
  std::vector<ShapedGlyph> glyphs;
  // An empty or out-of-range stretch gives no glyphs and makes no font.
  if (start >= end || end > line.size()) return glyphs;
  HbFont& made = faces_->fonts[font.file.data()];
  if (!made) made = make_font(font);
  hb_buffer_t* buffer = faces_->buffer.get();
  hb_buffer_reset(buffer);
  unsigned flags = HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES;
  // The flags mark a real start or end of the line, so a stretch from its middle is not shaped as
  // if the text began or stopped there.
  if (start == 0) flags |= HB_BUFFER_FLAG_BOT;
  if (end == line.size()) flags |= HB_BUFFER_FLAG_EOT;
  hb_buffer_set_flags(buffer, static_cast<hb_buffer_flags_t>(flags));
  // The whole line is passed with the stretch's offset and length. HarfBuzz sees the neighbouring
  // characters as context, and clusters count from the start of the line, not of the stretch.
  hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(line.data()),
                      static_cast<int>(line.size()), static_cast<unsigned>(start),
                      static_cast<int>(end - start));
  // Fills in script and language from the text. The direction is set afterwards, so the caller's
  // choice replaces the guessed one.
  hb_buffer_guess_segment_properties(buffer);
  hb_buffer_set_direction(buffer, right_to_left ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  if (style == ShapingStyle::cells) {
    hb_shape(made.get(), buffer, cell_features().data(),
             static_cast<unsigned>(cell_features().size()));
  } else {
    hb_shape(made.get(), buffer, nullptr, 0);
  }
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  glyphs.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    glyphs.push_back({infos[i].codepoint, infos[i].cluster, positions[i].x_advance,
                      positions[i].x_offset, positions[i].y_offset});
  }
  return glyphs;
}

}  // namespace brevane::pdf
