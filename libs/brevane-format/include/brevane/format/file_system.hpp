#pragma once
/// `FileSystem`: the one narrow seam through which the format library touches
/// files.
///
/// It is a plain record of operations, one per system step the safe writer
/// and the document loader take. `default_file_system()` is the real one;
/// tests copy it and replace a single operation to make exactly that step
/// fail (or to record the order of the steps), which a permission trick
/// cannot do when the tests run as root.

#include <brevane/core/result.hpp>
#include <brevane/format/os_error.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace brevane::format {

/// An open file descriptor handed out by `create_new` / `open_existing`.
using FileHandle = int;

/// The largest file a reader of user files takes in. A screenplay's text is
/// well under a megabyte; its pictures are at most 3,145,728 bytes each, a
/// third more as Base64 text, so 256 MiB holds sixty full-size pictures
/// with room to spare, while a file past it (or a device with no end) cannot
/// make the main thread read for ever or the process run out of memory.
inline constexpr std::uint64_t max_user_file_bytes = std::uint64_t{256} * 1024 * 1024;

/// Why a user file was not read: the system's error (a folder is its
/// "Is a directory"), or one of the two refusals made before reading.
struct ReadError {
  enum class Kind : std::uint8_t {
    System,      ///< `os` holds the system's error
    NotRegular,  ///< a FIFO, device or socket: reading could block or never end
    TooLarge,    ///< over `max_user_file_bytes`
  };
  Kind kind = Kind::System;
  OsError os;

  friend bool operator==(const ReadError&, const ReadError&) = default;
};

/// The display text: the system's message for `System`, "not a regular
/// file" and "file is larger than 256 MiB" for the refusals.
std::string message(const ReadError& error);

/// The file operations, each answering with nothing (or a value) or the
/// system's error. Copy the record to swap single operations.
struct FileSystem {
  /// Creates a folder with all its missing parents; an existing folder is fine.
  std::function<core::Result<void, OsError>(const std::filesystem::path& folder)>
      create_directories;
  /// Creates a file for writing only, failing if any file of that name exists
  /// (never opens or truncates an existing one). Permissions 0666 less umask.
  /// The file is held under an exclusive advisory lock (flock) while the
  /// handle is open, which is how `remove_abandoned` tells a live temporary
  /// from one whose writer died.
  std::function<core::Result<FileHandle, OsError>(const std::filesystem::path& file)> create_new;
  /// Opens an existing file for writing without truncating it.
  std::function<core::Result<FileHandle, OsError>(const std::filesystem::path& file)> open_existing;
  /// Writes all bytes, continuing short writes and retrying interrupted ones.
  std::function<core::Result<void, OsError>(FileHandle file, std::string_view bytes)> write_all;
  /// Flushes the file's data to the disk and waits for it.
  std::function<core::Result<void, OsError>(FileHandle file)> sync;
  /// Closes the file; the handle is gone even when an error is reported.
  std::function<core::Result<void, OsError>(FileHandle file)> close;
  /// Renames `from` to `to`, replacing an existing file at `to`.
  std::function<core::Result<void, OsError>(const std::filesystem::path& from,
                                            const std::filesystem::path& to)>
      rename;
  /// True when the path's status can be read (following symbolic links).
  std::function<bool(const std::filesystem::path& path)> exists;
  /// Removes one file (not a folder).
  std::function<core::Result<void, OsError>(const std::filesystem::path& file)> remove;
  /// Copies the content of `from` into a new file `to`, which must not exist
  /// (created exclusively, with `from`'s permissions less umask). A partial
  /// `to` it created is removed again when the copy fails.
  std::function<core::Result<void, OsError>(const std::filesystem::path& from,
                                            const std::filesystem::path& to)>
      copy_file;
  /// Reads a whole user file into memory. Refuses, before reading a byte,
  /// anything that is not a regular file once links are followed (`NotRegular`;
  /// a folder is the system's EISDIR) and a file over `max_user_file_bytes`
  /// (`TooLarge`, also when it grows past the cap while being read). Every
  /// reader of files the user or another program could have put there
  /// reads through this.
  std::function<core::Result<std::string, ReadError>(const std::filesystem::path& file)> read_file;
  /// Flushes a folder's entries (a rename into it) to the disk.
  std::function<core::Result<void, OsError>(const std::filesystem::path& folder)> sync_directory;
  /// The path a chain of symbolic links at `path` ends in (a relative link
  /// read from its own folder); `path` itself when it is no link or names
  /// nothing. ELOOP after 40 links.
  std::function<core::Result<std::filesystem::path, OsError>(const std::filesystem::path& path)>
      resolve_links;
  /// The permission bits (07777) of an existing file, links followed.
  std::function<core::Result<std::uint32_t, OsError>(const std::filesystem::path& file)> file_mode;
  /// Sets the permission bits of an open file.
  std::function<core::Result<void, OsError>(FileHandle file, std::uint32_t mode)> set_mode;
  /// The names of a folder's entries; nothing when it cannot be listed.
  std::function<std::vector<std::string>(const std::filesystem::path& folder)> list_names;
  /// Removes a regular file (not following a link) unless an open handle
  /// still holds its `create_new` lock. True when it was removed.
  std::function<bool(const std::filesystem::path& file)> remove_abandoned;
};

/// The real file system (POSIX calls). Shared, immutable and thread-safe.
const FileSystem& default_file_system();

/// `base` with every operation that would follow a symbolic link standing
/// as a path's last component made to take the entry itself: `read_file`
/// and the source of `copy_file` fail with ELOOP at a link (and the copy
/// with EINVAL at anything but a regular file), `exists` and `file_mode`
/// look at the entry (a link has no mode to keep: ELOOP), `resolve_links`
/// answers the path unchanged. Links in the folders before it are still
/// followed, so a path whose folder is held open ("/proc/self/fd/N/name")
/// writes exactly there; a rename over a link replaces the link.
FileSystem without_last_links(FileSystem base);

}  // namespace brevane::format
