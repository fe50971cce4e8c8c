/*
 * Writes the font objects for embedded faces, for replacement boxes and for the standard Courier
 * faces. The caller reserves the number of the font object itself, and the functions reserve
 * numbers for whatever it refers to before writing it, since those references point forward. For
 * an embedded face one glyph map drives the name, the widths, the subset and the ToUnicode map,
 * which keeps them in step. Every object is ended before the next is begun.
 */
#include "pdf_font_objects.hpp"

#include <algorithm>
#include <cmath>

#include "fallback_faces.hpp"
#include "font_subset.hpp"

namespace brevane::pdf {

namespace {

// Converts font units to thousandths of an em, rounded to a whole number: 1229 units in a
// 2048-unit em give 600. The font's units_per_em must not be zero.
double per_thousand(const EmbeddedFont& font, double units) {
  return std::round(units * 1000.0 / font.units_per_em);
}

void append_per_thousand(std::string& out, const EmbeddedFont& font, double units) {
  append_number(out, per_thousand(font, units));
}

// The glyph widths the pages use, in runs of consecutive glyphs:
// "first [w w …]".
std::string widths(const EmbeddedFont& font, const std::map<std::uint16_t, char32_t>& glyphs) {
  std::string out = "[";
  // Starting at -1 would make glyph 0 look like the continuation of a run, and its opening bracket
  // would be missing.
  int previous = -2;
  for (const auto& [glyph, c] : glyphs) {
    // Glyphs 3, 4 and 7, each 600 wide, give "[ 3 [600 600] 7 [600] ]". The map is sorted by
    // glyph, which is what lets runs be found in one pass.
    if (glyph != previous + 1) {
      if (previous >= 0) out += "]";
      out += " " + std::to_string(glyph) + " [";
    } else {
      out.push_back(' ');
    }
    // A glyph beyond the advance table gets a width of 0 instead of reading past its end.
    const double advance = glyph < font.advances.size() ? font.advances[glyph] : 0;
    append_per_thousand(out, font, advance);
    previous = glyph;
  }
  // With no glyphs no run was opened, so the result is just "[ ]".
  if (previous >= 0) out += "]";
  out += " ]";
  return out;
}

void append_utf16_hex(std::string& out, char32_t c) {
  // Characters above U+FFFF need a surrogate pair: U+1F600 leaves 0xF600, which splits into D83D
  // and DE00.
  if (c >= 0x10000) {
    const char32_t v = c - 0x10000;
    append_hex16(out, static_cast<std::uint16_t>(0xD800 + (v >> 10)));
    append_hex16(out, static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF)));
  } else {
    append_hex16(out, static_cast<std::uint16_t>(c));
  }
}

std::string to_unicode_cmap(const std::map<std::uint16_t, char32_t>& glyphs) {
  std::string out =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  // A bfchar block holds at most 100 entries.
  auto it = glyphs.begin();
  while (it != glyphs.end()) {
    // The count stands in front of its entries in the output, so each block is built separately
    // first. 250 glyphs give blocks of 100, 100 and 50.
    std::size_t count = 0;
    std::string block;
    for (; it != glyphs.end() && count < 100; ++it, ++count) {
      block += "<";
      append_hex16(block, it->first);
      block += "> <";
      append_utf16_hex(block, it->second);
      block += ">\n";
    }
    out += std::to_string(count) + " beginbfchar\n" + block + "endbfchar\n";
  }
  out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return out;
}

