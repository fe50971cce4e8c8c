/*
 * Builds a PDF as one growing byte string plus a table of object offsets, and formats the small
 * values that go into it. reserve_object hands out a number, begin_object records where that
 * object starts, and finish_pdf turns the recorded offsets into the cross-reference table and
 * trailer. As a number exists before its object is written, objects can refer to one another in
 * any order. The append functions write to a plain string, so they serve object bodies and content
 * streams alike.
 */
#include "brevane/pdf/pdf_objects.hpp"

#include <zlib.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "brevane/core/unicode_text.hpp"

namespace brevane::pdf {

PdfWriter start_pdf() {
  PdfWriter writer;
  // The second line is a PDF comment of four bytes above 127, which tells tools that look at the
  // start of a file to treat it as binary.
  writer.out = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
  return writer;
}

// The new size is the number, so numbering starts at 1 and object n has its offset at index n - 1.
// The offset stays 0 until begin_object fills it in.
std::uint32_t reserve_object(PdfWriter& writer) {
  writer.offsets.push_back(0);
  return static_cast<std::uint32_t>(writer.offsets.size());
}

void begin_object(PdfWriter& writer, std::uint32_t number) {
  // Must come before the object's bytes are appended, since the table has to point at the first
  // digit of its number. The number must come from reserve_object on this same writer, or the
  // index falls outside offsets.
  writer.offsets[number - 1] = writer.out.size();
  writer.out += std::to_string(number);
  writer.out += " 0 obj\n";
}

void end_object(PdfWriter& writer) {
  writer.out += "\nendobj\n";
}

void write_stream(PdfWriter& writer, std::uint32_t number, std::string_view dictionary,
                  std::span<const std::uint8_t> data, bool compress) {
  std::vector<std::uint8_t> packed;
  if (compress) {
    packed = deflate_bytes(data);
    // From here data views packed, which is declared outside the block so that it lives until the
    // append below; /Length then counts the compressed bytes.
    data = packed;
  }
  begin_object(writer, number);
  writer.out += "<<";
  writer.out += dictionary;
  writer.out += " /Length ";
  writer.out += std::to_string(data.size());
  if (compress) writer.out += " /Filter /FlateDecode";
  writer.out += " >>\nstream\n";
  writer.out.append(reinterpret_cast<const char*>(data.data()), data.size());
  writer.out += "\nendstream";
  end_object(writer);
}

std::vector<std::uint8_t> finish_pdf(PdfWriter&& writer, std::uint32_t catalog,
                                     std::uint32_t info) {
  // Taken before the table is appended, because startxref has to give the position of the word
  // xref itself.
  const std::size_t xref = writer.out.size();
  // One more than the reserved objects, for entry 0, the head of the free list: three objects give
  // /Size 4.
  const std::size_t count = writer.offsets.size() + 1;
  writer.out += "xref\n0 " + std::to_string(count) + "\n0000000000 65535 f \n";
  char entry[21];
  for (std::size_t offset : writer.offsets) {
    // Every entry is exactly 20 bytes: ten digits, generation, "n", and a
    // two-character end of line.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    writer.out.append(entry, 20);
  }
  writer.out += "trailer\n<< /Size " + std::to_string(count) + " /Root ";
  append_reference(writer.out, catalog);
  writer.out += " /Info ";
  append_reference(writer.out, info);
  writer.out += " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  return {writer.out.begin(), writer.out.end()};
}

std::vector<std::uint8_t> deflate_bytes(std::span<const std::uint8_t> data) {
  // The fastest level: content streams are mostly glyph numbers in hex,
  // where the default level takes about twice as long for a file some 15 %
  // smaller, and exports run while the writer waits.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::vector<std::uint8_t> out(size);
  if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_BEST_SPEED) !=
      Z_OK) {
    // Only a lack of memory fails here: compressBound is always enough.
    std::abort();
  }
  // compress2 has replaced the bound in size with the real length, so the unused tail is cut off.
  out.resize(size);
  return out;
}

