#include "library/library_lock.hpp"

#include <cerrno>

namespace brevane::host {
namespace {

std::mutex& process_lock() {
  static std::mutex lock;
  return lock;
}

// The innermost lock this thread holds.
thread_local const LibraryLock* current = nullptr;
thread_local int current_failure = 0;

}  // namespace

LibraryLock::LibraryLock(const std::filesystem::path& app_data_dir)
    : process_(process_lock()),
      file_(app_data_dir / library_lock_file_name, FileLock::Damaged::replaced),
      outer_(current) {
  current = this;
  current_failure = file_.held() ? 0 : (file_.error() != 0 ? file_.error() : EACCES);
}

LibraryLock::~LibraryLock() {
  current = outer_;
  // The lock is not re-entrant, so an outer one (none in practice) was held.
  current_failure = 0;
}

int library_lock_failure() {
  return current == nullptr ? 0 : current_failure;
}

}  // namespace brevane::host
