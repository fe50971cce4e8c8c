#include "library/library_records.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "library/library_paths.hpp"

namespace brevane::host {
namespace {

namespace fs = std::filesystem;

// Whether the item's own folder still holds the project `id` (a copy of the
// project, not its old place).
bool folder_holds_project(const LibraryItem& item, const core::Uuid& id) {
  auto manifest = format::read_project_manifest(item.path);
  return manifest && manifest->id == id;
}

}  // namespace

void repoint_library_paths(Library& library, const fs::path& old_path, const fs::path& new_path) {
  for (LibraryItem& item : library.items) {
    if (same_file(item.path, old_path)) item.path = new_path;
  }
  for (RecentFile& recent : library.recent) {
    if (same_file(recent.path, old_path)) {
      recent.path = new_path;
    } else if (recent.path.has_parent_path() && recent.path.has_filename() &&
               same_file(recent.path.parent_path(), old_path)) {
      recent.path = new_path / recent.path.filename();
    }
  }
}

void ensure_library_item(std::vector<LibraryItem>& items, const fs::path& folder,
                         const format::ProjectManifest& manifest, std::uint64_t now) {
  for (LibraryItem& item : items) {
    if (same_file(item.path, folder)) {
      item.removed = false;
      item.project_id = manifest.id;
      return;
    }
  }
  for (LibraryItem& item : items) {
    if (item.kind == LibraryItemKind::project && item.project_id == manifest.id &&
        !folder_holds_project(item, manifest.id)) {
      item.path = folder;
      item.removed = false;
      return;
    }
  }
  items.push_back(LibraryItem{core::new_uuid_v4(), LibraryItemKind::project, folder, manifest.id,
                              false, false, now});
}

void add_library_item(std::vector<LibraryItem>& items, const fs::path& path, std::uint64_t now) {
  for (LibraryItem& item : items) {
    if (same_file(item.path, path)) {
      item.removed = false;
      return;
    }
  }
  items.push_back(LibraryItem{core::new_uuid_v4(), LibraryItemKind::screenplay, path, std::nullopt,
                              false, false, now});
}

namespace {

// A folder opened without following a link as its last component, used
// through "/proc/self/fd/N" (where the kernel starts from the open folder).
struct HeldFolder {
  int fd = -1;
  explicit HeldFolder(const fs::path& folder) {
    if (!folder.empty()) fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  }
  HeldFolder(const HeldFolder&) = delete;
  ~HeldFolder() {
    if (fd >= 0) ::close(fd);
  }
  fs::path path() const { return fs::path("/proc/self/fd") / std::to_string(fd); }
};

}  // namespace

std::optional<OpenedProject> record_recent_open(Library& library, const fs::path& path,
                                                std::uint64_t now) {
  std::erase_if(library.recent,
                [&](const RecentFile& recent) { return same_file(recent.path, path); });
  library.recent.insert(library.recent.begin(), RecentFile{path, now});
  if (library.recent.size() > recent_files_kept) library.recent.resize(recent_files_kept);

  const fs::path folder = path.parent_path();
  // The manifest is read and written in the folder opened once, never
  // through a link standing in the folder's place (a project folder is
  // never a link), so a folder swapped meanwhile is not written into.
  const HeldFolder held(folder);
  if (held.fd >= 0 && format::is_project_folder(held.path())) {
    if (auto manifest = format::read_project_manifest(held.path())) {
      ensure_library_item(library.items, folder, *manifest, now);
      auto first =
          std::find_if(library.items.begin(), library.items.end(),
                       [&](const LibraryItem& item) { return same_file(item.path, path); });
      if (first != library.items.end() && first->kind == LibraryItemKind::screenplay)
        library.items.erase(first);
      if (path.has_filename()) {
        const std::string name = path.filename().native();
        if (manifest->last_screenplay != name) {
          manifest->last_screenplay = name;
          (void)format::write_project_manifest(held.path(), *manifest);
        }
      }
      return OpenedProject{manifest->id, manifest->title, folder};
    }
  }
  add_library_item(library.items, path, now);
  return std::nullopt;
}

}  // namespace brevane::host
