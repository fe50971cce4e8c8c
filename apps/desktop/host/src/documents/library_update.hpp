#pragma once
/// What a save tells the library: after `save_document` has written a
/// screenplay, the library records it (its item, the recent list and the
/// preview cache) and names the project folder that holds it. A failure
/// here never fails the save: the save answers no project instead.

#include <filesystem>
#include <functional>

#include "brevane/core/document.hpp"
#include "brevane/core/result.hpp"
#include "commands/replies.hpp"

namespace brevane::host {

/// The library's step after a save: the project that holds the screenplay
/// (or none), or a message when the library could not be updated.
using LibraryUpdate = std::function<core::Result<ProjectRef>(
    const std::filesystem::path& path, const core::BrevaneDocument& document)>;

/// The library step of a save in this user's library (`note_saved_screenplay`
/// with the storage roots of this process): the project, or the message of
/// locating the folders or writing the library.
core::Result<ProjectRef> library_after_save(const std::filesystem::path& path,
                                            const core::BrevaneDocument& document);

}  // namespace brevane::host
