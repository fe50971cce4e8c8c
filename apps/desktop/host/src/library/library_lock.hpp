#pragma once
/// The one lock of the library: every command body that reads
/// "library.json" or "preview-cache.json" in order to write one of them back
/// holds it from that read until its reply is ready, so two such bodies
/// never interleave, in this process or in another copy of the program (or
/// brevane-invoke) using the same application-data folder. It guards no data
/// of its own, is not re-entrant, and a body that throws releases it on the
/// way out (the files are only ever replaced whole, so nothing half-written
/// is left behind).
///
/// Inside one process a mutex keeps threads apart; across processes an
/// advisory lock on "library.json.lock" beside the library does.

#include <filesystem>
#include <mutex>
#include <string_view>

#include "file_lock.hpp"

namespace brevane::host {

/// The lock file's name in the application-data folder.
inline constexpr std::string_view library_lock_file_name = "library.json.lock";

/// Holds the library lock of `app_data_dir` for its lifetime. A damaged
/// lock file (a link, a FIFO) is replaced by a fresh one; when none can be
/// opened the change must not go on unlocked: `write_library` and
/// `write_preview_cache` on this thread then refuse to write.
class LibraryLock {
 public:
  explicit LibraryLock(const std::filesystem::path& app_data_dir);
  LibraryLock(const LibraryLock&) = delete;
  LibraryLock& operator=(const LibraryLock&) = delete;
  ~LibraryLock();

 private:
  std::unique_lock<std::mutex> process_;
  FileLock file_;
  const LibraryLock* outer_;
};

/// 0 when this thread holds no `LibraryLock` or holds it with its file
/// locked; otherwise the system's error code of the lock file that could
/// not be locked, for the write to refuse with.
int library_lock_failure();

}  // namespace brevane::host
