/*
 * Chooses the font files for a document and loads them into it. A FontSearch lists families in
 * order of preference, built for a Windows fonts folder or for fixed Linux paths depending on the
 * environment. load_font_set takes the first family whose regular face passes load_checked_font,
 * then fills in the other styles and the heading font. Styles that could not be loaded are settled
 * partly there, where italic falls back to regular, and partly in run_face, which handles missing
 * bold when a run is drawn.
 */
#include "brevane/pdf/fonts.hpp"

#include <cstdlib>

#include "font_file.hpp"

namespace brevane::pdf {

FontFamilyFiles font_family_files(std::string_view folder, std::string_view regular,
                                  std::optional<std::string_view> italic,
                                  std::optional<std::string_view> bold,
                                  std::optional<std::string_view> bold_italic) {
  // Adds a slash only where one is needed, so "/fonts" and "/fonts/" give the same path; an empty
  // folder leaves the bare name, relative to the working directory.
  const auto join = [&](std::string_view name) {
    std::string path(folder);
    if (!path.empty() && path.back() != '/') path.push_back('/');
    path.append(name);
    return path;
  };
  const auto join_optional = [&](std::optional<std::string_view> name) {
    return name ? std::optional<std::string>(join(*name)) : std::nullopt;
  };
  return {join(regular), join_optional(italic), join_optional(bold), join_optional(bold_italic)};
}

// None when WINDIR is unset, which is what sends the search to the Linux paths. A value of
// "/mnt/c/Windows" gives "/mnt/c/Windows/Fonts".
std::optional<std::string> fonts_folder() {
  const char* windir = std::getenv("WINDIR");
  if (!windir) return std::nullopt;
  std::string folder(windir);
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  return folder + "Fonts";
}

FontSearch windows_font_search(std::string_view folder) {
  FontSearch search;
  // The order is the preference, since loading stops at the first usable family. Omitted styles
  // stay none and are replaced when the set is loaded or a run is drawn.
  search.families = {
      font_family_files(folder, "cour.ttf", "couri.ttf", "courbd.ttf", "courbi.ttf"),
      font_family_files(folder, "CascadiaMono.ttf", "CascadiaMonoItalic.ttf"),
      font_family_files(folder, "consola.ttf", "consolai.ttf", "consolab.ttf", "consolaz.ttf"),
      font_family_files(folder, "lucon.ttf"),
  };
  // The family helper is used here just to join the folder and the name.
  for (std::string_view name : {"arialbd.ttf", "segoeuib.ttf"}) {
    search.heading_files.push_back(font_family_files(folder, name).regular);
  }
  return search;
}

FontSearch linux_font_search() {
  constexpr std::string_view prime = "/usr/share/fonts/opentype/courier-prime";
  constexpr std::string_view liberation = "/usr/share/fonts/truetype/liberation";
  constexpr std::string_view dejavu = "/usr/share/fonts/truetype/dejavu";
  FontSearch search;
  search.families = {
      font_family_files(prime, "Courier Prime.otf", "Courier Prime Italic.otf",
                        "Courier Prime Bold.otf", "Courier Prime Bold Italic.otf"),
      font_family_files(liberation, "LiberationMono-Regular.ttf", "LiberationMono-Italic.ttf",
                        "LiberationMono-Bold.ttf", "LiberationMono-BoldItalic.ttf"),
      font_family_files(dejavu, "DejaVuSansMono.ttf", "DejaVuSansMono-Oblique.ttf",
                        "DejaVuSansMono-Bold.ttf", "DejaVuSansMono-BoldOblique.ttf"),
  };
  search.heading_files = {font_family_files(liberation, "LiberationSans-Bold.ttf").regular,
                          font_family_files(dejavu, "DejaVuSans-Bold.ttf").regular};
  return search;
}

FontSearch font_search_from_environment() {
  if (auto folder = fonts_folder()) return windows_font_search(*folder);
  return linux_font_search();
}

// The font is added to the document as the last step, so a file that is refused leaves nothing
// behind in it.
std::optional<FontId> load_checked_font(PdfDocument& document, const std::string& path) {
  auto bytes = read_font_file(path);
  if (!bytes) return std::nullopt;
  auto parsed = parse_face(*bytes);
  if (!parsed) return std::nullopt;
  FT_Face face = parsed->face.get();
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) return std::nullopt;
  // One unmapped character of the probe refuses the whole face, which lets the caller move on to
  // another family or style.
  for (char32_t c : glyph_probe) {
    if (FT_Get_Char_Index(face, c) == 0) return std::nullopt;
  }
  // Moving the bytes keeps their buffer, so the parsed face stays valid.
  return add_font(document, embedded_font(*parsed, std::move(*bytes)));
}

// Returns the first file that can be read. The bytes are not parsed here, so a readable file that
// is not a font would still end the search.
std::optional<std::vector<std::uint8_t>> load_heading_font(const FontSearch& search) {
  for (const std::string& path : search.heading_files) {
    if (auto bytes = read_font_file(path)) return bytes;
  }
  return std::nullopt;
}

FontSet load_font_set(PdfDocument& document, const FontSearch& search) {
  for (const FontFamilyFiles& family : search.families) {
    const std::optional<FontId> regular = load_checked_font(document, family.regular);
    // The regular face decides: without it the family is skipped, even if its other styles would
    // load.
    if (!regular) continue;
    FontSet set;
    set.fallback = search.fallback;
    set.regular = *regular;
    set.bold.reset();
    set.bold_italic.reset();
    set.heading = load_heading_font(search);
    // The family's own bold, then its regular face, serve as the heading font when none of the
    // listed heading files can be read.
    if (!set.heading && family.bold) set.heading = read_font_file(*family.bold);
    if (!set.heading) set.heading = read_font_file(family.regular);
    set.italic = *regular;
    if (family.italic) {
      if (auto italic = load_checked_font(document, *family.italic)) set.italic = *italic;
    }
    if (family.bold) {
      if (auto bold = load_checked_font(document, *family.bold)) set.bold = *bold;
    }
    if (family.bold_italic) {
      if (auto bold_italic = load_checked_font(document, *family.bold_italic)) {
        set.bold_italic = *bold_italic;
      }
    }
    return set;
  }
  // No family was usable: the faces keep their default values, but the fallback lookup and a
  // heading font are still supplied.
  FontSet set;
  set.fallback = search.fallback;
  set.heading = load_heading_font(search);
  return set;
}

FontSet load_font_set(PdfDocument& document) {
  return load_font_set(document, font_search_from_environment());
}

// The flag in the result is true when bold was asked for but the returned face is not a bold one.
// Slant wins over weight: bold italic text in a family with bold but no bold italic gets the
// italic face and a true flag, not the upright bold.
RunFace run_face(const FontSet& fonts, bool bold, bool italic) {
  const FontFace start = italic ? fonts.italic : fonts.regular;
  if (!bold) return {start, false};
  const std::optional<FontFace>& heavy = italic ? fonts.bold_italic : fonts.bold;
  if (heavy) return {*heavy, false};
  return {start, true};
}

}  // namespace brevane::pdf
