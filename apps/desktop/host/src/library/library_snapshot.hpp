#pragma once
/// The library as the home screen shows it: the storage folders and one
/// entry per project or screenplay not taken off the home screen, each with
/// its screenplays' summaries (or why there is none) and the screenplay
/// that opening it opens.
///
/// Building a snapshot also keeps the library in step with the projects
/// folder (a project folder put there by hand is adopted), rewrites
/// "library.json" every time, and rewrites "preview-cache.json" only when a
/// summary had to be made, dropping then the entries of files the library
/// no longer knows. `note_saved_screenplay` is the library's step after a
/// save. Both take the library lock themselves.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "brevane/core/document.hpp"
#include "brevane/core/result.hpp"
#include "library/library_file.hpp"
#include "library/library_records.hpp"
#include "library/preview_cache.hpp"
#include "library/storage_folders.hpp"

namespace brevane::host {

/// One project or screenplay of the home screen.
struct LibraryEntry {
  core::Uuid id;
  LibraryItemKind kind = LibraryItemKind::screenplay;
  std::filesystem::path path;
  /// A screenplay's file name without extension; a project's manifest title
  /// (its folder's name when the manifest cannot be read).
  std::string title;
  bool favorite = false;
  /// Not usable where the library says it is.
  bool missing = false;
  std::uint64_t added_at = 0;
  std::optional<std::uint64_t> opened_at;
  std::optional<std::uint64_t> modified_at;
  /// A screenplay: itself; a project: its screenplays, newest first.
  std::vector<ProjectScreenplayEntry> screenplays;
  /// The screenplay that opening the entry opens.
  std::optional<std::filesystem::path> open_path;
};

/// The reply of library_snapshot.
struct LibrarySnapshot {
  StorageLocations storage;
  std::vector<LibraryEntry> entries;
};

/// Adds to `library` the project folders found directly in
/// `projects_folder` that it does not list yet (not links; only folders
/// with a readable manifest; a project the writer removed stays removed
/// unless its old folder no longer holds it). Listing failures are ignored.
void adopt_project_folders(Library& library, const std::filesystem::path& projects_folder,
                           std::uint64_t now);

/// The entry of one library item, summarising its screenplays through
/// `cache` (see `summarize_screenplay_file`).
LibraryEntry library_entry_for_item(const LibraryItem& item, const RecentTimes& recent,
                                    PreviewCache& cache, bool& changed);

/// Drops the cache entries whose file is neither a library item (removed
/// ones included) nor directly inside one.
void prune_preview_cache(PreviewCache& cache, const std::vector<LibraryItem>& items);

/// The body of library_snapshot, under the library lock: the snapshot, or
/// "could not save the Home Screen library: {}" (the snapshot discarded).
core::Result<LibrarySnapshot> build_library_snapshot(const StorageRoots& roots);

/// The compact reply {"storage":…,"entries":[…]}, or "path contains invalid
/// UTF-8 characters".
core::Result<std::string> library_snapshot_to_json(const LibrarySnapshot& snapshot);

/// After `document` was written to `path`, under the library lock: its
/// summary goes into the preview cache and the file to the front of the
/// recent list. Answers the project that holds it (or none), or the
/// message of writing the library.
core::Result<std::optional<OpenedProject>> note_saved_screenplay(
    const StorageRoots& roots, const std::filesystem::path& path,
    const core::BrevaneDocument& document);

}  // namespace brevane::host
