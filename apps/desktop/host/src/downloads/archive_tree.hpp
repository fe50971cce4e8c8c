#pragma once
/// Walking a whole gzip-compressed tar archive (an install tree) with
/// libarchive, in memory: every member is handed on in archive order, so the
/// caller can place it.
///
/// Only folders, regular files and symbolic links pass. A member whose name
/// is absolute or holds a ".." part, and a link whose target is absolute or
/// climbs out of the archive's top from the link's own folder, stop the walk
/// with a message; so do a member of another kind, a file over the cap, and
/// a stream that does not read to its end. Names lose a leading "./".

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "brevane/core/result.hpp"

namespace brevane::host {

enum class TreeEntryKind : std::uint8_t { folder, file, link };

struct TreeEntry {
  std::string path;  ///< relative, "/"-separated, never empty
  TreeEntryKind kind = TreeEntryKind::file;
  bool executable = false;         ///< a file with an execute permission bit
  std::string link_target;         ///< of a link
  std::vector<std::uint8_t> data;  ///< of a file
};

/// Calls `place` for every member; a failure of `place` ends the walk with
/// its message. Messages of the walk itself: "the update package could not
/// be read: {reason}", "the update package holds a member with an unsafe
/// name: {name}", "the update package's link {name} points outside its
/// folder", "the update package's {name} is not a file, folder or link",
/// "the update package's files are larger than {cap} bytes".
core::Result<void> walk_archive_tree(std::span<const std::uint8_t> archive, std::uint64_t total_cap,
                                     const std::function<core::Result<void>(TreeEntry&)>& place);

/// Whether `name` is relative and holds no ".." part.
bool is_safe_archive_name(std::string_view name);

/// Whether a link at `path` with `target` stays inside the archive's top.
bool link_stays_inside(std::string_view path, std::string_view target);

}  // namespace brevane::host
