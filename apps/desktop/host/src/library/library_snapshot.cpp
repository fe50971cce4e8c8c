/*
 * Builds the list the home screen shows, turns it into JSON, and records a screenplay after a
 * save. `build_library_snapshot` takes the library lock, reads the library, adopts project folders
 * found on disk, then makes one entry for each item that is not removed, with summaries passing
 * through the preview cache. One `changed` flag travels by reference through the entry builders
 * and decides whether the cache is written back. Adoption has to come before the entries are made,
 * so that new projects appear in the same answer. The JSON step works on the finished snapshot
 * alone and takes no lock.
 */
#include "library/library_snapshot.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <set>
#include <string>

#include "brevane/format/project_manifest.hpp"
#include "brevane/format/utf8.hpp"
#include "documents/earlier_versions.hpp"
#include "library/library_lock.hpp"
#include "library/library_paths.hpp"
#include "partial_folders.hpp"

namespace brevane::host {
namespace {

namespace fs = std::filesystem;

// Follows links, so a link to a regular file counts; a failed lookup counts as no file.
bool names_regular_file(const fs::path& path) {
  struct ::stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Whether the item's own folder still holds the project `id`.
bool folder_holds_project(const fs::path& folder, const core::Uuid& id) {
  auto manifest = format::read_project_manifest(folder);
  return manifest && manifest->id == id;
}

// The item paths prepared once for the many folders of a listing.
PathIndex item_paths(const std::vector<LibraryItem>& items) {
  // Positions here equal the items' indexes, and removed items are included. The index is a copy,
  // so it must be made again once an item is added or moved.
  PathIndex paths;
  for (const LibraryItem& item : items) paths.add(PathForms(item.path));
  return paths;
}

// A project some item lists but whose folder no longer holds it is stale:
// this folder is then its new place. A project the writer removed from the
// home screen is not brought back by another folder holding it.
bool should_adopt(const Library& library, const core::Uuid& id) {
  bool stale = false;
  bool removed = false;
  for (const LibraryItem& item : library.items) {
    if (item.project_id != id) continue;
    if (!stale && !folder_holds_project(item.path, id)) stale = true;
    if (item.removed) removed = true;
  }
  // Refused only when an item of this project is removed and none is stale. No item at all gives
  // true, and so does a second copy of a project still shown, which then gets an item of its own.
  return stale || !removed;
}

template <class Field>
std::optional<std::uint64_t> latest(const std::vector<ProjectScreenplayEntry>& screenplays,
                                    Field field) {
  std::optional<std::uint64_t> best;
  for (const ProjectScreenplayEntry& entry : screenplays) {
    const std::optional<std::uint64_t>& value = entry.*field;
    if (value && (!best || *value > *best)) best = value;
  }
  return best;
}

// Expects `screenplays` sorted newest first, because the last resort is its front. The manifest's
// last screenplay is used only if it is still a regular file on disk.
std::optional<fs::path> project_open_path(const std::vector<ProjectScreenplayEntry>& screenplays,
                                          const format::ProjectManifest& manifest,
                                          const fs::path& folder) {
  // The most recently opened; of several opened at one time, the last.
  const ProjectScreenplayEntry* opened = nullptr;
  for (const ProjectScreenplayEntry& entry : screenplays) {
    if (entry.opened_at && (!opened || *entry.opened_at >= *opened->opened_at)) opened = &entry;
  }
  if (opened != nullptr) return opened->path;
  if (auto last = format::last_screenplay_path(manifest, folder); last && names_regular_file(*last))
    return *last;
  if (!screenplays.empty()) return screenplays.front().path;
  return std::nullopt;
}

void project_entry(LibraryEntry& entry, const RecentTimes& recent, PreviewCache& cache,
                   bool& changed) {
  // The folder's name stands in as the title, so that a missing project still has one to show.
  entry.title = file_name_text(entry.path);
  auto manifest = format::read_project_manifest(entry.path);
  if (!manifest) {
    entry.missing = true;
    return;
  }
  entry.title = manifest->title;
  auto files = format::list_project_screenplays(entry.path);
  // A folder that cannot be listed leaves the project without screenplays, but not marked missing.
  if (files) {
    for (const fs::path& file : *files)
      entry.screenplays.push_back(summarize_screenplay_file(file, recent, cache, changed));
  }
  std::stable_sort(entry.screenplays.begin(), entry.screenplays.end(),
                   [](const ProjectScreenplayEntry& a, const ProjectScreenplayEntry& b) {
                     // Entries without a time go last and count as equal among themselves, which
                     // keeps the order consistent: times 5, none, 9 become 9, 5, none.
                     if (!a.modified_at || !b.modified_at) return a.modified_at && !b.modified_at;
                     return *a.modified_at > *b.modified_at;
                   });
  entry.opened_at = latest(entry.screenplays, &ProjectScreenplayEntry::opened_at);
  entry.modified_at = latest(entry.screenplays, &ProjectScreenplayEntry::modified_at);
  entry.open_path = project_open_path(entry.screenplays, *manifest, entry.path);
}

void screenplay_entry(LibraryEntry& entry, const RecentTimes& recent, PreviewCache& cache,
                      bool& changed) {
  entry.title = name_without_extension(entry.path);
  ProjectScreenplayEntry own = summarize_screenplay_file(entry.path, recent, cache, changed);
  struct ::stat status {};
  // A missing file keeps its title and its summary entry, but gets no `open_path`.
  if (::stat(entry.path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
    entry.missing = true;
  } else {
    entry.open_path = entry.path;
  }
  entry.opened_at = own.opened_at;
  entry.modified_at = own.modified_at;
  entry.screenplays.push_back(std::move(own));
}

// Linux file names may hold bytes that are not UTF-8, which JSON text cannot carry, so such a path
// is refused rather than altered.
bool valid_path(const fs::path& path) {
  return format::validate_utf8(path.native()).ok();
}

// The key is written even without a value, as null, so that the entry keeps the same shape.
void write_optional_u64(json::JsonWriter& writer, std::string_view key,
                        const std::optional<std::uint64_t>& value) {
  writer.key(key);
  if (value) {
    writer.u64(*value);
  } else {
    writer.null();
  }
}

// When a screenplay is refused, false comes after part of the object has been written, so the
// caller must then drop the whole writer.
bool write_entry(json::JsonWriter& writer, const LibraryEntry& entry) {
  if (!valid_path(entry.path) || (entry.open_path && !valid_path(*entry.open_path))) return false;
  writer.begin_object();
  writer.key("id");
  writer.string(core::format_uuid(entry.id));
  writer.key("kind");
  writer.string(library_item_kind_word(entry.kind));
  writer.key("path");
  writer.string(entry.path.native());
  writer.key("title");
  writer.string(entry.title);
  writer.key("favorite");
  writer.boolean(entry.favorite);
  writer.key("missing");
  writer.boolean(entry.missing);
  writer.key("addedAt");
  writer.u64(entry.added_at);
  write_optional_u64(writer, "openedAt", entry.opened_at);
  write_optional_u64(writer, "modifiedAt", entry.modified_at);
  writer.key("screenplays");
  writer.begin_array();
  for (const ProjectScreenplayEntry& screenplay : entry.screenplays) {
    if (!write_screenplay_entry_json(writer, screenplay)) return false;
  }
  writer.end_array();
  writer.key("openPath");
  if (entry.open_path) {
    writer.string(entry.open_path->native());
  } else {
    writer.null();
  }
  writer.end_object();
  return true;
}

// Removes the partial folders that copies and issues cut off by the end of
// their process left where they lie: in the projects folder and beside
// every project the library holds (a duplicate is made beside its
// original), and in the exports folder and its folders of issues.
void remove_left_partial_folders(const Library& library, const StorageLocations& storage) {
  std::set<std::string> parents = {storage.projects_dir.native(), storage.exports_dir.native()};
  for (const LibraryItem& item : library.items) {
    if (item.kind == LibraryItemKind::project && item.path.has_parent_path())
      parents.insert(item.path.lexically_normal().parent_path().native());
  }
  // An exports folder that cannot be read yields no entries here, and the parents gathered so far
  // are still cleaned.
  std::error_code error;
  fs::directory_iterator listing(storage.exports_dir, error);
  for (fs::directory_iterator end; !error && listing != end; listing.increment(error)) {
    std::error_code entry_error;
    if (listing->symlink_status(entry_error).type() == fs::file_type::directory)
      parents.insert(listing->path().native());
  }
  for (const std::string& parent : parents) remove_abandoned_partial_folders(parent);
}

}  // namespace

void adopt_project_folders(Library& library, const fs::path& projects_folder, std::uint64_t now) {
  std::error_code error;
  fs::directory_iterator listing(projects_folder, error);
  if (error) return;
  PathIndex known = item_paths(library.items);
  for (fs::directory_iterator end; listing != end; listing.increment(error)) {
    if (error) return;
    std::error_code entry_error;
    // The type is read without following links, so a link to a project folder is not adopted.
    const fs::file_status status = listing->symlink_status(entry_error);
    if (entry_error || status.type() != fs::file_type::directory) continue;
    const fs::path folder = listing->path();
    // Hidden folders are never adopted: among them are the partial copies
    // that are still being made.
    if (folder.filename().native().starts_with('.')) continue;
    if (!format::is_project_folder(folder)) continue;
    // `known` also holds removed items, so a project taken off the home screen does not return
    // while its folder stays where it was.
    if (known.find(PathForms(folder))) continue;
    auto manifest = format::read_project_manifest(folder);
    if (!manifest || !should_adopt(library, manifest->id)) continue;
    ensure_library_item(library.items, folder, *manifest, now);
    // `ensure_library_item` may have added an item or moved one here, and the next folders must be
    // tested against the new list.
    known = item_paths(library.items);
  }
}

LibraryEntry library_entry_for_item(const LibraryItem& item, const RecentTimes& recent,
                                    PreviewCache& cache, bool& changed) {
  LibraryEntry entry;
  entry.id = item.id;
  entry.kind = item.kind;
  entry.path = item.path;
  entry.favorite = item.favorite;
  entry.added_at = item.added_at;
  if (item.kind == LibraryItemKind::screenplay) {
    screenplay_entry(entry, recent, cache, changed);
  } else {
    project_entry(entry, recent, cache, changed);
  }
  return entry;
}

// A summary stays when its file or the folder directly around it is an item, removed or not. With
// the project "/p/Show" as the only item, "/p/Show/a.brevane" stays and "/p/Show/old/a.brevane"
// goes.
void prune_preview_cache(PreviewCache& cache, const std::vector<LibraryItem>& items) {
  const PathIndex known = item_paths(items);
  auto is_known = [&](const fs::path& path) { return known.find(PathForms(path)).has_value(); };
  std::erase_if(cache.entries, [&](const auto& pair) {
    const fs::path& path = pair.second.path;
    return !is_known(path) && !(path.has_parent_path() && is_known(path.parent_path()));
  });
}

core::Result<LibrarySnapshot> build_library_snapshot(const StorageRoots& roots) {
  // Held until the return, since everything below rests on the library as read here and ends by
  // writing it back.
  const LibraryLock hold(roots.app_data_dir);
  Library library = read_library(roots.app_data_dir);
  LibrarySnapshot snapshot;
  snapshot.storage = storage_folders(roots.documents_dir, library.storage);
  (void)create_storage_folder(snapshot.storage.projects_dir,
                              storage_kind_word(StorageKind::projects));
  remove_left_partial_folders(library, snapshot.storage);
  // A projects folder that could not be created does not stop the listing: adoption cannot open it
  // and returns without a change.
  adopt_project_folders(library, snapshot.storage.projects_dir, now_ms());

  PreviewCache cache = read_preview_cache(roots.app_data_dir);
  bool changed = false;
  const RecentTimes recent(library.recent);
  for (const LibraryItem& item : library.items) {
    if (item.removed) continue;
    snapshot.entries.push_back(library_entry_for_item(item, recent, cache, changed));
  }
  if (changed) {
    prune_preview_cache(cache, library.items);
    write_preview_cache(roots.app_data_dir, cache);
  }
  // Adoption may have changed the items, so the library is written even when the cache was not. A
  // failure here fails the whole snapshot.
  if (auto written = write_library(roots.app_data_dir, library); !written)
    return core::fail(std::move(written).error());
  return snapshot;
}

core::Result<std::string> library_snapshot_to_json(const LibrarySnapshot& snapshot) {
  json::JsonWriter writer;
  writer.begin_object();
  writer.key("storage");
  if (!write_storage_locations(writer, snapshot.storage))
    return core::fail(std::string(invalid_path_message));
  writer.key("entries");
  writer.begin_array();
  for (const LibraryEntry& entry : snapshot.entries) {
    // One path that is not valid UTF-8 fails the whole answer, rather than leaving that entry out
    // unnoticed.
    if (!write_entry(writer, entry)) return core::fail(std::string(invalid_path_message));
  }
  writer.end_array();
  writer.end_object();
  return std::move(writer).finish();
}

core::Result<std::optional<OpenedProject>> note_saved_screenplay(
    const StorageRoots& roots, const fs::path& path, const core::BrevaneDocument& document) {
  const LibraryLock hold(roots.app_data_dir);
  Library library = read_library(roots.app_data_dir);
  // Runs under the same lock but before the library is written, so a failed library write does not
  // undo it. The next call may likewise have updated the project's manifest by then.
  store_preview_summary(roots.app_data_dir, path, document);
  std::optional<OpenedProject> project = record_recent_open(library, path, now_ms());
  if (auto written = write_library(roots.app_data_dir, library); !written)
    return core::fail(std::move(written).error());
  return project;
}

}  // namespace brevane::host
