// A damaged lock file found by several holders at once: each replaces it
// at most once the others have not, and the lock is never held twice.

#include "file_lock.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "scratch_folder.hpp"

namespace brevane::host {
namespace {

namespace fs = std::filesystem;

// Each round puts a link to nothing at the lock's path and lets several
// threads (each with its own open file, as processes have) take the lock
// at once; one that held it while another did would count two inside.
TEST(FileLock, ADamagedLockFoundTogetherIsNeverHeldTwice) {
  testing::ScratchFolder scratch;
  const fs::path lock = scratch / "library.json.lock";
  constexpr int rounds = 100;
  constexpr int holders = 8;
  std::atomic<int> inside{0};
  std::atomic<int> most{0};
  std::atomic<int> held{0};
  for (int round = 0; round < rounds; ++round) {
    fs::remove(lock);
    fs::create_symlink(scratch / "nowhere", lock);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < holders; ++i) {
      threads.emplace_back([&, i] {
        ready.fetch_add(1);
        while (ready.load() < holders) std::this_thread::yield();
        // Arriving a few microseconds apart, holders meet the lock file at every step of
        // another's replacing it.
        std::this_thread::sleep_for(std::chrono::microseconds(15 * i));
        const FileLock hold(lock, FileLock::Damaged::replaced);
        if (!hold.held()) return;
        held.fetch_add(1);
        const int now = inside.fetch_add(1) + 1;
        int seen = most.load();
        while (now > seen && !most.compare_exchange_weak(seen, now)) {
        }
        // Staying a moment gives a second holder, if the lock lets one in, the time to come.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        inside.fetch_sub(1);
      });
    }
    for (auto& thread : threads) thread.join();
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(lock))) << "round " << round;
  }
  EXPECT_EQ(most.load(), 1);
  EXPECT_EQ(held.load(), rounds * holders);
  // No fresh file is left beside the lock.
  int others = 0;
  for (const auto& entry : fs::directory_iterator(scratch.path())) {
    others += entry.path() != lock ? 1 : 0;
  }
  EXPECT_EQ(others, 0);
}

}  // namespace
}  // namespace brevane::host
