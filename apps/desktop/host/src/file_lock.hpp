#pragma once
/// An advisory lock shared with other processes: `flock` on a small lock
/// file. Two running copies of the program, or the program and a developer
/// tool, that lock the same file never hold it at once; the kernel drops the
/// lock when its holder ends, however it ends, so a killed holder never
/// leaves a file locked. Separate opens of the file conflict too, so threads
/// of one process are kept apart as well.

#include <filesystem>

namespace brevane::host {

class FileLock {
 public:
  /// Blocks until the lock on `path` is held. The file is made (0600) when
  /// missing, with its folder (0700); an existing folder is locked itself.
  /// When the file cannot be opened at all nothing is held: the caller's own
  /// reads and writes then meet the same fault and report it.
  explicit FileLock(const std::filesystem::path& path);
  FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  /// Whether the lock is held (the file could be opened).
  bool held() const { return fd_ >= 0; }

  /// Takes the lock on `path` only when nobody holds it; a lock that is
  /// not held tells the caller another process is at work.
  static FileLock try_lock(const std::filesystem::path& path);

 private:
  FileLock() = default;
  int fd_ = -1;
};

}  // namespace brevane::host
