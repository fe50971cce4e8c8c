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

#include "brevane/core/result.hpp"

namespace brevane::host {

/// The largest unpacked tree.
inline constexpr std::uint64_t max_unpacked_bytes = std::uint64_t{2} * 1024 * 1024 * 1024;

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

/// Removes the staging folders and the unused `current` links that cut-off
/// installs left in `root`, unless an install into `root` is running now.
void remove_interrupted_installs(const std::filesystem::path& root);

/// Unpacks the `.tar.gz` `package` into `<root>/versions/<version>` and
/// points `<root>/current` at it. Returns the new program,
/// `<root>/current/bin/brevane`.
core::Result<std::filesystem::path> install_release_tree(const std::filesystem::path& root,
                                                         const std::string& version,
                                                         std::span<const std::uint8_t> package);

}  // namespace brevane::host
