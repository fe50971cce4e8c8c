#pragma once
/// "library.json": the standalone screenplays and project folders the home
/// screen lists, the files opened most recently and the storage
/// preferences, in one small file of the application-data folder.
///
/// The reader is strict (any fault makes the whole file invalid) and never
/// fails: a missing or invalid file reads as the empty library. An invalid
/// file is not thrown away, though: `write_library` first moves it aside as
/// "library.json.invalid-{ms}", so a damaged library can still be mended by
/// hand. The writer produces pretty JSON without a final line break, through
/// the safe-write protocol.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/result.hpp"
#include "brevane/core/uuid.hpp"
#include "library/storage_folders.hpp"

namespace brevane::host {

/// The library file's name in the application-data folder.
inline constexpr std::string_view library_file_name = "library.json";

/// What a library item stands for.
enum class LibraryItemKind : std::uint8_t { project, screenplay };

/// "project" or "screenplay".
std::string_view library_item_kind_word(LibraryItemKind kind);

/// One project folder or standalone screenplay of the home screen.
struct LibraryItem {
  core::Uuid id;
  LibraryItemKind kind = LibraryItemKind::screenplay;
  std::filesystem::path path;
  /// On project items: the id in the project's manifest.
  std::optional<core::Uuid> project_id;
  bool favorite = false;
  /// Taken off the home screen; kept so its id and history survive.
  bool removed = false;
  /// Milliseconds since 1970.
  std::uint64_t added_at = 0;

  friend bool operator==(const LibraryItem&, const LibraryItem&) = default;
};

/// A screenplay file opened (saved, added, created) at `opened_at`.
struct RecentFile {
  std::filesystem::path path;
  std::uint64_t opened_at = 0;

  friend bool operator==(const RecentFile&, const RecentFile&) = default;
};

/// The most recent files kept.
inline constexpr std::size_t recent_files_kept = 100;

/// The whole file.
struct Library {
  /// Always 1 in memory and on disk.
  std::uint32_t version = 1;
  StoragePreferences storage;
  /// In the order added; removed items stay.
  std::vector<LibraryItem> items;
  /// Newest first, at most `recent_files_kept`.
  std::vector<RecentFile> recent;
  /// Read in place of a file that exists but could not be read or is
  /// invalid; `write_library` keeps that file aside before replacing it.
  bool replaces_damaged_file = false;
};

/// The library in `bytes` by the strict reading rules, or the first fault's
/// message (with its position).
core::Result<Library> parse_library(std::string_view bytes);

/// The pretty JSON text of the library (no final line break), or "path
/// contains invalid UTF-8 characters".
core::Result<std::string> library_to_json(const Library& library);

/// The library of `app_data_dir`; never fails (see the top of the file).
Library read_library(const std::filesystem::path& app_data_dir);

/// Writes "library.json" into `app_data_dir` (created when missing, 0700).
/// Fails with "path contains invalid UTF-8 characters" or "could not save the
/// Home Screen library: {system error}"; the old file then stays.
core::Result<void> write_library(const std::filesystem::path& app_data_dir, const Library& library);

}  // namespace brevane::host