// Writes up to four decimals without trailing zeros, a negative zero or an exponent, which PDF
// numbers do not allow: 12.50 gives 12.5 and -0.00004 gives 0.
void append_number(std::string& out, double value) {
  if (!std::isfinite(value)) value = 0;
  // Content streams hold tens of thousands of coordinates: numbers of page
  // size are written from their whole count of ten-thousandths, with the
  // same digits the general path below gives.
  const double scaled = std::round(value * 10000);
  // Below this limit a double holds whole numbers exactly and the cast to 64 bits cannot overflow.
  if (std::fabs(scaled) < 1e15) {
    const auto units = static_cast<std::int64_t>(scaled);
    if (units == 0) {
      out.push_back('0');
      return;
    }
    std::uint64_t magnitude = units < 0 ? static_cast<std::uint64_t>(-units) : units;
    char buffer[24];
    char* end = buffer + sizeof buffer;
    // Digits go in from the end backwards, as division yields the lowest first. For -3.05 units is
    // -30500: the fraction 500 is cut to 5 with two digits left, so 5, 0, the point, 3 and the
    // sign are written in that order.
    char* at = end;
    std::uint64_t fraction = magnitude % 10000;
    magnitude /= 10000;
    // A fraction of 0 must not enter this block: the loop that strips zeros would never end.
    if (fraction != 0) {
      int digits = 4;
      while (fraction % 10 == 0) {
        fraction /= 10;
        --digits;
      }
      for (; digits > 0; --digits) {
        *--at = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
      }
      *--at = '.';
    }
    do {
      *--at = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (units < 0) *--at = '-';
    out.append(at, end);
    return;
  }
  const double rounded = scaled / 10000;
  if (rounded == 0) {
    out.push_back('0');
    return;
  }
  char buffer[64];
  auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 4);
  if (error != std::errc()) {
    out.push_back('0');
    return;
  }
  while (end[-1] == '0') --end;
  if (end[-1] == '.') --end;
  out.append(buffer, end);
}

void append_reference(std::string& out, std::uint32_t number) {
  out += std::to_string(number);
  out += " 0 R";
}

void append_literal_string(std::string& out, std::string_view bytes) {
  out.push_back('(');
  for (char c : bytes) {
    // Unescaped, these would end the string early or swallow the next character; a raw carriage
    // return would be read back as a line feed.
    if (c == '(' || c == ')' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      out.push_back(c);
    }
  }
  out.push_back(')');
}

void append_hex16(std::string& out, std::uint16_t value) {
  static constexpr char digits[] = "0123456789ABCDEF";
  out.push_back(digits[(value >> 12) & 15]);
  out.push_back(digits[(value >> 8) & 15]);
  out.push_back(digits[(value >> 4) & 15]);
  out.push_back(digits[value & 15]);
}

void append_text_string(std::string& out, std::string_view utf8) {
  bool ascii = true;
  // Bytes of multi-byte characters fail this test whether char is signed (below 0x20) or unsigned
  // (above 0x7E).
  for (char c : utf8) ascii = ascii && c >= 0x20 && c < 0x7F;
  if (ascii) {
    append_literal_string(out, utf8);
    return;
  }
  // FEFF is the byte order mark by which a reader recognises the string as big-endian UTF-16.
  out += "<FEFF";
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t c = core::next_code_point(utf8, pos);
    if (c >= 0x10000) {
      // Beyond 16 bits a surrogate pair is needed: U+1F600 leaves 0xF600, which gives D83D and
      // DE00.
      const char32_t v = c - 0x10000;
      append_hex16(out, static_cast<std::uint16_t>(0xD800 + (v >> 10)));
      append_hex16(out, static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      append_hex16(out, static_cast<std::uint16_t>(c));
    }
  }
  out.push_back('>');
}

}  // namespace brevane::pdf
