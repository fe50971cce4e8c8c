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
  /// What becomes of a link, FIFO, device or socket at the lock's path:
  /// never followed or waited on, it is either left (nothing is held) or
  /// replaced by a fresh file in the same folder.
  enum class Damaged { left, replaced };

  /// Blocks until the lock on `path` is held. The file is made (0600) when
  /// missing, with its folder (0700); an existing folder is locked itself.
  /// When no file can be used nothing is held, and `error()` says why.
  explicit FileLock(const std::filesystem::path& path, Damaged damaged = Damaged::left);
  FileLock(FileLock&& other) noexcept : fd_(other.fd_), error_(other.error_) { other.fd_ = -1; }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  /// Whether the lock is held (the file could be opened).
  bool held() const { return fd_ >= 0; }
  /// The system's error code when the lock is not held (EWOULDBLOCK for a
  /// lock another process holds).
  int error() const { return error_; }

  /// Takes the lock on `path` only when nobody holds it; a lock that is
  /// not held tells the caller another process is at work.
  static FileLock try_lock(const std::filesystem::path& path);

 private:
  FileLock(const std::filesystem::path& path, bool wait, Damaged damaged);
  int fd_ = -1;
  int error_ = 0;
};

}  // namespace brevane::host
