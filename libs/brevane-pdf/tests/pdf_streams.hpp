#pragma once
// Reading assembled files back in tests: the file as text and its
// compressed streams inflated.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "brevane/pdf/pdf_assemble.hpp"

namespace brevane::pdf::testing {

inline std::string text_of(const PdfOutput& pdf) {
  return {pdf.bytes.begin(), pdf.bytes.end()};
}

/// Every compressed stream of the file, inflated, in file order.
inline std::vector<std::string> inflated_streams(const std::string& file) {
  std::vector<std::string> streams;
  std::size_t at = 0;
  while ((at = file.find("/Filter /FlateDecode >>\nstream\n", at)) != std::string::npos) {
    const std::size_t length_at = file.rfind("/Length ", at) + 8;
    const std::size_t length = std::stoul(file.substr(length_at));
    at += 31;
    std::string out(1 << 22, '\0');
    uLongf size = static_cast<uLongf>(out.size());
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                         reinterpret_cast<const Bytef*>(file.data() + at), length),
              Z_OK);
    out.resize(size);
    streams.push_back(out);
    at += length;
  }
  return streams;
}

/// One glyph a content stream shows, with the resource name of its font.
struct DrawnGlyph {
  std::string font;
  std::uint32_t glyph;
};

/// The glyphs of each text object of a content stream, in drawing order.
inline std::vector<std::vector<DrawnGlyph>> drawn_glyphs(const std::string& stream) {
  std::vector<std::vector<DrawnGlyph>> objects;
  std::istringstream lines(stream);
  std::string font;
  for (std::string line; std::getline(lines, line);) {
    if (line == "BT") objects.emplace_back();
    if (line.ends_with(" Tf")) font = line.substr(1, line.find(' ') - 1);
    if (!line.ends_with(" TJ") || objects.empty()) continue;
    // The replacement boxes' font has one-byte codes.
    const std::size_t digits = font.starts_with("R") ? 2 : 4;
    for (std::size_t at = line.find('<'); at != std::string::npos; at = line.find('<', at)) {
      const std::size_t end = line.find('>', at);
      for (std::size_t i = at + 1; i + digits <= end; i += digits) {
        objects.back().push_back(
            {font, static_cast<std::uint32_t>(std::stoul(line.substr(i, digits), nullptr, 16))});
      }
      at = end;
    }
  }
  return objects;
}

}  // namespace brevane::pdf::testing
