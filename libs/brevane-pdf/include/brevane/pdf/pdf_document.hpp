#pragma once
/// `PdfDocument`: the PDF being built by one export, holding what its pages
/// refer to: the document title, the embedded font faces and the pictures.
///
/// Renderers never see PDF objects: they refer to a face by `FontFace` and to
/// a picture by its resource id, and `assemble_pdf` turns the document and
/// the finished pages into the file. The script's faces are embedded whole,
/// so a registered face keeps the whole font file; a large fallback face or
/// one inside a collection is embedded as a subset of the glyphs drawn.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace brevane::pdf {

/// A TrueType or OpenType face registered with a `PdfDocument`: its index
/// in `PdfDocument::fonts`.
struct FontId {
  std::uint32_t index = 0;
  friend bool operator==(const FontId&, const FontId&) = default;
};

/// The four standard PDF Courier faces, drawn by every viewer without
/// embedding.
enum class StandardFont { courier, courier_oblique, courier_bold, courier_bold_oblique };

/// One face as renderers use it: an embedded font or a standard face.
using FontFace = std::variant<FontId, StandardFont>;

/// A parsed font file kept for embedding: the file itself and what the font
/// dictionaries need of it. Widths and the character map are in font units.
struct EmbeddedFont {
  std::vector<std::uint8_t> file;
  /// The face's index in `file`: non-zero only inside a collection.
  std::uint32_t face_index = 0;
  /// True when only the glyphs drawn are embedded (glyph ids kept), as a
  /// standalone font program made from the face; else `file` is embedded
  /// as it is.
  bool subset = false;
  /// True for OpenType with CFF outlines ("OTTO"), embedded as FontFile3;
  /// else TrueType outlines, embedded as FontFile2.
  bool cff = false;
  std::string postscript_name;
  std::uint16_t units_per_em = 1000;
  std::int16_t ascent = 0;
  std::int16_t descent = 0;
  std::int16_t cap_height = 0;
  std::int32_t bbox[4] = {0, 0, 0, 0};
  double italic_angle = 0;
  bool fixed_pitch = false;
  /// Unicode character → glyph index, for every character the font maps.
  std::unordered_map<char32_t, std::uint16_t> glyphs;
  /// Horizontal advance of every glyph, by glyph index.
  std::vector<std::uint16_t> advances;
};

/// How a picture's bytes are stored in the file.
enum class ImageEncoding {
  /// A JPEG file kept as it is (DCTDecode).
  jpeg,
  /// 8-bit samples compressed with zlib when written (FlateDecode).
  samples,
};

/// A registered picture.
struct PdfImage {
  std::string resource_id;
  ImageEncoding encoding = ImageEncoding::samples;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  /// 1 (grey), 3 (RGB) or 4 (CMYK, JPEG only).
  std::uint8_t components = 3;
  /// A CMYK JPEG written by tools that store it inverted (Adobe marker).
  bool inverted_cmyk = false;
  /// The JPEG file, or the samples row by row.
  std::vector<std::uint8_t> data;
  /// 8-bit opacity per pixel, or empty when the picture is opaque.
  std::vector<std::uint8_t> alpha;
};

/// The PDF under construction.
struct PdfDocument {
  std::string title;
  std::vector<EmbeddedFont> fonts;
  std::vector<PdfImage> images;
};

/// Adds `font` to the document and returns its id.
FontId add_font(PdfDocument& document, EmbeddedFont font);

/// Adds `image` under a new resource id ("Im1", "Im2", …) and returns that id.
std::string add_image(PdfDocument& document, PdfImage image);

/// The registered picture with `resource_id`, or null.
const PdfImage* find_image(const PdfDocument& document, std::string_view resource_id);

}  // namespace brevane::pdf
