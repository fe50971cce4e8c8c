#include "dictionaries/package_locks.hpp"

#include <map>

namespace brevane::host {

PackageLock lock_package(const std::filesystem::path& folder, const std::string& id) {
  // Entries are never removed: ids are short and few (one per language the
  // writer touched), and a mutex must outlive every waiter on it.
  static std::mutex guard;
  static std::map<std::string, std::mutex> locks;
  std::mutex* lock = nullptr;
  {
    std::lock_guard held(guard);
    lock = &locks[id];
  }
  std::unique_lock process(*lock);
  return PackageLock{std::move(process), FileLock(folder / ("." + id + ".lock"))};
}

}  // namespace brevane::host
