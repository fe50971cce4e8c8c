/*
 * Builds the answer for a quick export from a screenplay name and an extension. The extension is
 * judged before anything touches the disk; then the folder is looked up and created, and the
 * wished path and the free one are made from the same stem. A separate step turns the result into
 * JSON.
 */
#include "library/export_target.hpp"

#include <sys/stat.h>

#include "brevane/format/file_names.hpp"
#include "brevane/format/utf8.hpp"
#include "brevane/json/json_write.hpp"
#include "library/library_file.hpp"

namespace brevane::host {
namespace {

namespace fs = std::filesystem;

// Plain comparisons keep the answer independent of the locale; bytes of multi-byte UTF-8
// characters fail all three ranges.
bool is_ascii_alphanumeric(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

bool is_export_extension(std::string_view extension) {
  // The loop below would accept an empty extension, giving a name that ends in a dot. Separators
  // and dots fail in the loop, so the extension cannot change the folder.
  if (extension.empty()) return false;
  for (char c : extension) {
    if (!is_ascii_alphanumeric(c)) return false;
  }
  return true;
}

core::Result<ExportTarget> choose_export_target(const StorageRoots& roots, std::string_view name,
                                                std::string_view extension) {
  if (!is_export_extension(extension)) return core::fail(std::string("invalid export file type"));
  const Library library = read_library(roots.app_data_dir);
  const fs::path folder = storage_folders(roots.documents_dir, library.storage).exports_dir;
  if (auto made = create_storage_folder(folder, storage_kind_word(StorageKind::exports)); !made)
    return core::fail(std::move(made).error());

  std::string stem = format::sanitize_file_name(name);
  if (stem.empty()) stem = untitled_stem;
  ExportTarget target;
  target.path = folder / (stem + "." + std::string(extension));
  struct ::stat status {};
  target.exists = ::stat(target.path.c_str(), &status) == 0;
  target.alternative = format::unique_file_path(folder, stem, extension);
  return target;
}

core::Result<std::string> export_target_to_json(const ExportTarget& target) {
  // Linux paths may hold any bytes but NUL and JSON text may not, so both paths are checked before
  // writing starts.
  if (!format::validate_utf8(target.path.native()) ||
      !format::validate_utf8(target.alternative.native()))
    return core::fail(std::string(invalid_path_message));
  json::JsonWriter writer;
  writer.begin_object();
  writer.key("path");
  writer.string(target.path.native());
  writer.key("exists");
  writer.boolean(target.exists);
  writer.key("alternative");
  writer.string(target.alternative.native());
  writer.end_object();
  return std::move(writer).finish();
}

}  // namespace brevane::host
