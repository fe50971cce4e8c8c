#pragma once
/// Where recovery copies and earlier versions live, and the only road from a
/// recovery key (a text the page sends back) to a file.
///
/// Both kinds of copy lie in the application-data folder: recovery copies
/// directly in "recovery", earlier versions in one folder per screenplay in
/// "backups". Keys come from the page and are untrusted, so a key becomes a
/// path only through `recovery_key_path`, which accepts a fixed set of shapes
/// and can name a file only directly in "recovery", directly in "backups" or
/// in a folder directly below "backups".

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "brevane/core/result.hpp"
#include "brevane/format/os_error.hpp"

namespace brevane::host {

/// The two folders of kept copies; neither is created when located.
struct RecoveryFolders {
  std::filesystem::path app_data;      ///< the application-data folder
  std::filesystem::path recovery_dir;  ///< app_data / "recovery"
  std::filesystem::path backups_dir;   ///< app_data / "backups"
};

/// The folders inside `app_data`.
RecoveryFolders recovery_folders_in(const std::filesystem::path& app_data);

/// The folders in this user's application-data folder, or "could not locate
/// Brevane app data: {}" when it cannot be told.
core::Result<RecoveryFolders> recovery_folders();

/// Creates the application-data folder (with its missing parents) before
/// anything is written into it. The folder itself is made readable by its
/// owner only (0700), since it holds unsaved work; a folder that already
/// exists is left as it is.
core::Result<void, format::OsError> create_app_data_folder(const RecoveryFolders& folders);

/// Not empty, neither "." nor "..", and free of "/", "\", ":" and NUL (a NUL
/// would cut the name short at the system call).
bool is_safe_file_name(std::string_view name);

/// 1 to 64 characters, each an ASCII letter, an ASCII digit or "-".
bool is_screenplay_id(std::string_view id);

/// "{run}_{screenplay}.json" in the recovery folder, or none when the
/// screenplay id breaks `is_screenplay_id`.
std::optional<std::filesystem::path> recovery_copy_path(const std::filesystem::path& recovery_dir,
                                                        std::string_view run_id,
                                                        std::string_view screenplay_id);

/// The file a recovery key names, or none when the key is not one of:
/// "unsaved:F" (F a safe name ending in ".json": recovery/F),
/// "saved:D/F" (D a screenplay id, F a safe name ending in ".brevane":
/// backups/D/F), "saved:F" (F a safe name ending in ".brevane.bak":
/// backups/F). Prefixes and suffixes are compared byte for byte.
std::optional<std::filesystem::path> recovery_key_path(const RecoveryFolders& folders,
                                                       std::string_view key);

/// The message for a key that `recovery_key_path` refuses.
inline constexpr std::string_view unknown_copy_message = "That copy is not one Recover keeps.";

}  // namespace brevane::host
