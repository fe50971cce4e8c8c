#pragma once
/// Where a quick export goes: the exports folder in effect, a file name made
/// from the screenplay's name, whether something is there already and the
/// first free name beside it. Nothing is reserved: the answer is a
/// suggestion, and the writer of the export never replaces a file it was
/// not told to.

#include <filesystem>
#include <string>
#include <string_view>

#include "brevane/core/result.hpp"
#include "library/storage_folders.hpp"

namespace brevane::host {

/// The reply of export_target.
struct ExportTarget {
  /// The exports folder joined with "{stem}.{extension}".
  std::filesystem::path path;
  /// Anything is at `path` (links followed).
  bool exists = false;
  /// The first free path for the stem and extension; `path` when free.
  std::filesystem::path alternative;
};

/// The stem when a name leaves nothing usable.
inline constexpr std::string_view untitled_stem = "Untitled Screenplay";

/// True when `extension` is one or more ASCII letters and digits.
bool is_export_extension(std::string_view extension);

/// The body of export_target: "invalid export file type" for a bad
/// extension (checked first), the storage roots' messages, "could not
/// create the exports folder {}: {}"; reads "library.json" without the
/// library lock and creates the exports folder with its parents.
core::Result<ExportTarget> choose_export_target(const StorageRoots& roots, std::string_view name,
                                                std::string_view extension);

/// The compact reply {"path","exists","alternative"}, or "path contains
/// invalid UTF-8 characters".
core::Result<std::string> export_target_to_json(const ExportTarget& target);

}  // namespace brevane::host
