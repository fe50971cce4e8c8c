/*
 * Works out the per-user data folder from environment variables alone, without looking at the
 * disk.
 */
#include "app_paths.hpp"

#include <cstdlib>

namespace brevane::host {
namespace {

// XDG only honours absolute paths; a relative value is treated as unset.
std::filesystem::path absolute_env(const char* name) {
  const char* value = std::getenv(name);
  // An empty path tells the caller that there is no usable value.
  if (value == nullptr || *value == '\0') return {};
  std::filesystem::path path(value);
  return path.is_absolute() ? path : std::filesystem::path{};
}

}  // namespace

core::Result<std::filesystem::path> app_data_folder() {
  std::filesystem::path base = absolute_env("XDG_DATA_HOME");
  if (base.empty()) {
    // HOME must be absolute as well; HOME=/home/u without XDG_DATA_HOME gives
    // /home/u/.local/share/app.brevane.desktop.
    std::filesystem::path home = absolute_env("HOME");
    if (home.empty()) return core::fail("the home folder is not set");
    base = home / ".local" / "share";
  }
  return base / app_identifier;
}

std::string app_data_error(const std::string& reason) {
  return "could not locate Brevane app data: " + reason;
}

}  // namespace brevane::host
