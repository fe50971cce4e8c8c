/*
 * Applies the home screen's actions to the library and to the files behind it: add, locate, mark,
 * remove, rename, duplicate and delete. Each action reads the library under the lock, changes it
 * in memory and saves it at the end, so an early return leaves library.json as it was. Renaming
 * and deleting touch the disk under the lock, before the records change; duplicating writes its
 * new file before the lock is taken. Removed items stay in the list with a flag, so code that
 * searches it has to decide whether they count. Paths are matched by `path_key` or `same_file`,
 * which see past differences in spelling.
 */
#include "library/library_items.hpp"

#include <sys/stat.h>

#include <algorithm>

#include "brevane/format/document_file.hpp"
#include "brevane/format/file_names.hpp"
#include "brevane/format/project_manifest.hpp"
#include "documents/earlier_versions.hpp"
#include "library/disk_moves.hpp"
#include "library/library_file.hpp"
#include "library/library_lock.hpp"
#include "library/library_paths.hpp"
#include "library/library_records.hpp"
#include "library/preview_cache.hpp"

namespace brevane::host {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view not_a_project = "That folder is not a Brevane project.";

// Follows symbolic links, so a link to a file passes and a dangling one does not. Whatever is not
// a folder counts as a file.
bool is_existing_file(const fs::path& path) {
  struct ::stat status {};
  return ::stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

bool is_existing_folder(const fs::path& path) {
  struct ::stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Judges by name and existence only; the contents are not read, so a damaged screenplay passes
// here.
bool is_screenplay_file(const fs::path& path) {
  return format::has_document_extension(path) && is_existing_file(path);
}

// The screenplay that opening a project opens: the one opened last, else
// the manifest's last one, else the newest on disk; later in the listing
// wins a tie.
std::optional<fs::path> screenplay_to_open(const Library& library, const fs::path& folder,
                                           const format::ProjectManifest& manifest) {
  // A folder that cannot be listed is treated as empty, which leaves only the manifest's entry to
  // choose.
  auto listed = format::list_project_screenplays(folder);
  const std::vector<fs::path> screenplays =
      listed ? std::move(listed).value() : std::vector<fs::path>{};
  const RecentTimes recent(library.recent);
  std::optional<fs::path> chosen;
  std::uint64_t newest = 0;
  for (const fs::path& screenplay : screenplays) {
    const auto opened = recent.find(PathForms(screenplay));
    // Screenplays missing from the recent list are passed over. With A and B both opened at 500
    // and C never opened, A is taken first and B replaces it, because `>=` lets the later one win.
    if (opened && (!chosen || *opened >= newest)) {
      chosen = screenplay;
      newest = *opened;
    }
  }
  if (chosen) return chosen;
  // The manifest may name a file that has since been moved or deleted, so it counts only while it
  // exists.
  if (auto last = format::last_screenplay_path(manifest, folder); last && is_existing_file(*last))
    return last;
  for (const fs::path& screenplay : screenplays) {
    // A file whose time cannot be read counts as the oldest, but it is still chosen when there is
    // no other. `newest` is 0 at the start of this loop, since the first loop sets it only
    // together with `chosen`.
    const std::uint64_t modified = last_write_ms(screenplay).value_or(0);
    if (!chosen || modified >= newest) {
      chosen = screenplay;
      newest = modified;
    }
  }
  return chosen;
}

// Finds removed items as well. The pointer leads into `library.items` and is valid only until that
// vector is changed or replaced; it is null for an unknown id.
LibraryItem* find_item(Library& library, const core::Uuid& id) {
  auto found = std::find_if(library.items.begin(), library.items.end(),
                            [&](const LibraryItem& item) { return item.id == id; });
  return found == library.items.end() ? nullptr : &*found;
}

core::Result<void> write_back(const StorageRoots& roots, const Library& library) {
  return write_library(roots.app_data_dir, library);
}

}  // namespace

core::Result<std::optional<fs::path>> add_path_to_library(const StorageRoots& roots,
                                                          const fs::path& path) {
  // Set when `path` stands for a project: either the folder itself or the manifest file inside it,
  // which stands for its parent folder. A bare manifest name has no parent, so it falls through
  // and is judged as a screenplay.
  std::optional<fs::path> project;
  if (is_existing_folder(path)) {
    project = path;
  } else if (path.filename().native() == format::project_manifest_file_name &&
             !path.parent_path().empty()) {
    project = path.parent_path();
  }

  const LibraryLock hold(roots.app_data_dir);
  Library library = read_library(roots.app_data_dir);
  std::optional<fs::path> answer;
  if (!project) {
    if (!is_screenplay_file(path))
      return core::fail(std::string("Choose a Brevane screenplay or project."));
    (void)record_recent_open(library, path, now_ms());
    answer = path;
  } else {
    // Reading the manifest is the test for a project: a folder without a readable one is refused
    // before the library changes.
    auto manifest = format::read_project_manifest(*project);
    if (!manifest) return core::fail(std::string(not_a_project));
    ensure_library_item(library.items, *project, *manifest, now_ms());
    // May be empty for a project without screenplays. The project is added all the same.
    answer = screenplay_to_open(library, *project, *manifest);
  }
  if (auto written = write_back(roots, library); !written) return core::fail(written.error());
  return answer;
}

// Points an existing item to a new place and keeps its id, favorite mark and time of adding. The
// new place must suit the item's kind and must not belong to another item that is still shown.
core::Result<void> locate_library_item(const StorageRoots& roots, const core::Uuid& id,
                                       const fs::path& path) {
  const LibraryLock hold(roots.app_data_dir);
  Library library = read_library(roots.app_data_dir);
  const LibraryItem* item = find_item(library, id);
  if (item == nullptr) return core::fail(std::string("That item is no longer on the Home Screen."));

  fs::path place = path;
  std::optional<core::Uuid> project_id = item->project_id;
  if (item->kind == LibraryItemKind::screenplay) {
    if (!is_screenplay_file(path))
      return core::fail(std::string("Choose a Brevane screenplay (.brevane)."));
  } else {
    // Choosing a file, such as the manifest, means the folder that contains it.
    if (is_existing_file(path)) place = path.parent_path();
    auto manifest = format::read_project_manifest(place);
    if (!manifest) return core::fail(std::string(not_a_project));
    // The manifest found at the new place decides the project id, even when it differs from the
    // recorded one.
    project_id = manifest->id;
  }
  const PathForms forms(place);
  for (const LibraryItem& other : library.items) {
    if (&other != item && !other.removed && same_file(PathForms(other.path), forms))
      return core::fail(std::string("That one is already on the Home Screen."));
  }
  // Only removed items remain at the new place; the located one replaces them.
  const std::size_t index = static_cast<std::size_t>(item - library.items.data());
  std::vector<LibraryItem> kept;
  for (std::size_t i = 0; i < library.items.size(); ++i) {
    // The located item is kept even when it is already at this place. Example: X at /a, removed Y
    // at /b and Z at /c; locating X at /b has index 0, drops Y and keeps X and Z in order.
    if (i == index || !same_file(PathForms(library.items[i].path), forms))
      kept.push_back(std::move(library.items[i]));
  }
  library.items = std::move(kept);
  // Looked up again because `item` pointed into the old vector. It cannot be null: the loop kept
  // this index.
  LibraryItem* located = find_item(library, id);
  // A copy, since the next line overwrites the path while the other records still have to be found
  // by the old one.
  const fs::path old_path = located->path;
  located->path = place;
  located->project_id = project_id;
  repoint_library_paths(library, old_path, place);
  return write_back(roots, library);
}

core::Result<void> set_item_favorite(const StorageRoots& roots, const core::Uuid& id,
                                     bool favorite) {
  const LibraryLock hold(roots.app_data_dir);
  Library library = read_library(roots.app_data_dir);
  // An unknown id changes nothing and still succeeds; the library is written either way.
  if (LibraryItem* item = find_item(library, id)) item->favorite = favorite;
  return write_back(roots, library);
}

core::Result<void> remove_library_item(const StorageRoots& roots, const core::Uuid& id) {
  const LibraryLock hold(roots.app_data_dir);
  Library library = read_library(roots.app_data_dir);
  if (LibraryItem* item = find_item(library, id)) {
    // The item is flagged, not erased, and the file on disk is not touched. The favorite mark is
    // lost with the removal.
    item->removed = true;
    item->favorite = false;
  }
  return write_back(roots, library);
}

core::Result<fs::path> rename_screenplay_file(const StorageRoots& roots, const fs::path& path,
                                              std::string_view name, const fs::path& at) {
  // `path` is the name the library knows, `at` the place on disk; an empty `at` means they are the
  // same.
  const fs::path& disk = at.empty() ? path : at;
  if (!is_screenplay_file(disk))
    return core::fail(std::string("Only screenplay files can be renamed here."));
  auto renamed = sibling_path_for_name(path, name, format::document_extension);
  if (!renamed) return renamed;
  // The new name leads to the same file, so there is nothing to do. Returning here keeps the file
  // from being moved onto itself, which could look like a name already taken.
  if (path_key(*renamed) == path_key(path)) return path;

  const LibraryLock hold(roots.app_data_dir);
  Library library = read_library(roots.app_data_dir);
  // Only the file name is taken from `renamed`; the folder is the one on disk. With `path`
  // /link/A.brevane and `at` /real/A.brevane, a rename to B moves the file to /real/B.brevane
  // while the records and the answer say /link/B.brevane.
  if (auto moved = rename_on_disk(disk, disk.parent_path() / renamed->filename()); !moved)
    return core::fail(moved.error());
  repoint_library_paths(library, path, *renamed);

  const fs::path folder = disk.parent_path();
  if (format::is_project_folder(folder)) {
    if (auto manifest = format::read_project_manifest(folder)) {
      auto last = format::last_screenplay_path(*manifest, folder);
      // The manifest is changed only when it named the file just moved. The comparison uses the
      // old disk path, which no longer exists but is still what the manifest yields.
      if (last && path_key(*last) == path_key(disk)) {
        manifest->last_screenplay = renamed->filename().native();
        (void)format::write_project_manifest(folder, *manifest);
      }
    }
  }
  PreviewCache cache = read_preview_cache(roots.app_data_dir);
  // Cached summaries are keyed by path, so the entry has to move to the new key or it would no
  // longer be found for this screenplay.
  if (auto entry = cache.entries.find(path_key(path)); entry != cache.entries.end()) {
    // Moved out before the erase, which destroys the entry that holds it.
    CachedSummary cached = std::move(entry->second.cached);
    cache.entries.erase(entry);
    cache.put(*renamed, std::move(cached));
    write_preview_cache(roots.app_data_dir, cache);
  }
  if (auto written = write_back(roots, library); !written) return core::fail(written.error());
  return renamed;
}

core::Result<fs::path> duplicate_screenplay_file(const StorageRoots& roots, const fs::path& path,
                                                 const fs::path& at,
                                                 const format::FileSystem& files) {
  const fs::path& source = at.empty() ? path : at;
  auto document = format::load_document_file(source, files);
  if (!document) return core::fail(format::message(document.error()));
  // The copy is a screenplay of its own: its earlier versions and recovery
  // copies are filed under its own id.
  document->project.id = core::new_uuid_v4();
  const fs::path disk_folder = source.parent_path();
  // Both folders are needed: one to write the copy in, the other to build the path that is
  // answered. A bare file name has neither.
  if (path.parent_path().empty() || disk_folder.empty())
    return core::fail(std::string("That screenplay has no folder."));
  // The name comes from `path`, the one the user knows, but it must be free in the folder on disk,
  // where the copy is written.
  const fs::path on_disk = format::unique_file_path(disk_folder, name_without_extension(path),
                                                    format::document_extension);
  if (auto saved = write_new_screenplay(on_disk, *document); !saved)
    return core::fail(format::message(saved.error()));
  // The answer stays in the folder the caller named and takes the file name actually chosen on
  // disk.
  const fs::path copy = path.parent_path() / on_disk.filename();
  const fs::path& folder = disk_folder;

  // Loading and saving the document need nothing from the library, so the lock is taken only now
  // and other processes wait less.
  const LibraryLock hold(roots.app_data_dir);
  Library library = read_library(roots.app_data_dir);
  // Inside a project the project's item stands for the copy.
  if (!format::is_project_folder(folder)) add_library_item(library.items, copy, now_ms());
  // Made from the document still in memory, so the copy does not have to be read again for its
  // preview.
  store_preview_summary(roots.app_data_dir, copy, *document);
  if (auto written = write_back(roots, library); !written) return core::fail(written.error());
  return copy;
}

// Tells whether the home screen shows `path`, directly or through its project. Only the direct
// parent is compared: with project /p/Film listed, /p/Film/A.brevane counts and
// /p/Film/old/A.brevane does not.
bool library_lists(const Library& library, const PathForms& path) {
  return std::any_of(library.items.begin(), library.items.end(), [&](const LibraryItem& item) {
    if (item.removed) return false;
    if (same_file(PathForms(item.path), path)) return true;
    // A screenplay is listed through the project that holds it.
    return item.kind == LibraryItemKind::project && path.path.has_parent_path() &&
           same_file(PathForms(item.path), PathForms(path.path.parent_path()));
  });
}

core::Result<void> delete_to_recycle_bin(const StorageRoots& roots, const fs::path& path,
                                         const TrashAction& trash) {
  // A folder must be a project as well; an ordinary folder is refused even if it contains
  // screenplays.
  const bool deletable =
      is_screenplay_file(path) || (is_existing_folder(path) && format::is_project_folder(path));
  if (!deletable)
    return core::fail(
        std::string("Only screenplay files and project folders can be deleted here."));

  const LibraryLock hold(roots.app_data_dir);
  Library library = read_library(roots.app_data_dir);
  const PathForms forms(path);
  // Existing on disk is not enough: a path that the library does not list, or lists only as
  // removed, is refused before the trash action runs.
  if (!library_lists(library, forms)) return core::fail(std::string(not_listed_message));
  // Runs before the records change, so when the trash refuses, the function returns with the
  // library as it was and the item still shown.
  if (auto trashed = trash(path); !trashed)
    return core::fail("could not move it to the recycle bin, so nothing was deleted: " +
                      trashed.error());
  // Unlike removal from the home screen this erases the items for good, including flagged ones at
  // the same path.
  std::erase_if(library.items,
                [&](const LibraryItem& item) { return same_file(PathForms(item.path), forms); });
  // The parent test matters when a project folder was deleted: trashing /p/Film also drops the
  // recent entry /p/Film/A.brevane, whose file went with it.
  std::erase_if(library.recent, [&](const RecentFile& recent) {
    return same_file(PathForms(recent.path), forms) ||
           (recent.path.has_parent_path() &&
            same_file(PathForms(recent.path.parent_path()), forms));
  });
  return write_back(roots, library);
}

}  // namespace brevane::host
