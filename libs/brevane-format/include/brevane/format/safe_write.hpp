#pragma once
/// Safe file writing: every file the native side writes goes through a
/// temporary file beside the target that is written whole, flushed to the
/// disk, closed, and only then moved over the target in one step.
///
/// A reader therefore never sees a half-written file, and a failed write
/// leaves the old target exactly as it was and no temporary behind. The
/// operations know nothing of what they write; they answer with the system's
/// error unchanged and each caller wraps it in its own words.
///
/// `write_file_atomically` is the whole protocol. Its steps are public too
/// (`parent_folder`, `temporary_path`, `write_new_file`, `replace_file`) so
/// writers with their own error wording can follow the same order. Every
/// operation takes the file-system seam last; it defaults to the real one.

#include <brevane/core/result.hpp>
#include <brevane/format/file_system.hpp>
#include <brevane/format/os_error.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace brevane::format {

/// The folder a target lives in: the part before its last separator, or "."
/// for a bare file name.
std::filesystem::path parent_folder(const std::filesystem::path& target);

/// A fresh temporary path beside `target`: its file name, ".", `purpose`,
/// ".", a new random version-4 UUID in lower-case hyphenated form, and
/// ".tmp" (Pilot.brevane -> Pilot.brevane.write.<uuid>.tmp). A target
/// without a file name gives a name that starts with the point. Draws a new
/// UUID on every call.
std::filesystem::path temporary_path(const std::filesystem::path& target, std::string_view purpose);

/// The backup file of `path`: its file name with ".bak" appended, in the
/// same folder (Pilot.brevane -> Pilot.brevane.bak).
std::filesystem::path backup_path(const std::filesystem::path& path);

/// Creates `temporary` (only if no file of that name exists), writes all
/// `bytes`, flushes them to the disk and closes it. If creating fails,
/// nothing was made and the error is returned; a failure after that deletes
/// the temporary (ignoring the deletion's own error) and returns the first
/// error.
core::Result<void, OsError> write_new_file(const std::filesystem::path& temporary,
                                           std::string_view bytes,
                                           const FileSystem& fs = default_file_system());

/// `write_new_file` that first gives the new file the permission bits `mode`
/// when one is given (a failure to set them fails the write).
core::Result<void, OsError> write_new_file(const std::filesystem::path& temporary,
                                           std::string_view bytes,
                                           std::optional<std::uint32_t> mode,
                                           const FileSystem& fs = default_file_system());

/// Moves a finished temporary over `target`. A target whose status cannot be
/// read gets the ordinary rename; an existing one is replaced by a rename
/// written through to the disk (the folder is flushed, and a failure of that
/// flush is returned). Does not delete the temporary on failure.
core::Result<void, OsError> replace_file(const std::filesystem::path& temporary,
                                         const std::filesystem::path& target,
                                         const FileSystem& fs = default_file_system());

/// True when `name` is a temporary that `temporary_path` makes for a target
/// named `target_name`, whatever its purpose word (lower-case ASCII letters):
/// "<target_name>.<purpose>.<uuid>.tmp" with a version-4 UUID in lower-case
/// hyphenated form.
bool is_temporary_of(std::string_view name, std::string_view target_name);

/// Removes the temporaries that writes of `target` left behind when they were
/// killed: the entries of its folder that `is_temporary_of` its name and
/// whose writer no longer holds them open (`FileSystem::remove_abandoned`).
/// Failures are ignored; nothing else is ever touched.
void remove_stale_temporaries(const std::filesystem::path& target,
                              const FileSystem& fs = default_file_system());

/// Makes `bytes` the whole new content of `target`: follows symbolic links at
/// `target` to the file they name (the link stays, its file is replaced),
/// creates that file's folder with all missing parents, removes temporaries
/// that killed writes of it left, writes a temporary named with `purpose`
/// ("write" for the general writer, "save" for screenplays) with the
/// permissions of the file it replaces (a new file gets 0666 less umask),
/// then replaces the file with it. On failure the target is untouched (never
/// deleted or truncated), no temporary is left, and the system's error is
/// returned. A temporary name that already exists fails the write; it is not
/// retried.
core::Result<void, OsError> write_file_atomically(const std::filesystem::path& target,
                                                  std::string_view bytes,
                                                  std::string_view purpose = "write",
                                                  const FileSystem& fs = default_file_system());

/// `write_file_atomically` for files only this user may read (recovery
/// copies, earlier versions): the file is always 0600, whatever it replaces.
core::Result<void, OsError> write_private_file_atomically(
    const std::filesystem::path& target, std::string_view bytes,
    const FileSystem& fs = default_file_system());

/// `write_file_atomically` for binary content (PDF and the like).
inline core::Result<void, OsError> write_file_atomically(
    const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
    std::string_view purpose = "write", const FileSystem& fs = default_file_system()) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return write_file_atomically(target, text, purpose, fs);
}

/// Makes `destination` an exact copy of `source` by the same protocol: the
/// system's copy into a temporary named with the purpose "backup", flushed,
/// then moved over the destination. On failure the destination is untouched
/// and no temporary is left.
core::Result<void, OsError> copy_file_atomically(const std::filesystem::path& source,
                                                 const std::filesystem::path& destination,
                                                 const FileSystem& fs = default_file_system());

}  // namespace brevane::format
