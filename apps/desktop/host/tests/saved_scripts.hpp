#pragma once
// The setup the document, library and recovery tests share: the names they
// use unqualified, and screenplay files and project folders written as the
// program saves them into a test's scratch folder.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "brevane/format/document_json.hpp"
#include "brevane/format/project_manifest.hpp"
#include "scratch_folder.hpp"

namespace brevane::host {

namespace testing {

/// `sample_document(title, id_byte)` saved at `path`; returns `path`.
inline std::filesystem::path write_saved_script(const std::filesystem::path& path,
                                                const std::string& title = "S",
                                                std::uint8_t id_byte = 0x0a) {
  write_text(path, format::save_document_json(sample_document(title, id_byte)).value());
  return path;
}

/// A project folder at `folder` whose manifest carries `title` and an id
/// ending in `id_byte`; returns `folder`. A failed write fails the test.
inline std::filesystem::path write_project_folder(const std::filesystem::path& folder,
                                                  const std::string& title, std::uint8_t id_byte) {
  format::ProjectManifest manifest;
  manifest.id = test_uuid(id_byte);
  manifest.title = title;
  EXPECT_TRUE(format::write_project_manifest(folder, manifest).ok());
  return folder;
}

}  // namespace testing

namespace fs = std::filesystem;
using testing::read_text;
using testing::sample_document;
using testing::write_text;

}  // namespace brevane::host
