/*
 * Loads a font file into memory, opens one face of it with FreeType and copies out what a PDF
 * needs to embed it. The usual path is read_font_file, then parse_face over those bytes, then
 * embedded_font, which takes the bytes over. The parsed face points into the byte buffer
 * throughout, so the buffer may be moved between vectors but not copied and freed, resized or
 * changed while the face is in use. Failures come back as an empty optional rather than an
 * exception or a message.
 */
#include "font_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

namespace brevane::pdf {

// Opening with O_NONBLOCK keeps a FIFO at this path from blocking the call; the regular file test
// then rejects it. Once the file is open, every outcome runs down to the single close at the end,
// so failures set a flag instead of returning. An empty regular file gives an empty vector, not
// none.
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
      // A signal interrupted the read before any byte arrived, so the same range is asked for
      // again.
      if (n < 0 && errno == EINTR) continue;
      // Zero means the file became shorter after its size was taken; a partly filled buffer is not
      // returned.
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

std::optional<ParsedFace> parse_face(std::span<const std::uint8_t> bytes, std::uint32_t index) {
  FT_Library raw_library = nullptr;
  if (FT_Init_FreeType(&raw_library) != 0) return std::nullopt;
  // Ownership is taken at once so that the early returns below release the library.
  ParsedFace parsed{FreeTypeLibrary(raw_library), nullptr};
  FT_Face raw_face = nullptr;
  // FreeType reads the bits above the low 16 of a face index as a named instance of a variable
  // font, so larger values are refused here.
  if (index > 0xFFFF ||
      FT_New_Memory_Face(raw_library, bytes.data(), static_cast<FT_Long>(bytes.size()),
                         static_cast<FT_Long>(index), &raw_face) != 0) {
    return std::nullopt;
  }
  parsed.face.reset(raw_face);
  // Later width calculations divide by the units per em, so zero must not get through.
  if (!FT_IS_SCALABLE(raw_face) || raw_face->units_per_EM == 0) return std::nullopt;
  return parsed;
}

bool is_collection(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 4 && bytes[0] == 't' && bytes[1] == 't' && bytes[2] == 'c' &&
         bytes[3] == 'f';
}

namespace {

// Reads a big-endian number, so the bytes 00 00 01 00 give 256. The caller must have checked that
// four bytes exist from this position.
std::uint32_t read_u32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) << 24 |
         static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

// True when face `index` of the file has CFF outlines: its table directory
// starts with "OTTO" (in a collection, the directory the header's offset
// table names).
bool cff_outlines(std::span<const std::uint8_t> bytes, std::uint32_t index) {
  std::size_t at = 0;
  if (is_collection(bytes)) {
    // The offset table follows a 12-byte header with four bytes per face, so face 2 has its entry
    // at byte 20.
    const std::size_t entry = 12 + 4 * static_cast<std::size_t>(index);
    if (bytes.size() < 12 || index >= read_u32(bytes, 8) || bytes.size() < entry + 4) return false;
    at = read_u32(bytes, entry);
  }
  // The size is tested first because the subtraction would wrap around for fewer than four bytes.
  return bytes.size() >= 4 && at <= bytes.size() - 4 && bytes[at] == 'O' && bytes[at + 1] == 'T' &&
         bytes[at + 2] == 'T' && bytes[at + 3] == 'O';
}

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
  // "My Font (2)" becomes "MyFont2"; a null name, or one with no usable character, gets the fixed
  // name.
  return out.empty() ? std::string("EmbeddedFont") : out;
}

}  // namespace

EmbeddedFont embedded_font(const ParsedFace& parsed, std::vector<std::uint8_t> file,
                           std::uint32_t index) {
  FT_Face face = parsed.face.get();
  EmbeddedFont font;
  // Must run before the file is moved into the result, which would leave nothing here to inspect.
  font.cff = cff_outlines(file, index);
  font.face_index = index;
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
    // The capital height field exists from version 2 of the OS/2 table on; without a positive
    // value the ascent set above stands in.
    if (os2->version >= 2 && os2->sCapHeight > 0) font.cap_height = os2->sCapHeight;
  }
  if (const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(face, FT_SFNT_POST))) {
    // The angle is a 16.16 fixed-point number: -786432 / 65536 is -12 degrees.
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
    // FreeType reports the end of the character map by setting the glyph to 0.
    while (glyph != 0) {
      if (glyph <= UINT16_MAX)
        font.glyphs.emplace(static_cast<char32_t>(c), static_cast<std::uint16_t>(glyph));
      c = FT_Get_Next_Char(face, c, &glyph);
    }
  }
  const auto count = static_cast<FT_UInt>(std::min<FT_Long>(face->num_glyphs, 65536));
  std::vector<FT_Fixed> advances(count);
  // Unscaled loading gives advances in font units, matching units_per_em. If the call fails the
  // list stays empty, and readers must check a glyph id against its size.
  if (count > 0 && FT_Get_Advances(face, 0, count, FT_LOAD_NO_SCALE, advances.data()) == 0) {
    font.advances.reserve(count);
    for (FT_Fixed a : advances) {
      font.advances.push_back(static_cast<std::uint16_t>(std::clamp<FT_Fixed>(a, 0, UINT16_MAX)));
    }
  }
  return font;
}

}  // namespace brevane::pdf
