#pragma once
// A fresh folder per test, removed afterwards, and a small screenplay that
// passes validation: what the host's tests write and read.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "brevane/core/document.hpp"
#include "brevane/core/uuid.hpp"
#include "temporary_folder.hpp"

namespace brevane::host::testing {

using ScratchFolder = test_support::TemporaryFolder;

inline std::string read_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_text(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

inline core::Uuid test_uuid(std::uint8_t last) {
  core::Uuid id = core::parse_uuid("abcdef00-0000-4000-8000-000000000000").value();
  id.bytes[15] = last;
  return id;
}

// One action element; `id_byte` varies the screenplay's id.
inline core::BrevaneDocument sample_document(const std::string& title,
                                             std::uint8_t id_byte = 0x0a) {
  core::BrevaneDocument document;
  document.project.id = test_uuid(id_byte);
  document.project.metadata.title = title;
  core::ScreenplayElement element;
  element.id = test_uuid(0xe1);
  element.text = "Rain.";
  document.project.elements.push_back(element);
  return document;
}

}  // namespace brevane::host::testing
