#pragma once
/// Earlier versions of a screenplay: before a save replaces a file, the file
/// as it was is copied into the screenplay's folder below "backups", at most
/// one copy every ten minutes and the newest twenty kept.
///
/// A copy is named by a number, "{n}.brevane": the copied file's last-write
/// time in milliseconds since 1970. The number orders the copies for keeping
/// and pruning; whether a new copy is due is judged by the last-write times
/// of the copies themselves (when they were made). The file operations go
/// through `VersionStore`, so the rules can be tested with a fake folder and
/// a fake clock.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "brevane/core/result.hpp"
#include "brevane/format/os_error.hpp"

namespace brevane::host {

/// A new copy is due once the newest one is this old.
inline constexpr std::uint64_t earlier_version_interval_ms = 600'000;
/// Copies kept per screenplay after one is added.
inline constexpr std::size_t earlier_versions_kept = 20;

/// One earlier version: the number of its name and its path.
struct SnapshotFile {
  std::uint64_t number = 0;
  std::filesystem::path path;

  friend bool operator==(const SnapshotFile&, const SnapshotFile&) = default;
};

/// The number of an earlier version's file name: an optional "+", one or
/// more ASCII digits whose value fits in 64 bits (leading zeros allowed),
/// then ".brevane" exactly in that case. None for any other name.
std::optional<std::uint64_t> parse_snapshot_name(std::string_view name);

/// The entries of `folder` that are regular files once links are followed,
/// in the order the system lists them. Entries that cannot be read are
/// skipped; a folder that cannot be read gives nothing.
std::vector<std::filesystem::path> list_regular_files(const std::filesystem::path& folder);

/// The earlier versions in `folder` (regular files with a valid UTF-8 name
/// that `parse_snapshot_name` accepts), greatest number first; equal numbers
/// keep the listing order. Never fails: a missing folder gives nothing.
std::vector<SnapshotFile> list_snapshots(const std::filesystem::path& folder);

/// A file's last-write time in milliseconds since 1970 (links followed); none
/// when it cannot be read or lies before 1970.
std::optional<std::uint64_t> last_write_ms(const std::filesystem::path& path);

/// The system clock in whole milliseconds since 1970; 0 before 1970.
std::uint64_t now_ms();

/// The file operations behind keeping earlier versions.
struct VersionStore {
  /// `list_snapshots` of a folder.
  std::function<std::vector<SnapshotFile>(const std::filesystem::path& folder)> list;
  /// `last_write_ms` of a file.
  std::function<std::optional<std::uint64_t>(const std::filesystem::path& file)> modified_ms;
  /// Writes a whole file safely, creating its folder when missing; the file
  /// is readable by its owner only, like the screenplay's unsaved work.
  std::function<core::Result<void, format::OsError>(const std::filesystem::path& file,
                                                    std::string_view bytes)>
      write;
  /// Removes one file.
  std::function<core::Result<void, format::OsError>(const std::filesystem::path& file)> remove;
};

/// The real file system.
const VersionStore& real_version_store();

/// Whether a new copy is due at `now`, given the kept copies: yes when no
/// copy has a usable last-write time, or the newest usable one is at least
/// `earlier_version_interval_ms` old. A time up to one interval ahead of
/// `now` counts as made just now; a time further ahead was stamped by a clock
/// that has since been set back and is not usable, so that one stray copy
/// cannot hold off every later copy until the clock catches up with it.
bool earlier_version_due(const std::vector<SnapshotFile>& kept, std::uint64_t now,
                         const VersionStore& store);

/// The start of the failure to keep an earlier version; the system's error
/// follows.
inline constexpr std::string_view keep_earlier_version_failed =
    "could not keep the earlier version: ";

/// Keeps `bytes` (the file about to be replaced) as an earlier version in
/// `folder` when one is due: written as "{n}.brevane", n being `file_time`
/// or `now` when that is unknown (a copy of that name is replaced and counted
/// once), then only the new copy and the 19 other copies with the greatest
/// numbers stay; removals that fail are ignored. The new copy is always
/// kept, even when a clock set back gives it a smaller number than the
/// others. A failed write is `keep_earlier_version_failed` with the system's
/// error, and nothing is removed.
core::Result<void> keep_earlier_version(const std::filesystem::path& folder, std::string_view bytes,
                                        std::optional<std::uint64_t> file_time, std::uint64_t now,
                                        const VersionStore& store = real_version_store());

}  // namespace brevane::host
