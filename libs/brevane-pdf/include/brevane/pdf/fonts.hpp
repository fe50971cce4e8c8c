#pragma once
/// The faces of one export: one monospaced family found among the system's
/// font files and embedded in the PDF, or the standard Courier faces when no
/// family qualifies; and the bytes of a bold sans-serif heading font whose
/// outlines draw the watermark (`text_outlines`).
///
/// Where fonts are looked for: when the environment variable `WINDIR` is
/// set, its "Fonts" folder with the file names of the Windows families;
/// otherwise the Linux families under /usr/share/fonts (Courier Prime,
/// Liberation Mono, DejaVu Sans Mono; heading Liberation Sans Bold, then
/// DejaVu Sans Bold). A family qualifies when its regular file parses and
/// maps every character of the glyph probe "AÅØÆïõâéà". The search runs
/// afresh for every export; nothing is cached.
///
/// A character the export's faces have no glyph for is drawn from a
/// fallback face: a `FallbackLookup`, made once per file, names the
/// installed font files that map it (fontconfig's choice by default,
/// `fontconfig_fallback`) and is asked once per character (see
/// `assemble_pdf`).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "brevane/pdf/pdf_document.hpp"

namespace brevane::pdf {

/// The characters every accepted regular, italic, bold or bold italic file
/// must map.
inline constexpr std::u32string_view glyph_probe = U"AÅØÆïõâéà";

/// The files of one monospaced family: regular always, the others optional.
struct FontFamilyFiles {
  std::string regular;
  std::optional<std::string> italic;
  std::optional<std::string> bold;
  std::optional<std::string> bold_italic;
};

/// Joins each given file name to `folder`; checks nothing on disk.
FontFamilyFiles font_family_files(std::string_view folder, std::string_view regular,
                                  std::optional<std::string_view> italic = std::nullopt,
                                  std::optional<std::string_view> bold = std::nullopt,
                                  std::optional<std::string_view> bold_italic = std::nullopt);

/// One face of an installed font file: `index` is non-zero only for a face
/// inside a collection (TTC/OTC).
struct FallbackFile {
  std::string path;
  std::uint32_t index = 0;
  // Implicit, so that a plain path names the file's first face.
  FallbackFile(std::string path_, std::uint32_t index_ = 0)
      : path(std::move(path_)), index(index_) {}
  FallbackFile(const char* path_) : path(path_) {}
  friend bool operator==(const FallbackFile&, const FallbackFile&) = default;
};

/// The font faces, best first, that map `c`: where a character the
/// export's faces lack is looked for.
using FallbackLookup = std::function<std::vector<FallbackFile>(char32_t c)>;

/// Makes the `FallbackLookup` of one file.
using FallbackSource = std::function<FallbackLookup()>;

/// Fontconfig's choice: the lookup gives, for a character, the first faces
/// of fontconfig's sorted match for a monospaced face that have it in
/// their character set, have outlines, are not colour faces, are not named
/// instances of a variable font and are TrueType or CFF (faces inside a
/// collection included). The sort is asked with the language of the
/// character's script (the punctuation Chinese, Japanese and Korean share
/// with Han's) and runs once per language, on the first call that needs
/// it, so each character costs a walk over its faces' character sets;
/// filtering the one sort by character keeps the order a sort asked with
/// that character would give. It gives nothing when fontconfig cannot be
/// set up.
FallbackLookup fontconfig_fallback();

/// Where one export looks for its fonts: the families in order of
/// preference, the heading font files in order, and the lookup of fallback
/// faces.
struct FontSearch {
  std::vector<FontFamilyFiles> families;
  std::vector<std::string> heading_files;
  FallbackSource fallback = fontconfig_fallback;
};

/// `WINDIR` + "/Fonts" when `WINDIR` is set, else none.
std::optional<std::string> fonts_folder();

/// The Windows families and heading files inside `folder`: cour, Cascadia
/// Mono, Consolas, Lucida Console; arialbd.ttf, then segoeuib.ttf.
FontSearch windows_font_search(std::string_view folder);

/// The Linux families and heading files under /usr/share/fonts.
FontSearch linux_font_search();

/// The search of `windows_font_search(fonts_folder())` when `WINDIR` is
/// set, else `linux_font_search()`.
FontSearch font_search_from_environment();

/// The faces handed to the page renderers; by default the standard Courier
/// faces without a heading font.
struct FontSet {
  FontFace regular = StandardFont::courier;
  /// The regular face again when the family has no usable italic file.
  FontFace italic = StandardFont::courier_oblique;
  /// The whole content of one font file, for `text_outlines` only.
  std::optional<std::vector<std::uint8_t>> heading;
  std::optional<FontFace> bold = StandardFont::courier_bold;
  std::optional<FontFace> bold_italic = StandardFont::courier_bold_oblique;
  /// Where the assembly finds faces for characters these faces lack.
  FallbackSource fallback = fontconfig_fallback;
};

/// Reads the font file at `path`, parses it, checks that it maps every
/// character of the glyph probe, and registers it with `document`. None,
/// registering nothing, when any step fails; a file that is not a regular
/// file or is over the size cap is refused unread.
std::optional<FontId> load_checked_font(PdfDocument& document, const std::string& path);

/// The content of the first readable file of `search.heading_files`, not
/// parsed or tested.
std::optional<std::vector<std::uint8_t>> load_heading_font(const FontSearch& search);

/// The faces of one export: the first family whose regular file is
/// accepted, with its italic, bold and bold italic files when they are
/// accepted; the standard Courier faces when no family qualifies. Faces are
/// registered in the order regular, italic, bold, bold italic.
FontSet load_font_set(PdfDocument& document, const FontSearch& search);

/// `load_font_set` with `font_search_from_environment()`.
FontSet load_font_set(PdfDocument& document);

/// The face of a run: `italic` or `regular`, then for a bold run `bold_italic`
/// or `bold` when present. `drawn_twice` tells that the run is bold but the
/// set has no bold face for it, so it is drawn twice, 0.35 pt apart.
struct RunFace {
  FontFace face;
  bool drawn_twice = false;
};
RunFace run_face(const FontSet& fonts, bool bold, bool italic);

}  // namespace brevane::pdf
