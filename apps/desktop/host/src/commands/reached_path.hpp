#pragma once
/// A path argument held where the reach check found it. Checking a path and
/// then opening it again by name would follow whatever link stands there by
/// then, so once the reach is bounded the path's folder is opened once
/// (links in it followed), the reach is judged on that open folder's real
/// path, and the file is then used only through the open folder: its
/// `at()` path is "/proc/self/fd/N/name", which the kernel walks from the
/// held folder, never from the path's text again. A link as the last
/// component is refused with `outside_reach_message` (the native dialog
/// turns a picked link into its target), and `files()` never follows one
/// that appears there later: a read fails, a rename replaces the link.
///
/// An unbounded run (developer tools) uses the path as given.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "brevane/core/result.hpp"
#include "brevane/format/file_system.hpp"
#include "commands/arguments.hpp"

namespace brevane::host {

class ReachedPath {
 public:
  ReachedPath(ReachedPath&& other) noexcept;
  ReachedPath& operator=(ReachedPath&&) = delete;
  ReachedPath(const ReachedPath&) = delete;
  ~ReachedPath();

  /// The path as the page sent it: what replies, messages and the library
  /// name.
  const std::string& given() const { return given_; }
  /// Where the file is opened, created or replaced.
  const std::filesystem::path& at() const { return at_; }
  /// The file operations to use at `at()`.
  const format::FileSystem& files() const { return *files_; }

  /// Holds `path` for `command` (its reach already checked by name):
  /// opens its folder, making missing folders first for a command that
  /// writes, and judges the reach again on what was opened.
  static core::Result<ReachedPath> hold(std::string_view command, const std::string& path);

  /// Holds the folder `path` itself, for a command that works inside it:
  /// `at()` is then the open folder ("/proc/self/fd/N"), so nothing below
  /// it is reached through a link put in its place. A folder that cannot
  /// be opened gives an `at()` where nothing exists.
  static core::Result<ReachedPath> hold_folder(std::string_view command, const std::string& path);

  /// `at()`'s neighbour `beside` (a path in the same folder as `at()`, or
  /// inside it for a held folder) under the path as given.
  std::filesystem::path named(const std::filesystem::path& beside) const;

 private:
  ReachedPath(int folder, std::string given, std::filesystem::path at,
              const format::FileSystem& files, bool whole_folder = false);

  int folder_;
  std::string given_;
  std::filesystem::path at_;
  const format::FileSystem* files_;
  std::shared_ptr<const format::FileSystem> failing_;  // when the folder could not be opened
  bool whole_folder_;                                  // `at()` is the held folder itself
};

/// `path_argument`, held.
core::Result<ReachedPath> reached_path_argument(const Invocation& call, std::string_view key);
/// `path_argument`, held as a folder.
core::Result<ReachedPath> reached_folder_argument(const Invocation& call, std::string_view key);

}  // namespace brevane::host
