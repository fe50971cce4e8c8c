#pragma once
/// Changing names and places on disk for the library's actions, always
/// without writing over anything: renames and moves use
/// renameat2(RENAME_NOREPLACE), copies create their files exclusively, and a
/// new screenplay is written beside its place and moved in the same way.
/// A name taken a moment after it was chosen therefore fails the step with
/// the system's "File exists" instead of replacing the other file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "brevane/core/document.hpp"
#include "brevane/core/result.hpp"
#include "brevane/format/document_error.hpp"
#include "brevane/format/os_error.hpp"

namespace brevane::host {

/// '"{name}" already exists there.' with the last component of `path`.
std::string already_exists_message(const std::filesystem::path& path);

/// The path beside `path` that `name` gives: the sanitised name, with "."
/// and `extension` when one is given. Fails with "Type a name with letters
/// or numbers." (nothing usable) or "That item has no parent folder.".
/// Does not look at the disk.
core::Result<std::filesystem::path> sibling_path_for_name(
    const std::filesystem::path& path, std::string_view name,
    std::optional<std::string_view> extension);

/// Renames `from` to `to` unless something (a dangling link included)
/// already exists at `to`.
core::Result<void, format::OsError> rename_no_replace(const std::filesystem::path& from,
                                                      const std::filesystem::path& to);

/// Gives `from` the name `to`. When both name one file written differently
/// (a change of letter case on a case-blind mount) it goes through a hidden
/// temporary name in the same folder; otherwise something at `to` fails with
/// `already_exists_message`. Other failures give the system's error text;
/// after a failed second step the item goes back to its old name.
core::Result<void> rename_on_disk(const std::filesystem::path& from,
                                  const std::filesystem::path& to);

/// Moves the file `from` to the free path `to`: a rename, or across file
/// systems an exclusive copy followed by removing `from` (which stays, with
/// the copy, when it cannot be removed).
core::Result<void, format::OsError> move_file(const std::filesystem::path& from,
                                              const std::filesystem::path& to);

/// Creates the folder `folder` alone: an existing one or a missing parent
/// is an error.
core::Result<void, format::OsError> make_folder(const std::filesystem::path& folder);

/// Copies the entries of `source` into the existing folder `target`:
/// folders recursively, regular files with their content and permission
/// bits; symbolic links and special files (FIFOs, devices, sockets) are
/// left out. The first error ends the copy; what was copied stays.
core::Result<void, format::OsError> copy_folder_entries(const std::filesystem::path& source,
                                                        const std::filesystem::path& target);

/// `make_folder` of `target`, then `copy_folder_entries`.
core::Result<void, format::OsError> copy_folder_tree(const std::filesystem::path& source,
                                                     const std::filesystem::path& target);

/// Removes `folder` with everything in it (links themselves, never what
/// they point to); failures are ignored.
void remove_tree(const std::filesystem::path& folder);

/// Writes `document` as a new screenplay file at `path`: validated and
/// encoded first, FDX paragraphs kept in the plain form written whole (its
/// `DocumentError`, nothing written), then a temporary
/// beside it moved to `path` without replacing anything (`Save` with the
/// system's error; no temporary left behind).
core::Result<void, format::DocumentError> write_new_screenplay(
    const std::filesystem::path& path, const core::BrevaneDocument& document);

}  // namespace brevane::host
