#pragma once
/// The library commands: library_snapshot, storage_locations,
/// set_storage_folder and record_open. Each reads its arguments, resolves
/// the storage roots and runs its body, which holds the library lock for
/// its whole read-modify-write of "library.json".

#include <filesystem>
#include <optional>

#include "brevane/core/result.hpp"
#include "commands/arguments.hpp"
#include "commands/replies.hpp"
#include "library/storage_folders.hpp"

namespace brevane::host {

/// The body of storage_locations: the folders in effect; "library.json" is
/// written back in the writer's form (created when missing).
core::Result<StorageLocations> current_storage_locations(const StorageRoots& roots);

/// The body of set_storage_folder: `folder` becomes the kind's folder
/// (created with its parents first; a failure changes nothing), or the
/// preference is cleared when `folder` is none or the default folder itself.
core::Result<StorageLocations> change_storage_folder(
    const StorageRoots& roots, StorageKind kind,
    const std::optional<std::filesystem::path>& folder);

/// The body of record_open: the file goes to the front of the recent list;
/// the answer names its project, if any. The file is not examined.
core::Result<ProjectRef> record_screenplay_open(const StorageRoots& roots,
                                                const std::filesystem::path& path);

/// library_snapshot(): `LibrarySnapshot`.
Reply library_snapshot_command(const Invocation& call);
/// storage_locations(): `StorageLocations`.
Reply storage_locations_command(const Invocation& call);
/// set_storage_folder(kind, folder): `StorageLocations`.
Reply set_storage_folder_command(const Invocation& call);
/// record_open(path): `ProjectRef`.
Reply record_open_command(const Invocation& call);

}  // namespace brevane::host
