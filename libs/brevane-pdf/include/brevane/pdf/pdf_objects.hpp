#pragma once
/// The PDF object writer: numbered indirect objects, streams compressed with
/// zlib, names, numbers and text strings, and the cross-reference table and
/// trailer that close the file. It knows nothing of pages or fonts; the
/// assembly decides which objects exist.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brevane::pdf {

/// A file being written: its bytes so far and the offset of each object.
struct PdfWriter {
  std::string out;
  /// Byte offset of object n at index n − 1; 0 while not yet written.
  std::vector<std::size_t> offsets;
};

/// Starts a file with the header of PDF 1.7 and a binary comment line.
PdfWriter start_pdf();

/// A new object number, written later with `begin_object`.
std::uint32_t reserve_object(PdfWriter& writer);

/// "n 0 obj" for a reserved number; the caller writes the value.
void begin_object(PdfWriter& writer, std::uint32_t number);

/// "endobj".
void end_object(PdfWriter& writer);

/// Writes object `number` as a stream: `dictionary` holds the entries
/// besides /Length and /Filter (without the angle brackets). With
/// `compress` the data is deflated and /Filter /FlateDecode added.
void write_stream(PdfWriter& writer, std::uint32_t number, std::string_view dictionary,
                  std::span<const std::uint8_t> data, bool compress);

/// The cross-reference table and trailer; gives the finished file.
std::vector<std::uint8_t> finish_pdf(PdfWriter&& writer, std::uint32_t catalog, std::uint32_t info);

/// zlib's deflate of `data`.
std::vector<std::uint8_t> deflate_bytes(std::span<const std::uint8_t> data);

/// Appends a number with at most four decimals and no trailing zeros.
void append_number(std::string& out, double value);

/// Appends "n 0 R".
void append_reference(std::string& out, std::uint32_t number);

/// Appends a text string: a literal string when `text` is printable ASCII,
/// else UTF-16BE with a byte-order mark, in hexadecimal.
void append_text_string(std::string& out, std::string_view utf8);

/// Appends a literal string of raw bytes, escaping what must be escaped.
void append_literal_string(std::string& out, std::string_view bytes);

/// Appends four hexadecimal digits.
void append_hex16(std::string& out, std::uint16_t value);

}  // namespace brevane::pdf
