#pragma once
/// Where Brevane keeps its own files: the per-user application-data folder
/// named by the application identifier.

#include <filesystem>
#include <string>

#include "brevane/core/result.hpp"

namespace brevane::host {

/// The identifier that names the application-data folder.
inline constexpr const char* app_identifier = "app.brevane.desktop";

/// `$XDG_DATA_HOME/app.brevane.desktop`, with XDG's default of
/// `~/.local/share` when the variable is unset, empty or relative. Fails with
/// the reason the folder cannot be told (no home folder); creates nothing.
core::Result<std::filesystem::path> app_data_folder();

/// "could not locate Brevane app data: {reason}".
std::string app_data_error(const std::string& reason);

}  // namespace brevane::host