std::span<const std::uint8_t> bytes_of(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

void write_embedded_font(PdfWriter& writer, std::uint32_t number, const EmbeddedFont& font,
                         const std::map<std::uint16_t, char32_t>& glyphs) {
  const std::uint32_t cid_font = reserve_object(writer);
  const std::uint32_t descriptor = reserve_object(writer);
  const std::uint32_t file = reserve_object(writer);
  const std::uint32_t to_unicode = reserve_object(writer);
  const std::string name = "/" + embedded_font_name(font, glyphs);

  begin_object(writer, number);
  writer.out += "<< /Type /Font /Subtype /Type0 /BaseFont " + name +
                " /Encoding /Identity-H /DescendantFonts [";
  append_reference(writer.out, cid_font);
  writer.out += "] /ToUnicode ";
  append_reference(writer.out, to_unicode);
  writer.out += " >>";
  end_object(writer);

  begin_object(writer, cid_font);
  // With a CFF font program that is not CID-keyed the CIDs are glyph
  // indices, as Identity-H with CIDToGIDMap /Identity makes them for
  // TrueType outlines.
  writer.out += std::string("<< /Type /Font /Subtype ") +
                (font.cff ? "/CIDFontType0" : "/CIDFontType2") + " /BaseFont " + name +
                " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"
                " /FontDescriptor ";
  append_reference(writer.out, descriptor);
  writer.out += " /W " + widths(font, glyphs);
  // The key belongs to TrueType-based CID fonts only, so it is left out for CFF.
  if (!font.cff) writer.out += " /CIDToGIDMap /Identity";
  writer.out += " >>";
  end_object(writer);

  // The flags add up as bit values: 1 is fixed pitch and 64 is italic, so a fixed-pitch italic
  // face ends up with 97.
  int flags = 32;  // non-symbolic
  if (font.fixed_pitch) flags |= 1;
  if (font.italic_angle != 0) flags |= 64;
  begin_object(writer, descriptor);
  writer.out += "<< /Type /FontDescriptor /FontName " + name + " /Flags " + std::to_string(flags) +
                " /FontBBox [";
  for (int i = 0; i < 4; ++i) {
    append_per_thousand(writer.out, font, font.bbox[i]);
    writer.out += i < 3 ? " " : "]";
  }
  writer.out += " /ItalicAngle ";
  append_number(writer.out, font.italic_angle);
  writer.out += " /Ascent ";
  append_per_thousand(writer.out, font, font.ascent);
  writer.out += " /Descent ";
  append_per_thousand(writer.out, font, font.descent);
  writer.out += " /CapHeight ";
  append_per_thousand(writer.out, font, font.cap_height);
  writer.out += " /StemV 80 ";
  // This key has to agree with the stream dictionary built below: FontFile3 goes with the OpenType
  // subtype, FontFile2 with /Length1.
  writer.out += font.cff ? "/FontFile3 " : "/FontFile2 ";
  append_reference(writer.out, file);
  writer.out += " >>";
  end_object(writer);

  // The program span may point into this vector, so it must stay alive until the font file stream
  // is written.
  const std::vector<std::uint8_t> subset =
      font.subset ? subset_font_program(font, glyphs) : std::vector<std::uint8_t>{};
  const std::span<const std::uint8_t> program = font.subset ? subset : font.file;
  const std::string file_dictionary =
      font.cff ? std::string(" /Subtype /OpenType") : " /Length1 " + std::to_string(program.size());
  write_stream(writer, file, file_dictionary, program, true);
  write_stream(writer, to_unicode, "", bytes_of(to_unicode_cmap(glyphs)), true);
}

// The glyph is a 480 by 840 rectangle with a 360 by 720 one inside it. The even-odd fill leaves
// out the inner one, so a border 60 units thick remains.
void write_box_font(PdfWriter& writer, std::uint32_t number, const std::u32string& replaced) {
  const std::uint32_t procedure = reserve_object(writer);
  const std::uint32_t to_unicode = reserve_object(writer);
  // At least one code is written even when nothing was replaced, and that code then maps to
  // U+FFFD. The upper limit keeps codes within the range set aside for boxes.
  const std::size_t codes = std::clamp<std::size_t>(replaced.size(), 1, max_box_codes);

  begin_object(writer, number);
  writer.out +=
      "<< /Type /Font /Subtype /Type3 /FontBBox [60 -120 540 720]"
      " /FontMatrix [0.001 0 0 0.001 0 0] /CharProcs << /box ";
  append_reference(writer.out, procedure);
  // Numbering starts at 1, and every code names the same /box procedure. The codes differ only in
  // their ToUnicode entries.
  writer.out += " >> /Encoding << /Type /Encoding /Differences [1";
  std::string widths;
  for (std::size_t code = 1; code <= codes; ++code) {
    writer.out += " /box";
    widths += " 600";
  }
  writer.out += "] >> /FirstChar 1 /LastChar " + std::to_string(codes) + " /Widths [" + widths +
                " ] /Resources << >> /ToUnicode ";
  append_reference(writer.out, to_unicode);
  writer.out += " >>";
  end_object(writer);

  // A ring drawn in the text's fill colour (d1: the glyph sets no colour
  // of its own).
  write_stream(writer, procedure, "",
               bytes_of("600 0 60 -120 540 720 d1\n60 -120 480 840 re 120 -60 360 720 re f*\n"),
               true);

  std::string cmap =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n";
  static constexpr char digits[] = "0123456789ABCDEF";
  for (std::size_t first = 0; first < codes; first += 100) {
    const std::size_t last = std::min(codes, first + 100);
    cmap += std::to_string(last - first) + " beginbfchar\n";
    for (std::size_t i = first; i < last; ++i) {
      const std::size_t code = i + 1;
      // The last code is shared by every character after the ones before it.
      const bool shared = code == max_box_codes && replaced.size() > max_box_codes;
      // A shared code cannot give back several different characters, so it maps to U+FFFD. If the
      // characters exactly fill the codes, the last one keeps its own mapping.
      const char32_t c = i < replaced.size() && !shared ? replaced[i] : U'\uFFFD';
      cmap += "<";
      // Two hex digits per code: 27 becomes "1B". This works only while codes fit in one byte.
      cmap.push_back(digits[code >> 4]);
      cmap.push_back(digits[code & 15]);
      cmap += "> <";
      append_utf16_hex(cmap, c);
      cmap += ">\n";
    }
    cmap += "endbfchar\n";
  }
  cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  write_stream(writer, to_unicode, "", bytes_of(cmap), true);
}

void write_standard_font(PdfWriter& writer, std::uint32_t number, StandardFont face) {
  // The order must match the StandardFont values, which index this table. These are built-in PDF
  // fonts, so no font file or widths are written.
  static constexpr const char* names[] = {"Courier", "Courier-Oblique", "Courier-Bold",
                                          "Courier-BoldOblique"};
  begin_object(writer, number);
  writer.out += "<< /Type /Font /Subtype /Type1 /BaseFont /";
  writer.out += names[static_cast<int>(face)];
  writer.out += " /Encoding /WinAnsiEncoding >>";
  end_object(writer);
}

}  // namespace brevane::pdf
