/*
 * Builds the standalone font program and the font name for a face and the glyphs drawn from it.
 * subset_font_program wraps the font's bytes for HarfBuzz, tries subset_of, and turns to tables_of
 * when that gives nothing. Both helpers signal failure with an empty vector, and the HarfBuzz
 * objects are released by their owning pointers. embedded_font_name depends on the same glyph map,
 * so both functions should be given the same one for a font.
 */
#include "font_subset.hpp"

#include <hb-subset.h>
#include <hb.h>

#include <memory>
#include <vector>

namespace brevane::pdf {

namespace {

struct BlobDeleter {
  void operator()(hb_blob_t* blob) const { hb_blob_destroy(blob); }
};
struct FaceDeleter {
  void operator()(hb_face_t* face) const { hb_face_destroy(face); }
};
struct InputDeleter {
  void operator()(hb_subset_input_t* input) const { hb_subset_input_destroy(input); }
};
using HbBlob = std::unique_ptr<hb_blob_t, BlobDeleter>;
using HbFace = std::unique_ptr<hb_face_t, FaceDeleter>;

// Copies the data out, because the blob's memory goes away when its owner releases it.
std::vector<std::uint8_t> bytes_of(hb_blob_t* blob) {
  unsigned length = 0;
  const char* data = hb_blob_get_data(blob, &length);
  if (!data || length == 0) return {};
  return {reinterpret_cast<const std::uint8_t*>(data),
          reinterpret_cast<const std::uint8_t*>(data) + length};
}

// Tables a PDF viewer never reads: shaping was done when the pages were
// written, and text runs horizontally.
constexpr hb_tag_t dropped_tables[] = {
    HB_TAG('G', 'S', 'U', 'B'), HB_TAG('G', 'P', 'O', 'S'), HB_TAG('G', 'D', 'E', 'F'),
    HB_TAG('B', 'A', 'S', 'E'), HB_TAG('J', 'S', 'T', 'F'), HB_TAG('v', 'h', 'e', 'a'),
    HB_TAG('v', 'm', 't', 'x'), HB_TAG('V', 'O', 'R', 'G'), HB_TAG('D', 'S', 'I', 'G')};

std::vector<std::uint8_t> subset_of(hb_face_t* face,
                                    const std::map<std::uint16_t, char32_t>& glyphs) {
  const std::unique_ptr<hb_subset_input_t, InputDeleter> input(hb_subset_input_create_or_fail());
  if (!input) return {};
  hb_set_t* kept = hb_subset_input_glyph_set(input.get());
  hb_set_t* characters = hb_subset_input_unicode_set(input.get());
  // Glyph 0 is the missing-glyph shape that a font is expected to have, whether or not a page drew
  // it.
  hb_set_add(kept, 0);
  for (const auto& [glyph, c] : glyphs) {
    hb_set_add(kept, glyph);
    // Asking for the characters as well keeps their entries in the subset's character map.
    hb_set_add(characters, c);
  }
  hb_set_t* drop = hb_subset_input_set(input.get(), HB_SUBSET_SETS_DROP_TABLE_TAG);
  for (const hb_tag_t tag : dropped_tables) hb_set_add(drop, tag);
  // Without this flag the kept glyphs would be renumbered: ids 40 and 900 would become 1 and 2,
  // while the pages still refer to 40 and 900.
  hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_RETAIN_GIDS);
  const HbFace made(hb_subset_or_fail(face, input.get()));
  if (!made) return {};
  const HbBlob blob(hb_face_reference_blob(made.get()));
  return bytes_of(blob.get());
}

// The face's tables as a font of its own, every glyph kept.
std::vector<std::uint8_t> tables_of(hb_face_t* face) {
  const HbFace builder(hb_face_builder_create());
  // With no output array this call just returns the number of tables, which sizes the list for the
  // second call.
  const unsigned total = hb_face_get_table_tags(face, 0, nullptr, nullptr);
  std::vector<hb_tag_t> tags(total);
  // Goes in as the room in the list and comes back as the number of tags written.
  unsigned count = total;
  hb_face_get_table_tags(face, 0, &count, tags.data());
  for (unsigned i = 0; i < count; ++i) {
    const HbBlob table(hb_face_reference_table(face, tags[i]));
    hb_face_builder_add_table(builder.get(), tags[i], table.get());
  }
  const HbBlob blob(hb_face_reference_blob(builder.get()));
  return bytes_of(blob.get());
}

}  // namespace

std::vector<std::uint8_t> subset_font_program(const EmbeddedFont& font,
                                              const std::map<std::uint16_t, char32_t>& glyphs) {
  // The blob refers to the font's bytes without copying them, so the font must stay unchanged
  // until the blob and face are released at the end of this function.
  const HbBlob blob(hb_blob_create(reinterpret_cast<const char*>(font.file.data()),
                                   static_cast<unsigned>(font.file.size()), HB_MEMORY_MODE_READONLY,
                                   nullptr, nullptr));
  const HbFace face(hb_face_create(blob.get(), font.face_index));
  std::vector<std::uint8_t> program = subset_of(face.get(), glyphs);
  if (program.empty()) program = tables_of(face.get());
  return program;
}

std::string embedded_font_name(const EmbeddedFont& font,
                               const std::map<std::uint16_t, char32_t>& glyphs) {
  if (!font.subset) return font.postscript_name;
  // FNV-1a over the glyph ids, spelled in base 26.
  std::uint64_t hash = 14695981039346656037ull;
  // The map is walked in ascending glyph order, so the order in which pages drew the glyphs does
  // not change the tag.
  for (const auto& [glyph, c] : glyphs) {
    hash = (hash ^ glyph) * 1099511628211ull;
  }
  std::string tag(6, 'A');
  // The lowest digit comes first: a hash of 27 would give B, then B, then four times A.
  for (char& letter : tag) {
    letter = static_cast<char>('A' + hash % 26);
    hash /= 26;
  }
  return tag + "+" + font.postscript_name;
}

}  // namespace brevane::pdf
