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

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace brevane::format {

/// An open file descriptor handed out by `create_new` / `open_existing`.
using FileHandle = int;

/// The file operations, each answering with nothing (or a value) or the
/// system's error. Copy the record to swap single operations.
struct FileSystem {
  /// Creates a folder with all its missing parents; an existing folder is fine.
  std::function<core::Result<void, OsError>(const std::filesystem::path& folder)>
      create_directories;
  /// Creates a file for writing only, failing if any file of that name exists
  /// (never opens or truncates an existing one). Permissions 0666 less umask.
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
  /// Reads a whole file into memory.
  std::function<core::Result<std::string, OsError>(const std::filesystem::path& file)> read_file;
  /// Flushes a folder's entries (a rename into it) to the disk.
  std::function<core::Result<void, OsError>(const std::filesystem::path& folder)> sync_directory;
};

/// The real file system (POSIX calls). Shared, immutable and thread-safe.
const FileSystem& default_file_system();

}  // namespace brevane::format
