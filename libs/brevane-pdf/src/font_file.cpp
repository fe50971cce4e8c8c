#include "font_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

namespace brevane::pdf {

std::optional<std::vector<std::uint8_t>> read_font_file(const std::string& path) {
  // The checks run on the opened descriptor, so the file checked is the
  // file read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  std::optional<std::vector<std::uint8_t>> result;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= 0 &&
      static_cast<std::uint64_t>(info.st_size) <= max_font_file_bytes) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    bool failed = false;
    while (done < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        failed = true;
        break;
      }
      done += static_cast<std::size_t>(n);
    }
    if (!failed) result = std::move(bytes);
  }
  ::close(fd);
  return result;
}

std::optional<ParsedFace> parse_face(std::span<const std::uint8_t> bytes) {
  FT_Library raw_library = nullptr;
  if (FT_Init_FreeType(&raw_library) != 0) return std::nullopt;
  ParsedFace parsed{FreeTypeLibrary(raw_library), nullptr};
  FT_Face raw_face = nullptr;
  if (FT_New_Memory_Face(raw_library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0,
                         &raw_face) != 0) {
    return std::nullopt;
  }
  parsed.face.reset(raw_face);
  if (!FT_IS_SCALABLE(raw_face) || raw_face->units_per_EM == 0) return std::nullopt;
  return parsed;
}

namespace {

std::int16_t to_i16(long value) {
  return static_cast<std::int16_t>(std::clamp<long>(value, INT16_MIN, INT16_MAX));
}

// A PostScript name with only the characters a PDF name may carry bare.
std::string clean_name(const char* name) {
  std::string out;
  for (const char* p = name ? name : ""; *p; ++p) {
    const char c = *p;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '_' || c == '.' || c == '+') {
      out.push_back(c);
    }
  }
  return out.empty() ? std::string("EmbeddedFont") : out;
}

}  // namespace

EmbeddedFont embedded_font(const ParsedFace& parsed, std::vector<std::uint8_t> file) {
  FT_Face face = parsed.face.get();
  EmbeddedFont font;
  font.cff =
      file.size() >= 4 && file[0] == 'O' && file[1] == 'T' && file[2] == 'T' && file[3] == 'O';
  font.file = std::move(file);
  // Some fonts carry no PostScript name that FreeType finds; family and
  // style name it instead.
  if (const char* name = FT_Get_Postscript_Name(face)) {
    font.postscript_name = clean_name(name);
  } else {
    font.postscript_name = clean_name(face->family_name);
    if (face->style_name) font.postscript_name += "-" + clean_name(face->style_name);
  }
  font.units_per_em = face->units_per_EM;
  font.ascent = to_i16(face->ascender);
  font.descent = to_i16(face->descender);
  font.cap_height = font.ascent;
  if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
    if (os2->version >= 2 && os2->sCapHeight > 0) font.cap_height = os2->sCapHeight;
  }
  if (const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST))) {
    font.italic_angle = static_cast<double>(post->italicAngle) / 65536.0;
  }
  font.bbox[0] = static_cast<std::int32_t>(face->bbox.xMin);
  font.bbox[1] = static_cast<std::int32_t>(face->bbox.yMin);
  font.bbox[2] = static_cast<std::int32_t>(face->bbox.xMax);
  font.bbox[3] = static_cast<std::int32_t>(face->bbox.yMax);
  font.fixed_pitch = FT_IS_FIXED_WIDTH(face);

  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0) {
    FT_UInt glyph = 0;
    FT_ULong c = FT_Get_First_Char(face, &glyph);
    while (glyph != 0) {
      if (glyph <= UINT16_MAX)
        font.glyphs.emplace(static_cast<char32_t>(c), static_cast<std::uint16_t>(glyph));
      c = FT_Get_Next_Char(face, c, &glyph);
    }
  }
  const auto count = static_cast<FT_UInt>(std::min<FT_Long>(face->num_glyphs, 65536));
  std::vector<FT_Fixed> advances(count);
  if (count > 0 && FT_Get_Advances(face, 0, count, FT_LOAD_NO_SCALE, advances.data()) == 0) {
    font.advances.reserve(count);
    for (FT_Fixed a : advances) {
      font.advances.push_back(static_cast<std::uint16_t>(std::clamp<FT_Fixed>(a, 0, UINT16_MAX)));
    }
  }
  return font;
}

}  // namespace brevane::pdf
