#pragma once

#if defined(__GLIBC__)
#include <malloc.h>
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

}  // namespace brevane::core
