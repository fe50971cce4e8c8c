#include "commands/path_reach.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

#include "library/library_file.hpp"
#include "library/storage_folders.hpp"

namespace brevane::host {
namespace {

namespace fs = std::filesystem;

// Commands whose paths are only read (or shown, or recorded in the
// library); every other command with a path may write there.
constexpr std::array reading_commands = {
    std::string_view("read_document"),  std::string_view("import_fdx"),
    std::string_view("record_open"),    std::string_view("locate_item"),
    std::string_view("add_to_library"), std::string_view("reveal_path"),
    std::string_view("open_pdf"),
};

struct Chosen {
  fs::path path;
  bool folder = false;
};

std::atomic<bool> bounded{false};
std::mutex chosen_lock;
std::vector<Chosen> chosen_paths;  // guarded by chosen_lock

// The path with every link on it followed, dangling ones too (a write
// through one would land at its target), so a link can never carry a path
// out of the folder it seems to be in. Empty for a loop of links.
fs::path resolved(const fs::path& path) {
  fs::path current = path.lexically_normal();
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code error;
    const fs::path out = fs::weakly_canonical(current, error);
    if (error) return {};
    // weakly_canonical leaves a dangling link as it is.
    fs::path prefix;
    bool followed = false;
    for (auto part = out.begin(); part != out.end() && !followed; ++part) {
      prefix /= *part;
      if (!fs::is_symlink(fs::symlink_status(prefix, error))) continue;
      const fs::path target = fs::read_symlink(prefix, error);
      if (error) return {};
      fs::path rest;
      for (auto after = std::next(part); after != out.end(); ++after) rest /= *after;
      current = ((target.is_absolute() ? target : prefix.parent_path() / target) / rest)
                    .lexically_normal();
      followed = true;
    }
    if (!followed) return out;
  }
  return {};
}

bool inside(const fs::path& path, const fs::path& folder) {
  if (folder.empty()) return false;
  auto [folder_end, path_at] =
      std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  // A trailing separator leaves one empty last part on the folder.
  return folder_end == folder.end() ||
         (std::next(folder_end) == folder.end() && folder_end->empty());
}

bool is_reading(std::string_view command) {
  return std::find(reading_commands.begin(), reading_commands.end(), command) !=
         reading_commands.end();
}

std::optional<fs::path> home_folder() {
  const XdgEnvironment environment = xdg_environment();
  if (environment.home.empty() || environment.home.front() != '/') return std::nullopt;
  return resolved(environment.home);
}

// A name starting with "." directly in the home folder, or anything below
// one, outside the application-data folder.
bool in_home_dotfile(const fs::path& path, const fs::path& home, const fs::path& app_data) {
  if (!inside(path, home) || inside(path, app_data)) return false;
  const fs::path below = path.lexically_relative(home);
  return !below.empty() && below.begin()->native().starts_with('.');
}

bool chosen(const fs::path& path) {
  std::lock_guard hold(chosen_lock);
  return std::any_of(chosen_paths.begin(), chosen_paths.end(), [&](const Chosen& pick) {
    return pick.folder ? inside(path, pick.path) : path == pick.path;
  });
}

bool held_by_library(const fs::path& path, const Library& library) {
  const auto same = [&](const fs::path& known) { return resolved(known) == path; };
  for (const LibraryItem& item : library.items) {
    if (item.kind == LibraryItemKind::project ? inside(path, resolved(item.path))
                                              : same(item.path)) {
      return true;
    }
  }
  return std::any_of(library.recent.begin(), library.recent.end(),
                     [&](const RecentFile& recent) { return same(recent.path); });
}

bool within_reach(std::string_view command, const fs::path& given) {
  if (!given.is_absolute()) return false;
  auto roots = resolve_storage_roots();
  if (!roots) return false;
  const fs::path path = resolved(given);
  const fs::path app_data = resolved(roots->app_data_dir);
  if (!is_reading(command)) {
    if (auto home = home_folder();
        home && (in_home_dotfile(path, *home, app_data) ||
                 in_home_dotfile(given.lexically_normal(), *home, app_data))) {
      return false;
    }
  }
  // The files directly in the application-data folder (the library, the
  // preview cache, their locks) are the program's own state: a page that
  // could write them could widen its own reach.
  if (path.parent_path() == app_data) return false;
  if (inside(path, app_data) || inside(path, resolved(roots->documents_dir))) return true;
  if (chosen(path)) return true;
  const Library library = read_library(roots->app_data_dir);
  const StorageLocations folders = storage_folders(roots->documents_dir, library.storage);
  if (inside(path, resolved(folders.projects_dir)) || inside(path, resolved(folders.exports_dir)))
    return true;
  return held_by_library(path, library);
}

}  // namespace

void set_path_reach_bounded(bool bound) {
  bounded = bound;
}

void bound_path_reach() {
  set_path_reach_bounded(true);
}

void note_chosen_path(const std::string& path) {
  if (path.empty() || path.front() != '/') return;
  std::error_code error;
  const bool folder = fs::is_directory(path, error);
  std::lock_guard hold(chosen_lock);
  chosen_paths.push_back({resolved(path), folder});
}

core::Result<void> check_path_reach(std::string_view command, const std::string& path) {
  if (!bounded || within_reach(command, path)) return {};
  return core::fail(std::string(outside_reach_message));
}

}  // namespace brevane::host
