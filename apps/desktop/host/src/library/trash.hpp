#pragma once
/// The user's trash: a file or folder goes into the freedesktop.org trash
/// through GIO, where it can be restored; nothing is ever deleted outright,
/// and when the trash cannot take it, it stays where it is.

#include <filesystem>
#include <string>

#include "brevane/core/result.hpp"

namespace brevane::host {

/// Moves `path` (a file, or a folder with everything in it) into the trash.
/// The path is made absolute and its parent folder canonical; the last
/// component is kept as it is, so a link itself is trashed, not its target.
/// Fails with the description of what went wrong; then nothing has moved.
core::Result<void> move_to_trash(const std::filesystem::path& path);

}  // namespace brevane::host
