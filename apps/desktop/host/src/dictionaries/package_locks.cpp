#include "dictionaries/package_locks.hpp"

#include <map>

namespace brevane::host {

std::unique_lock<std::mutex> lock_package(const std::string& id) {
  // Entries are never removed: ids are short and few (one per language the
  // writer touched), and a mutex must outlive every waiter on it.
  static std::mutex guard;
  static std::map<std::string, std::mutex> locks;
  std::mutex* lock = nullptr;
  {
    std::lock_guard held(guard);
    lock = &locks[id];
  }
  return std::unique_lock(*lock);
}

}  // namespace brevane::host
