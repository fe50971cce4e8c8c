#include "library/library_lock.hpp"

namespace brevane::host {

std::mutex& library_lock() {
  static std::mutex lock;
  return lock;
}

}  // namespace brevane::host
