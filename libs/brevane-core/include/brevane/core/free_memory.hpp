#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace brevane::core {

// Hands the pages the allocator holds free back to the system. glibc keeps
// freed memory for reuse, in every thread's heap, so after a document-sized
// piece of work the process would otherwise stay at its peak. It walks the
// allocator's free lists: call it after large work, not per small step.
inline void give_back_free_memory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

// Hands back to the system the whole pages inside the `size` bytes at
// `begin`, a part of a large buffer the caller owns and will never read
// again (only free or overwrite): what stood there reads as zeros from then
// on. For text walked once front to back, whose buffer would otherwise stay
// resident until the walk ends. The allocator's own bookkeeping lies outside
// the bytes it handed out, so it is never touched.
inline void give_back_pages(const void* begin, std::size_t size) {
#if defined(__linux__)
  static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto from = reinterpret_cast<std::uintptr_t>(begin);
  const std::uintptr_t first = (from + page - 1) & ~(page - 1);
  const std::uintptr_t end = (from + size) & ~(page - 1);
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
#else
  static_cast<void>(begin);
  static_cast<void>(size);
#endif
}

}  // namespace brevane::core
