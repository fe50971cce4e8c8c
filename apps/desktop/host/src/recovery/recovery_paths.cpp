/*
 * Turns keys, run ids and screenplay ids into paths under the application-data folder, and creates
 * that folder. Keys and screenplay ids are checked purely as text before they are joined to a
 * folder, and a refused one gives nullopt. No lookup here touches the disk, so a returned path may
 * name a file that does not exist.
 */
#include "recovery/recovery_paths.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "app_paths.hpp"

namespace brevane::host {
namespace {

constexpr std::string_view unsaved_prefix = "unsaved:";
constexpr std::string_view saved_prefix = "saved:";

bool is_id_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

// A safe name that ends in `suffix`; the suffix alone is a name too.
bool is_safe_name_with(std::string_view name, std::string_view suffix) {
  return is_safe_file_name(name) && name.ends_with(suffix);
}

}  // namespace

RecoveryFolders recovery_folders_in(const std::filesystem::path& app_data) {
  return RecoveryFolders{app_data, app_data / "recovery", app_data / "backups"};
}

core::Result<RecoveryFolders> recovery_folders() {
  auto app_data = app_data_folder();
  if (!app_data) return core::fail(app_data_error(app_data.error()));
  return recovery_folders_in(*app_data);
}

core::Result<void, format::OsError> create_app_data_folder(const RecoveryFolders& folders) {
  const std::filesystem::path& folder = folders.app_data;
  std::error_code error;
  // Missing parents get the default permissions; only the last folder is made by the mkdir below,
  // which can set 0700 as it creates it.
  if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path(), error);
  if (error) return core::fail(format::OsError{error.value()});
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    return core::fail(format::last_os_error());
  return {};
}

bool is_safe_file_name(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The explicit length 4 keeps the NUL in the searched set; a view built from the bare literal
  // would stop before it and let such names pass.
  return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

bool is_screenplay_id(std::string_view id) {
  return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), is_id_char);
}

std::optional<std::filesystem::path> recovery_copy_path(const std::filesystem::path& recovery_dir,
                                                        std::string_view run_id,
                                                        std::string_view screenplay_id) {
  if (!is_screenplay_id(screenplay_id)) return std::nullopt;
  std::string name(run_id);
  name += '_';
  name += screenplay_id;
  name += ".json";
  // Run "ab12" and screenplay "s-1" give "ab12_s-1.json". A screenplay id cannot hold an
  // underscore, so the last one in the name always divides the two parts.
  return recovery_dir / name;
}

std::optional<std::filesystem::path> recovery_key_path(const RecoveryFolders& folders,
                                                       std::string_view key) {
  if (key.starts_with(unsaved_prefix)) {
    std::string_view file = key.substr(unsaved_prefix.size());
    if (!is_safe_name_with(file, ".json")) return std::nullopt;
    return folders.recovery_dir / std::string(file);
  }
  if (!key.starts_with(saved_prefix)) return std::nullopt;
  std::string_view rest = key.substr(saved_prefix.size());
  // Only the first slash splits the key. In "saved:ab/c/d.brevane" the folder is "ab" and the file
  // "c/d.brevane", which the name check then refuses for its slash, so no deeper path gets
  // through.
  const std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) {
    if (!is_safe_name_with(rest, ".brevane.bak")) return std::nullopt;
    return folders.backups_dir / std::string(rest);
  }
  std::string_view folder = rest.substr(0, slash);
  std::string_view file = rest.substr(slash + 1);
  if (!is_screenplay_id(folder) || !is_safe_name_with(file, ".brevane")) return std::nullopt;
  return folders.backups_dir / std::string(folder) / std::string(file);
}

}  // namespace brevane::host
