// Pagination of the generated feature script (about 3,000 elements, 120
// Letter pages): the whole `paginate` call as the PDF export and the library
// summaries make it, with and without split scenes, and the element line
// layout on its own. Memory is counted by this binary's own operator new:
// bytes and blocks allocated per pagination, and the most held at once; and
// the page faults of one pagination after others, which grow with the memory
// it touches once the allocator has given the last one's back to the system.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "brevane/pagination/line_layout.hpp"
#include "brevane/pagination/paginate.hpp"
#include "feature_script.hpp"

namespace {

std::atomic<bool> counting{false};
std::size_t allocated_bytes = 0;
std::size_t allocated_blocks = 0;
std::size_t live_bytes = 0;
std::size_t peak_bytes = 0;

void* counted_new(std::size_t size) {
  void* block = std::malloc(size == 0 ? 1 : size);
  if (!block) throw std::bad_alloc();
  if (counting.load(std::memory_order_relaxed)) {
    const std::size_t usable = malloc_usable_size(block);
    allocated_bytes += usable;
    allocated_blocks += 1;
    live_bytes += usable;
    if (live_bytes > peak_bytes) peak_bytes = live_bytes;
  }
  return block;
}

void counted_delete(void* block) {
  if (!block) return;
  if (counting.load(std::memory_order_relaxed)) {
    const std::size_t usable = malloc_usable_size(block);
    live_bytes = usable > live_bytes ? 0 : live_bytes - usable;
  }
  std::free(block);
}

using namespace brevane;

const std::vector<core::ScreenplayElement>& script() {
  static const std::vector<core::ScreenplayElement> elements = dev::feature_script();
  return elements;
}

long minor_faults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

void report_memory(benchmark::State& state, const core::DocumentSettings& settings) {
  allocated_bytes = allocated_blocks = live_bytes = peak_bytes = 0;
  const long faults_before = minor_faults();
  counting = true;
  std::size_t pages = 0;
  {
    const pagination::PaginatedScript result = pagination::paginate(script(), settings);
    pages = result.pages.size();
  }
  counting = false;
  state.counters["page_faults"] = static_cast<double>(minor_faults() - faults_before);
  state.counters["pages"] = static_cast<double>(pages);
  state.counters["elements"] = static_cast<double>(script().size());
  state.counters["alloc_KiB"] = static_cast<double>(allocated_bytes) / 1024;
  state.counters["allocs"] = static_cast<double>(allocated_blocks);
  state.counters["peak_KiB"] = static_cast<double>(peak_bytes) / 1024;
}

void BM_PaginateFeature(benchmark::State& state) {
  core::DocumentSettings settings;
  settings.continuations.split_scenes = state.range(0) != 0;
  for (auto _ : state) {
    pagination::PaginatedScript result = pagination::paginate(script(), settings);
    benchmark::DoNotOptimize(result);
  }
  report_memory(state, settings);
}

void BM_ElementLinesFeature(benchmark::State& state) {
  const pagination::ElementLayouts layouts =
      pagination::element_layouts(core::PageSize::letter, {});
  const std::vector<bool> returning(script().size(), false);
  pagination::LineLayoutContext context;
  context.layouts = &layouts;
  context.returning = &returning;
  std::vector<pagination::LaidOutLine> lines;
  for (auto _ : state) {
    for (std::size_t i = 0; i < script().size(); ++i) {
      lines.clear();
      pagination::append_element_lines(context, i, script()[i], 0, std::nullopt, 0, 0,
                                       core::DualSide::none, lines);
      benchmark::DoNotOptimize(lines.data());
    }
  }
}

BENCHMARK(BM_PaginateFeature)
    ->ArgName("split_scenes")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElementLinesFeature)->Unit(benchmark::kMillisecond);

}  // namespace

void* operator new(std::size_t size) {
  return counted_new(size);
}
void* operator new[](std::size_t size) {
  return counted_new(size);
}
void operator delete(void* block) noexcept {
  counted_delete(block);
}
void operator delete[](void* block) noexcept {
  counted_delete(block);
}
void operator delete(void* block, std::size_t) noexcept {
  counted_delete(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  counted_delete(block);
}

BENCHMARK_MAIN();
