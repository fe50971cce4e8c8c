#pragma once
/// The four operations that keep the library's records in step when files
/// are opened, saved, added, moved or given new names. Each changes a
/// `Library` held in memory; the caller reads and writes the file around
/// them under the library lock. Paths are compared with `same_file`.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "brevane/format/project_manifest.hpp"
#include "commands/replies.hpp"
#include "library/library_file.hpp"

namespace brevane::host {

/// The project that holds an opened screenplay: the manifest's id and
/// title, and the folder.
using OpenedProject = OwningProject;

/// After `old_path` got a new name, was moved or located anew: every item
/// and recent entry naming it names `new_path`, and every recent entry for
/// a file directly inside it names the same file inside `new_path`. Ids,
/// flags, times and order stay.
void repoint_library_paths(Library& library, const std::filesystem::path& old_path,
                           const std::filesystem::path& new_path);

/// Makes sure the project folder has its item: un-removes an item at this
/// path (setting its project id), else moves to this folder an item of the
/// same project whose own folder no longer holds it, else appends a new
/// project item added at `now`.
void ensure_library_item(std::vector<LibraryItem>& items, const std::filesystem::path& folder,
                         const format::ProjectManifest& manifest, std::uint64_t now);

/// Makes sure the standalone screenplay has its item: un-removes one at
/// this path, else appends a new screenplay item added at `now`.
void add_library_item(std::vector<LibraryItem>& items, const std::filesystem::path& path,
                      std::uint64_t now);

/// A screenplay was opened, saved, added or created at `now`: it goes to
/// the front of the recent list (at most 100 kept). In a project folder with
/// a readable manifest the project's item is ensured, a standalone item for
/// the file is dropped, the manifest's last screenplay is recorded (a write
/// failure ignored) and the project is returned; otherwise the file gets
/// its own item and nothing is returned.
std::optional<OpenedProject> record_recent_open(Library& library, const std::filesystem::path& path,
                                                std::uint64_t now);

}  // namespace brevane::host
