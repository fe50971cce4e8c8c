#include "file_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "brevane/core/uuid.hpp"

namespace brevane::host {
namespace {

namespace fs = std::filesystem;

// Rounds of replacing a damaged lock file, or of finding the locked file
// replaced under the lock, before giving up; each needs another process to
// change the file again in between.
constexpr int max_rounds = 16;

// O_NONBLOCK: a FIFO put at the lock's path must not hold the open.
int open_existing(const fs::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  // A folder can be locked as it is.
  if (fd < 0 && errno == EISDIR) fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return fd;
}

bool lockable(int fd) {
  struct ::stat status {};
  return ::fstat(fd, &status) == 0 && (S_ISREG(status.st_mode) || S_ISDIR(status.st_mode));
}

// flock with `operation`, again after a signal; false when it fails.
bool lock_file(int fd, int operation) {
  while (::flock(fd, operation) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

bool lockable_at(const fs::path& path) {
  struct ::stat named {};
  return ::lstat(path.c_str(), &named) == 0 && (S_ISREG(named.st_mode) || S_ISDIR(named.st_mode));
}

// Puts a fresh lock file in the place of what stands at `path` (a link, a
// FIFO, a socket), by one rename in the same folder, so no process ever
// finds the name empty and makes a second lock file of its own. Several
// processes may have found the same damaged file: the folder's own lock
// lets one replace it at a time, and the others then find the fresh file
// in place and keep it, for renaming over it would take it from under the
// lock its maker already holds.
bool replace_damaged(const fs::path& path) {
  const fs::path folder_path = path.has_parent_path() ? path.parent_path() : fs::path(".");
  const int folder = ::open(folder_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return false;
  bool replaced = lock_file(folder, LOCK_EX);
  if (replaced && !lockable_at(path)) {
    const fs::path fresh = folder_path / ("." + path.filename().string() + "." +
                                          core::format_uuid(core::new_uuid_v4()) + ".tmp");
    const int fd =
        ::open(fresh.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    replaced = fd >= 0;
    if (fd >= 0) ::close(fd);
    if (replaced && ::rename(fresh.c_str(), path.c_str()) != 0) {
      const int error = errno;
      ::unlink(fresh.c_str());
      errno = error;
      replaced = false;
    }
  }
  const int error = errno;
  ::close(folder);  // drops the folder's lock
  errno = error;
  return replaced;
}

int open_lock_file(const fs::path& path, bool replace, int& error) {
  for (int round = 0; round < max_rounds; ++round) {
    int fd = open_existing(path);
    if (fd < 0 && errno == ENOENT && path.has_parent_path()) {
      std::error_code ignored;
      fs::create_directories(path.parent_path(), ignored);
      ::chmod(path.parent_path().c_str(), 0700);
      fd = open_existing(path);
    }
    if (fd >= 0 && lockable(fd)) return fd;
    error = fd >= 0 ? EINVAL : errno;
    if (fd >= 0) ::close(fd);
    // A link (ELOOP through O_NOFOLLOW), a socket (ENXIO) or a FIFO or
    // device (opened, not lockable) is replaced; other failures stand.
    if (!replace || (fd < 0 && error != ELOOP && error != ENXIO)) return -1;
    if (!replace_damaged(path)) {
      error = errno;
      return -1;
    }
  }
  return -1;
}

// Whether the file locked through `fd` is still the one at `path`: another
// process may have replaced a damaged file there between the open and the
// lock, and then holds a lock of its own on the new one.
bool still_at(int fd, const fs::path& path) {
  struct ::stat held {};
  struct ::stat named {};
  return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

}  // namespace

FileLock::FileLock(const fs::path& path, bool wait, Damaged damaged) {
  for (int round = 0; round < max_rounds; ++round) {
    fd_ = open_lock_file(path, damaged == Damaged::replaced, error_);
    if (fd_ < 0) return;
    if (!lock_file(fd_, wait ? LOCK_EX : LOCK_EX | LOCK_NB)) {
      error_ = errno;
      break;
    }
    if (still_at(fd_, path)) return;
    ::close(fd_);
    fd_ = -1;
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

FileLock::FileLock(const fs::path& path, Damaged damaged) : FileLock(path, true, damaged) {}

FileLock FileLock::try_lock(const fs::path& path) {
  return FileLock(path, false, Damaged::left);
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor drops the lock
}

}  // namespace brevane::host
