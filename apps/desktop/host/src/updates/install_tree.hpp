#pragma once
/// Installing a release's files beside the running ones: an install root
/// holds `versions/<version>/` (one folder per release, with
/// `bin/brevane`) and the symbolic link `current` to the release in use.
///
/// A package is unpacked into a staging folder under `versions/` and only a
/// complete tree is renamed to its version's name; then a new link is
/// renamed over `current`, so `current` always names a whole release. The
/// old release stays. A failed install removes its staging folder; one that
/// was cut off (the process killed) leaves it, and the next start or the
/// next install removes it. Installs into one root take turns, also across
/// processes, by an advisory lock on its `versions/` folder.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "brevane/core/result.hpp"

namespace brevane::host {

/// The largest unpacked tree.
inline constexpr std::uint64_t max_unpacked_bytes = std::uint64_t{2} * 1024 * 1024 * 1024;

/// The failure of an install that ran out of disk space (or quota).
inline constexpr const char* disk_space_message =
    "there is not enough disk space for the update; free some space and try again";

/// The failure of a package that holds another release than the one offered.
inline std::string wrong_version_message(std::string_view holds, std::string_view offered) {
  return "the update package holds Brevane " + std::string(holds) + ", not the offered " +
         std::string(offered);
}

/// The reply when the program does not run from an install root it can
/// write (a system package).
inline constexpr const char* system_package_message =
    "This copy of Brevane is installed by the system's package manager; update it there.";

/// The install root of the running program: `override_root` when given
/// (test builds), else the folder three levels above the running program
/// when that is `<root>/versions/<version>/bin/…`, `<root>/current` is a
/// link and the root can be written. Fails with `system_package_message`.
core::Result<std::filesystem::path> find_install_root(
    const std::optional<std::filesystem::path>& override_root);

/// Reads the whole `.tar.gz` `package` without writing anything and fails as
/// `install_release_tree` would on what lies in it: a damaged archive, no
/// program, another release.
core::Result<void> check_release_package(const std::string& version,
                                         std::span<const std::uint8_t> package);

/// Removes the staging folders and the unused `current` links that cut-off
/// installs left in `root`, unless an install into `root` is running now.
void remove_interrupted_installs(const std::filesystem::path& root);

/// Unpacks the `.tar.gz` `package` into `<root>/versions/<version>` and
/// points `<root>/current` at it. The tree is the archive's top or, as
/// make-package writes it, its folder "brevane-<version>/"; a folder of
/// another release, or a share/brevane/version naming another, fails with
/// `wrong_version_message`. With `running`, the releases other than the new
/// one and the running one are removed afterwards. Returns the new program,
/// `<root>/current/bin/brevane`.
core::Result<std::filesystem::path> install_release_tree(
    const std::filesystem::path& root, const std::string& version,
    std::span<const std::uint8_t> package,
    const std::optional<std::string>& running = std::nullopt);

}  // namespace brevane::host
