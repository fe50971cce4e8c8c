#pragma once
/// Hidden temporary folders for operations that put several files in place
/// at once (a project's copy, the files of an issued revision): the work is
/// done in a folder named ".brevane-partial-{pid}-{random}" beside its
/// target and moved into place by one rename, so an operation cut off at any
/// point leaves either nothing or the whole result at the target. A partial
/// folder whose process no longer runs was left by such a cut-off run and
/// is removed by the next operation in the same folder. The home screen
/// never adopts hidden folders, so a partial one is never listed.

#include <filesystem>
#include <string_view>

#include "brevane/core/result.hpp"
#include "brevane/format/os_error.hpp"

namespace brevane::host {

/// The start of every partial folder's name.
inline constexpr std::string_view partial_folder_prefix = ".brevane-partial-";

/// Makes a new, empty partial folder (0777 less the umask, as any folder) in the existing folder
/// `parent`.
core::Result<std::filesystem::path, format::OsError> make_partial_folder(
    const std::filesystem::path& parent);

/// Removes, with their contents, the partial folders in `parent` that were
/// made by a process that no longer runs; failures are ignored.
void remove_abandoned_partial_folders(const std::filesystem::path& parent);

/// Renames the folder `from` to `to`, which must not exist, or with
/// `exchange` swaps the two folders in one step (`from` then holds what was
/// at `to`).
core::Result<void, format::OsError> move_folder_into_place(const std::filesystem::path& from,
                                                           const std::filesystem::path& to,
                                                           bool exchange);

}  // namespace brevane::host
