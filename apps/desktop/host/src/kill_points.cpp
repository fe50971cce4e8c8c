/*
 * Reads the chosen step once, counts steps of all threads in one atomic, and kills at the match;
 * unset, non-numeric or non-positive values never kill.
 */
#include "kill_points.hpp"

#include <atomic>
#include <csignal>
#include <cstdlib>

namespace brevane::host {

#ifdef BREVANE_DOWNLOAD_OVERRIDES
void progress_step() {
  static const long kill_at = [] {
    const char* text = std::getenv("BREVANE_TEST_KILL_AT");
    return text != nullptr ? std::strtol(text, nullptr, 10) : 0L;
  }();
  static std::atomic<long> passed{0};
  if (kill_at > 0 && ++passed == kill_at) std::raise(SIGKILL);
}
#else
void progress_step() {}
#endif

}  // namespace brevane::host
