#include "file_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace brevane::host {
namespace {

int open_lock_file(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  // A folder can be locked as it is.
  if (fd < 0 && errno == EISDIR) fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT && path.has_parent_path()) {
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    ::chmod(path.parent_path().c_str(), 0700);
    fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  }
  return fd;
}

// flock with `operation`, again after a signal; false when it fails.
bool lock_file(int fd, int operation) {
  while (::flock(fd, operation) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

}  // namespace

FileLock::FileLock(const std::filesystem::path& path) : fd_(open_lock_file(path)) {
  if (fd_ >= 0 && !lock_file(fd_, LOCK_EX)) {
    ::close(fd_);
    fd_ = -1;
  }
}

FileLock FileLock::try_lock(const std::filesystem::path& path) {
  FileLock lock;
  lock.fd_ = open_lock_file(path);
  if (lock.fd_ >= 0 && !lock_file(lock.fd_, LOCK_EX | LOCK_NB)) {
    ::close(lock.fd_);
    lock.fd_ = -1;
  }
  return lock;
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the last descriptor drops the lock
}

}  // namespace brevane::host
