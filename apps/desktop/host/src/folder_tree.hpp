#pragma once
/// Copying a folder's entries into another folder without ever following a
/// symbolic link: every folder and file is opened relative to its open
/// parent with O_NOFOLLOW, so a link anywhere in the tree (to a folder
/// outside it, in a loop, or to nothing) is met as a link and never leads
/// the copy out of the tree. Such a link is copied as a link or left out,
/// and changes nothing but its own entry either way.

#include <filesystem>
#include <functional>
#include <string_view>

#include "brevane/core/result.hpp"
#include "brevane/format/os_error.hpp"

namespace brevane::host {

struct TreeCopy {
  /// Regular files become hard links of the originals (a copy of the
  /// content where the file system cannot link them) instead of copies.
  bool hard_links = false;
  /// Symbolic links are made again with the same text; otherwise left out.
  bool keep_links = false;
  /// Entries directly in the source folder that are not copied.
  std::function<bool(std::string_view name)> skip_top = {};
  /// Called after each regular file.
  std::function<void()> after_file = {};
  /// The source folder itself may be reached through a link (a path the
  /// person running a developer tool typed); otherwise a link there fails
  /// the copy with ELOOP.
  bool follow_source = false;
};

/// Copies the entries of the folder `source` into the existing folder
/// `target` as `how` says: folders with their permission bits, regular
/// files with their content and permission bits. FIFOs, devices and
/// sockets are left out. The first error ends the copy; what was copied
/// stays. `target` is opened as its path says, `source` too but for a link
/// as its last component (`follow_source`); nothing below them is reached
/// through a link.
core::Result<void, format::OsError> copy_tree_entries(const std::filesystem::path& source,
                                                      const std::filesystem::path& target,
                                                      const TreeCopy& how);

}  // namespace brevane::host
