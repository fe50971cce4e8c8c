#include "commands/path_reach.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <vector>

#include "library/library_file.hpp"
#include "library/recorded_issues.hpp"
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
  return !below.empty() && below != "." && below.begin()->native().starts_with('.');
}

// How a path was given to the program by the writer.
enum class Pick {
  none,
  inside,  ///< inside a folder the writer picked or the library holds
  exact,   ///< a file picked or held as it is, or inside a picked dot-folder
};

// `Pick::exact` for a file picked as it is, and for anything inside a
// picked folder that itself lies in a home dot-folder (the writer went
// there on purpose); `Pick::inside` for the rest of a picked folder, whose
// dotfiles the writer never chose.
Pick chosen(const fs::path& path, const std::optional<fs::path>& home, const fs::path& app_data) {
  std::lock_guard hold(chosen_lock);
  Pick found = Pick::none;
  for (const Chosen& pick : chosen_paths) {
    if (!pick.folder) {
      if (path == pick.path) return Pick::exact;
    } else if (inside(path, pick.path)) {
      if (home && in_home_dotfile(pick.path, *home, app_data)) return Pick::exact;
      found = Pick::inside;
    }
  }
  return found;
}

// A library or recent-list entry stands for the file as recorded: the
// links of its folders are followed, the one at its last component is not,
// so a link put there later does not carry the entry's reach elsewhere.
fs::path recorded(const fs::path& known) {
  const fs::path normal = known.lexically_normal();
  if (!normal.has_filename()) return resolved(normal);
  return resolved(normal.parent_path()) / normal.filename();
}

Pick held_by_library(const fs::path& path, const Library& library,
                     const std::optional<fs::path>& home, const fs::path& app_data) {
  Pick found = Pick::none;
  for (const LibraryItem& item : library.items) {
    if (item.kind != LibraryItemKind::project) {
      if (recorded(item.path) == path) return Pick::exact;
      continue;
    }
    const fs::path folder = resolved(item.path);
    if (!inside(path, folder)) continue;
    if (home && in_home_dotfile(folder, *home, app_data)) return Pick::exact;
    found = Pick::inside;
  }
  for (const RecentFile& recent : library.recent) {
    if (recorded(recent.path) == path) return Pick::exact;
  }
  return found;
}

bool within_reach(std::string_view command, const fs::path& given) {
  if (!given.is_absolute()) return false;
  auto roots = resolve_storage_roots();
  if (!roots) return false;
  const fs::path path = resolved(given);
  const fs::path app_data = resolved(roots->app_data_dir);
  // The files directly in the application-data folder (the library, the
  // preview cache, their locks) are the program's own state: a page that
  // could write them could widen its own reach.
  if (path.parent_path() == app_data) return false;
  const std::optional<fs::path> home = home_folder();
  const Library library = read_library(roots->app_data_dir);
  Pick pick = chosen(path, home, app_data);
  if (pick != Pick::exact) pick = std::max(pick, held_by_library(path, library, home, app_data));
  // Files and folders named with a dot in the home folder hold the
  // writer's settings and start-up scripts: only the writer's own pick
  // reaches them for writing.
  if (pick != Pick::exact && !is_reading_command(command) && home &&
      (in_home_dotfile(path, *home, app_data) ||
       in_home_dotfile(given.lexically_normal(), *home, app_data))) {
    return false;
  }
  if (pick != Pick::none) return true;
  if (inside(path, app_data) || inside(path, resolved(roots->documents_dir))) return true;
  const StorageLocations folders = storage_folders(roots->documents_dir, library.storage);
  if (inside(path, resolved(folders.projects_dir)) || inside(path, resolved(folders.exports_dir)))
    return true;
  // An issue's files and folder stay reachable for being opened and shown
  // when the screenplay recording them outlived the exports folder.
  if (command != "open_pdf" && command != "reveal_path") return false;
  const std::vector<fs::path> recorded = recorded_issue_files(library);
  return is_recorded_issue_file(given, recorded) ||
         std::any_of(recorded.begin(), recorded.end(),
                     [&](const fs::path& file) { return resolved(file.parent_path()) == path; });
}

}  // namespace

bool is_reading_command(std::string_view command) {
  return std::find(reading_commands.begin(), reading_commands.end(), command) !=
         reading_commands.end();
}

void set_path_reach_bounded(bool bound) {
  bounded = bound;
}

bool path_reach_bounded() {
  return bounded;
}

void bound_path_reach() {
  set_path_reach_bounded(true);
}

std::string note_chosen_path(const std::string& path) {
  if (path.empty() || path.front() != '/') return path;
  std::error_code error;
  const bool folder = fs::is_directory(path, error);
  const fs::path target = resolved(path);
  {
    std::lock_guard hold(chosen_lock);
    chosen_paths.push_back({target, folder});
  }
  if (target.empty() || !fs::is_symlink(fs::symlink_status(path, error))) return path;
  return target.string();
}

core::Result<void> check_path_reach(std::string_view command, const std::string& path) {
  if (!bounded) return {};
  // A link as the last component would carry the command wherever it
  // points by the time the file is used; a picked link was resolved at the
  // pick. Only showing a path (its own checks refuse links) takes one.
  fs::path last = fs::path(path).lexically_normal();
  if (!last.has_filename() && last.has_relative_path()) last = last.parent_path();
  std::error_code error;
  const bool shows = command == "reveal_path" || command == "open_pdf";
  if (!shows && fs::is_symlink(fs::symlink_status(last, error)))
    return core::fail(std::string(outside_reach_message));
  if (within_reach(command, path)) return {};
  return core::fail(std::string(outside_reach_message));
}

}  // namespace brevane::host
