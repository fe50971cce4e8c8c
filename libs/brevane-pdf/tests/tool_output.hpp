#pragma once
// Running the command-line tools the tests compare with (hb-shape,
// pdftotext from scripts/bootstrap) and reading what they print.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "brevane/pdf/pdf_assemble.hpp"

namespace brevane::pdf::testing {

/// What `command` prints on its standard output.
inline std::string run(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

/// `text` as one shell word.
inline std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

inline bool have(const char* tool) {
  return run(std::string("command -v ") + tool + " >/dev/null 2>&1 && echo yes") == "yes\n";
}

/// The text pdftotext extracts from `pdf`, in UTF-8.
inline std::string pdf_text(const PdfOutput& pdf) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("brevane-text-" + std::to_string(::getpid()));
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(pdf.bytes.data()),
             static_cast<std::streamsize>(pdf.bytes.size()));
  std::string text = run("pdftotext -enc UTF-8 " + path.string() + " -");
  std::filesystem::remove(path);
  return text;
}

}  // namespace brevane::pdf::testing
