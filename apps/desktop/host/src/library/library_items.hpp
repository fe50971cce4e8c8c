#pragma once
/// The home screen's actions on library items and screenplay files: adding
/// a file or project, pointing a missing item at its new place, favourites,
/// taking an item off the home screen, giving a screenplay a new name,
/// duplicating it, and moving a screenplay or project into the trash.
///
/// Each body keeps "library.json" in step under the library lock; only
/// deleting takes anything off the disk, and it goes into the trash.

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "brevane/core/result.hpp"
#include "brevane/core/uuid.hpp"
#include "brevane/format/file_system.hpp"
#include "library/library_file.hpp"
#include "library/library_paths.hpp"
#include "library/storage_folders.hpp"

namespace brevane::host {

/// The body of add_to_library: a screenplay is recorded as opened and
/// answered; a project (its folder, or its "project.bvproject") joins the
/// library and the answer is its screenplay opened last, else the
/// manifest's last screenplay, else its newest, else none. Fails with
/// "Choose a Brevane screenplay or project." or "That folder is not a
/// Brevane project.".
core::Result<std::optional<std::filesystem::path>> add_path_to_library(
    const StorageRoots& roots, const std::filesystem::path& path);

/// The body of locate_item: the item takes the new place (a project's
/// folder when its manifest file is chosen) and library paths under the old
/// place follow. Fails with "That item is no longer on the Home Screen.",
/// "Choose a Brevane screenplay (.brevane).", "That folder is not a
/// Brevane project." or "That one is already on the Home Screen.".
core::Result<void> locate_library_item(const StorageRoots& roots, const core::Uuid& id,
                                       const std::filesystem::path& path);

/// The body of set_favorite; an unknown id changes nothing.
core::Result<void> set_item_favorite(const StorageRoots& roots, const core::Uuid& id,
                                     bool favorite);

/// The body of remove_from_library: the item is marked removed and no
/// longer a favourite, and kept; an unknown id changes nothing.
core::Result<void> remove_library_item(const StorageRoots& roots, const core::Uuid& id);

/// The body of rename_screenplay: the file takes the sanitised name beside
/// itself, never over another file; the library, the project's last
/// screenplay and the preview cache follow. Fails with "Only screenplay
/// files can be renamed here.", the messages of `sibling_path_for_name`
/// and `rename_on_disk`. `at`, when given, is where the file is on disk
/// (held through its open folder); `path` is what the library names.
core::Result<std::filesystem::path> rename_screenplay_file(const StorageRoots& roots,
                                                           const std::filesystem::path& path,
                                                           std::string_view name,
                                                           const std::filesystem::path& at = {});

/// The body of duplicate_screenplay: the document with a new id, written
/// beside the file under the first free name ("Pilot (2)"), listed and
/// summarised. Fails with the document's error text or "That screenplay
/// has no folder.".
/// `at`, when given, is where the file is read and its copy written (held
/// through its open folder, read through `files`); `path` is what the
/// library and the answer name.
core::Result<std::filesystem::path> duplicate_screenplay_file(
    const StorageRoots& roots, const std::filesystem::path& path,
    const std::filesystem::path& at = {},
    const format::FileSystem& files = format::default_file_system());

/// Moves a file or folder into the trash, or answers why not.
using TrashAction = std::function<core::Result<void>(const std::filesystem::path&)>;

/// Why delete_from_disk refuses a path the library does not list.
inline constexpr std::string_view not_listed_message =
    "Only screenplays and projects shown on the Home Screen can be deleted here; nothing was "
    "deleted.";

/// True when `path` is an item of the home screen (not removed) or a file
/// directly inside a project folder that is one.
bool library_lists(const Library& library, const PathForms& path);

/// The body of delete_from_disk: a screenplay file or project folder that
/// the library lists (`library_lists`) goes into the trash through `trash`,
/// then its items and the recent entries at it or inside it leave the
/// library. Fails with "Only screenplay files and project folders can be
/// deleted here.", `not_listed_message` or "could not move it to the
/// recycle bin, so nothing was deleted: {}" (the library unchanged).
core::Result<void> delete_to_recycle_bin(const StorageRoots& roots,
                                         const std::filesystem::path& path,
                                         const TrashAction& trash);

}  // namespace brevane::host
