// The library snapshot of 500 standalone screenplays, each a 250-element
// opening of the generated feature script (about ten pages):
// - warm: every summary comes from the preview cache (target: 50 ms for
//   the whole snapshot, reply text included);
// - cold: the cache is removed before each run, so every file is read,
//   loaded, validated and paginated; the figure per screenplay is the one
//   to watch.
// No well-known peer program builds the same listing, so no peer figure is
// printed beside these. The files live on a tmpfs (/dev/shm when present),
// so the figures measure the code, not the disk.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "brevane/format/document_file.hpp"
#include "brevane/format/document_json.hpp"
#include "feature_script.hpp"
#include "library/library_snapshot.hpp"

namespace {

using namespace brevane;
namespace fs = std::filesystem;

constexpr int screenplays = 500;

class LibraryScratch {
 public:
  LibraryScratch() {
    const fs::path base =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "brevane-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    roots_ = host::StorageRoots{path_ / "app", path_ / "Documents" / "Brevane"};

    core::BrevaneDocument document;
    document.project.id = core::new_uuid_v4();
    document.project.metadata.title = "Feature";
    auto elements = dev::feature_script();
    elements.resize(250);
    document.project.elements = std::move(elements);
    const std::string bytes = format::save_document_json(document).value();

    host::Library library;
    for (int i = 0; i < screenplays; ++i) {
      const fs::path file = path_ / "scripts" / ("Script " + std::to_string(i) + ".brevane");
      fs::create_directories(file.parent_path());
      FILE* out = std::fopen(file.c_str(), "wb");
      std::fwrite(bytes.data(), 1, bytes.size(), out);
      std::fclose(out);
      host::record_recent_open(library, file, 1'700'000'000'000 + i);
    }
    (void)host::write_library(roots_.app_data_dir, library);
  }
  ~LibraryScratch() { fs::remove_all(path_); }
  const host::StorageRoots& roots() const { return roots_; }

 private:
  fs::path path_;
  host::StorageRoots roots_;
};

void snapshot_once(const host::StorageRoots& roots) {
  auto snapshot = host::build_library_snapshot(roots).value();
  auto text = host::library_snapshot_to_json(snapshot).value();
  benchmark::DoNotOptimize(text);
}

void BM_LibrarySnapshotWarm(benchmark::State& state) {
  LibraryScratch scratch;
  snapshot_once(scratch.roots());  // fills the preview cache
  for (auto _ : state) snapshot_once(scratch.roots());
  state.counters["screenplays"] = screenplays;
}
BENCHMARK(BM_LibrarySnapshotWarm)->Unit(benchmark::kMillisecond);

void BM_LibrarySnapshotCold(benchmark::State& state) {
  LibraryScratch scratch;
  const fs::path cache = scratch.roots().app_data_dir / "preview-cache.json";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(cache);
    state.ResumeTiming();
    snapshot_once(scratch.roots());
  }
  state.counters["per_screenplay"] = benchmark::Counter(
      screenplays, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LibrarySnapshotCold)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
