#pragma once
// Reading font files and parsing them with FreeType, shared by the font
// search, the glyph outlines and nothing else: FreeType stays inside the
// library.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "brevane/pdf/pdf_document.hpp"

namespace brevane::pdf {

/// The largest font file read. Font files are user files: a larger one is
/// refused rather than read whole into memory.
inline constexpr std::uint64_t max_font_file_bytes = 64ull * 1024 * 1024;

/// The whole content of the regular file at `path`, or none when it is
/// missing, not a regular file, larger than `max_font_file_bytes` or
/// unreadable.
std::optional<std::vector<std::uint8_t>> read_font_file(const std::string& path);

struct FreeTypeLibraryDeleter {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FreeTypeFaceDeleter {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FreeTypeLibrary = std::unique_ptr<FT_LibraryRec_, FreeTypeLibraryDeleter>;
using FreeTypeFace = std::unique_ptr<FT_FaceRec_, FreeTypeFaceDeleter>;

/// A parsed face over bytes it does not own: `bytes` must outlive it. The
/// face is declared after the library so that it is released first.
struct ParsedFace {
  FreeTypeLibrary library;
  FreeTypeFace face;
};

/// Face `index` of the font in `bytes` (non-zero only in a collection), or
/// none when FreeType cannot parse it or it has no scalable outlines.
std::optional<ParsedFace> parse_face(std::span<const std::uint8_t> bytes, std::uint32_t index = 0);

/// True when `bytes` is a font collection (TTC/OTC).
bool is_collection(std::span<const std::uint8_t> bytes);

/// What embedding needs of a parsed face: names, metrics, the whole Unicode
/// character map and every glyph's advance. `file` becomes the embedded
/// font file and `index` is the face's index in it.
EmbeddedFont embedded_font(const ParsedFace& parsed, std::vector<std::uint8_t> file,
                           std::uint32_t index = 0);

}  // namespace brevane::pdf
