#pragma once
// Reading assembled files back in tests: the file as text and its
// compressed streams inflated.

#include <gtest/gtest.h>
#include <zlib.h>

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

}  // namespace brevane::pdf::testing
