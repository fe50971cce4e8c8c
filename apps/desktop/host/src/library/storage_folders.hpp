#pragma once
/// The two starting folders of every library command and the two storage
/// folders the user may move.
///
/// `StorageRoots` are the application-data folder ($XDG_DATA_HOME/
/// app.brevane.desktop) and the "Brevane" folder inside the user's Documents
/// folder, which the XDG user-dirs file names (XDG_DOCUMENTS_DIR) and
/// which is otherwise ~/Documents. The storage folders in effect
/// (`StorageLocations`) are the user's choices kept in "library.json", or
/// "Projects" and "Exports" inside the Brevane folder. Nothing is created
/// when resolved; nothing is held between commands.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "brevane/core/result.hpp"
#include "brevane/json/json_write.hpp"

namespace brevane::host {

/// Where the library lives and where its default folders go.
struct StorageRoots {
  std::filesystem::path app_data_dir;   ///< holds library.json and preview-cache.json
  std::filesystem::path documents_dir;  ///< Documents/Brevane, parent of the defaults
};

/// The user's chosen folders, stored exactly as sent; none means the
/// default is in effect.
struct StoragePreferences {
  std::optional<std::filesystem::path> projects_dir;
  std::optional<std::filesystem::path> exports_dir;

  friend bool operator==(const StoragePreferences&, const StoragePreferences&) = default;
};

/// Which storage folder a change is about.
enum class StorageKind : std::uint8_t { projects, exports };

/// "projects" or "exports": the kind's word in arguments and messages.
std::string_view storage_kind_word(StorageKind kind);

/// The storage folders in effect and their defaults.
struct StorageLocations {
  std::filesystem::path projects_dir;
  std::filesystem::path exports_dir;
  std::filesystem::path default_projects_dir;
  std::filesystem::path default_exports_dir;
};

/// What the folder look-up reads of the environment; empty when unset.
struct XdgEnvironment {
  std::string home;
  std::string config_home;
};

/// HOME and XDG_CONFIG_HOME of this process.
XdgEnvironment xdg_environment();

/// The Documents folder that a user-dirs file (`$XDG_CONFIG_HOME/
/// user-dirs.dirs`) names in its XDG_DOCUMENTS_DIR line: a quoted value that
/// is "$HOME" followed by "/..." (or nothing), or an absolute path;
/// backslashes quote the next character; the last valid line wins. None when
/// no line names one, or a "$HOME" value meets an empty `home`.
std::optional<std::filesystem::path> documents_dir_from_user_dirs(std::string_view file,
                                                                  const std::string& home);

/// The user's Documents folder: the user-dirs file of `environment`
/// (config home, else home/.config), else home/Documents. Fails with
/// "could not locate your Documents folder: unknown path" when neither
/// gives an absolute folder.
core::Result<std::filesystem::path> documents_folder(const XdgEnvironment& environment);

/// The application-data folder and Documents/Brevane of this process's
/// user, or "could not locate Brevane app data: {}" /
/// "could not locate your Documents folder: unknown path".
core::Result<StorageRoots> resolve_storage_roots();

/// The folders in effect: each stored preference, else its default
/// (documents_dir / "Projects", documents_dir / "Exports"). Pure.
StorageLocations storage_folders(const std::filesystem::path& documents_dir,
                                 const StoragePreferences& preferences);

/// Creates `folder` with its missing parents (an existing folder is fine),
/// or fails with "could not create the {kind} folder {folder}: {system
/// error}".
core::Result<void> create_storage_folder(const std::filesystem::path& folder,
                                         std::string_view kind_word);

/// Writes the compact object {projectsDir, exportsDir, defaultProjectsDir,
/// defaultExportsDir}; false (the text then unusable) when a path is not
/// valid UTF-8.
bool write_storage_locations(json::JsonWriter& writer, const StorageLocations& locations);

/// The message of a reply whose path is not valid UTF-8.
inline constexpr std::string_view invalid_path_message = "path contains invalid UTF-8 characters";

}  // namespace brevane::host
