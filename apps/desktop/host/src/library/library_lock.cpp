#include "library/library_lock.hpp"

namespace brevane::host {
namespace {

std::mutex& process_lock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

LibraryLock::LibraryLock(const std::filesystem::path& app_data_dir)
    : process_(process_lock()), file_(app_data_dir / library_lock_file_name) {}

}  // namespace brevane::host
