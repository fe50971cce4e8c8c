#include "commands/task_runtime.hpp"

#include <asio/post.hpp>
#include <asio/thread_pool.hpp>
#include <condition_variable>
#include <cstddef>
#include <future>
#include <mutex>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "brevane/core/free_memory.hpp"
#include "brevane/host/dispatch.hpp"

namespace brevane::host {
namespace {

std::size_t pool_size() {
  unsigned n = std::thread::hardware_concurrency();
  return n < 2 ? 2 : n;
}

// Counts tasks in flight so the developer programs and shutdown can wait for
// every reply before leaving.
struct TaskCounter {
  std::mutex mutex;
  std::condition_variable idle;
  std::size_t running = 0;
};

TaskCounter& counter() {
  static TaskCounter c;
  return c;
}

// glibc raises its thresholds for handing memory back to the system each time
// a large block is freed (up to tens of MB): after one document-sized
// argument or reply, blocks of that size come from the heaps of the pool's
// threads and every heap keeps that much freed memory at its end. Fixed
// thresholds keep large blocks mapped on their own and such ends given back.
void fix_allocator_thresholds() {
#if defined(__GLIBC__)
  constexpr int threshold = 128 * 1024;
  mallopt(M_MMAP_THRESHOLD, threshold);
  mallopt(M_TRIM_THRESHOLD, threshold);
#endif
}

asio::thread_pool& command_pool() {
  static asio::thread_pool pool([] {
    fix_allocator_thresholds();
    return pool_size();
  }());
  return pool;
}

asio::thread_pool& blocking_pool() {
  static asio::thread_pool pool(4);
  return pool;
}

// Marks one task finished, waking `wait_for_tasks` when it was the last; the
// last one gives the pool's free memory back first, so that a waiter sees the
// pool as it stays. glibc gives each pool thread a heap of its own and keeps
// what a task freed there, so a document-sized command (a recovery copy, a
// save) would leave its peak behind in every thread it happens to run on.
void finish_task() {
  std::unique_lock lock(counter().mutex);
  if (counter().running == 1) {
    lock.unlock();
    core::give_back_free_memory();
    lock.lock();
  }
  if (--counter().running == 0) counter().idle.notify_all();
}

}  // namespace

void spawn_task(std::function<void()> job) {
  {
    std::lock_guard lock(counter().mutex);
    ++counter().running;
  }
  try {
    asio::post(command_pool(), [job = std::move(job)] {
      // The count must drop whatever the job does, or every later wait
      // would hang; an exception escaping a pool thread would end the
      // process, so it stops here (the dispatcher's jobs never throw).
      try {
        job();
      } catch (...) {
      }
      finish_task();
    });
  } catch (...) {
    finish_task();
    throw;
  }
}

void run_blocking(const std::function<void()>& job) {
  std::promise<void> done;
  asio::post(blocking_pool(), [&] {
    job();
    done.set_value();
  });
  done.get_future().wait();
}

void wait_for_tasks() {
  std::unique_lock lock(counter().mutex);
  counter().idle.wait(lock, [] { return counter().running == 0; });
}

}  // namespace brevane::host
