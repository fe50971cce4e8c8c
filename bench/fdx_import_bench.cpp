// FDX import of the largest corpus FDX file (target: at most 50 ms), and the
// XML reader's throughput on the same bytes beside libxml2's tree parser,
// the well-known peer (xmlReadMemory, no network, no entity expansion).
// Without the corpus the benchmarks say so and do nothing.

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "brevane/fdx/fdx_import.hpp"
#include "brevane/fdx/xml_reader.hpp"

namespace {

// The bytes of the largest .fdx in the corpus, or empty.
const std::string& largest_corpus_fdx() {
  static const std::string bytes = [] {
    const std::filesystem::path folder = std::filesystem::path(BREVANE_CORPUS_DIR) / "fdx";
    std::filesystem::path largest;
    std::uintmax_t size = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      if (entry.path().extension() == ".fdx" && entry.file_size() > size) {
        size = entry.file_size();
        largest = entry.path();
      }
    }
    if (largest.empty()) return std::string();
    std::ifstream in(largest, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }();
  return bytes;
}

bool have_corpus(benchmark::State& state) {
  if (!largest_corpus_fdx().empty()) return true;
  state.SkipWithError("no corpus FDX file");
  return false;
}

void BM_FdxImportLargest(benchmark::State& state) {
  if (!have_corpus(state)) return;
  const std::string& bytes = largest_corpus_fdx();
  for (auto _ : state) {
    auto imported = brevane::fdx::import_fdx_document(bytes, "bench");
    benchmark::DoNotOptimize(imported);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_FdxImportLargest)->Unit(benchmark::kMillisecond);

void BM_XmlReader(benchmark::State& state) {
  if (!have_corpus(state)) return;
  const std::string& bytes = largest_corpus_fdx();
  for (auto _ : state) {
    auto tree = brevane::fdx::parse_xml_document(bytes);
    benchmark::DoNotOptimize(tree);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_XmlReader)->Unit(benchmark::kMillisecond);

void BM_Libxml2ReadMemory(benchmark::State& state) {
  if (!have_corpus(state)) return;
  const std::string& bytes = largest_corpus_fdx();
  for (auto _ : state) {
    xmlDocPtr document = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr,
                                       nullptr, XML_PARSE_NONET);
    benchmark::DoNotOptimize(document);
    xmlFreeDoc(document);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_Libxml2ReadMemory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
