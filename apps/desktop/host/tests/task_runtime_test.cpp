#include "commands/task_runtime.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "brevane/host/dispatch.hpp"

// Under AddressSanitizer memory comes from its own allocator, which keeps
// freed blocks in quarantine: there is nothing for the pool to give back.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BREVANE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(BREVANE_ASAN) || !defined(__GLIBC__)
constexpr bool system_malloc = false;
#else
constexpr bool system_malloc = true;
#endif

namespace brevane::host {
namespace {

// Resident memory of this process in bytes.
std::size_t resident_bytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t size = 0;
  std::size_t resident = 0;
  statm >> size >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Work like a recovery copy's, in each of a few tasks, with what it holds
// freed again by the time the pool is idle; the pool must have handed that
// memory back to the system by then.
TEST(TaskRuntime, MemoryTasksFreedIsGivenBackOnceThePoolIsIdle) {
  if (!system_malloc) GTEST_SKIP() << "not the system's allocator";
  constexpr std::size_t work_bytes = 32u << 20;
  using Reply = std::unique_ptr<char[]>;
  const auto filled = [](std::size_t size) {
    Reply block(new char[size]);
    std::memset(block.get(), 1, size);
    return block;
  };
  struct Case {
    const char* id;
    // Does the work and answers a small reply that outlives the task.
    std::function<Reply()> work;
  };
  const Case cases[] = {
      // A tree of small blocks freed below the reply: the thread's heap
      // cannot shrink from its end.
      {"small blocks below a reply",
       [&] {
         std::vector<Reply> tree;
         tree.reserve(work_bytes / 256);
         for (std::size_t at = 0; at < work_bytes; at += 256) tree.push_back(filled(256));
         Reply reply = filled(256);
         tree.clear();
         return reply;
       }},
      // One document-sized block freed first, then large blocks below it in
      // size freed at the heap's end.
      {"large blocks after a larger one",
       [&] {
         filled(work_bytes / 2).reset();
         std::vector<Reply> blocks;
         for (std::size_t at = 0; at < work_bytes / 2; at += 1u << 20) {
           blocks.push_back(filled(1u << 20));
         }
         blocks.clear();
         return filled(256);
       }},
  };
  for (const Case& c : cases) {
    constexpr int tasks = 4;
    std::mutex mutex;
    std::vector<Reply> replies;
    const std::size_t before = resident_bytes();
    for (int i = 0; i < tasks; ++i) {
      spawn_task([&] {
        Reply reply = c.work();
        std::lock_guard lock(mutex);
        replies.push_back(std::move(reply));
      });
    }
    wait_for_tasks();
    ASSERT_EQ(replies.size(), static_cast<std::size_t>(tasks)) << c.id;
    const std::size_t after = resident_bytes();
    EXPECT_LT(after > before ? after - before : 0, work_bytes / 4)
        << c.id << ": resident memory grew from " << before << " to " << after << " bytes";
  }
}

}  // namespace
}  // namespace brevane::host
