// FDX import of the largest corpus FDX file (target: at most 50 ms), the
// whole import_fdx command on it (read, import, checks and the reply's JSON;
// target: at most 40 ms) beside libxml2 reading the same file as
// `xmllint --noout` does, and the XML reader's throughput on the same bytes
// beside libxml2's tree parser, the well-known peer (xmlReadMemory, no
// network, no entity expansion). Without the corpus the benchmarks say so and
// do nothing.

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "brevane/fdx/fdx_import.hpp"
#include "brevane/fdx/xml_reader.hpp"
#include "fdx/fdx_import_command.hpp"

namespace {

// The path of the largest .fdx in the corpus, or empty.
const std::filesystem::path& largest_corpus_path() {
  static const std::filesystem::path path = [] {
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
    return largest;
  }();
  return path;
}

// The bytes of the largest .fdx in the corpus, or empty.
const std::string& largest_corpus_fdx() {
  static const std::string bytes = [] {
    if (largest_corpus_path().empty()) return std::string();
    std::ifstream in(largest_corpus_path(), std::ios::binary);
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

void BM_ImportFdxCommand(benchmark::State& state) {
  if (!have_corpus(state)) return;
  std::size_t reply_bytes = 0;
  for (auto _ : state) {
    auto result = brevane::host::read_fdx_import(largest_corpus_path());
    if (!result) {
      state.SkipWithError(result.error().c_str());
      return;
    }
    const std::string reply = brevane::host::fdx_import_result_json(*result);
    reply_bytes = reply.size();
    benchmark::DoNotOptimize(reply.data());
  }
  state.counters["reply_bytes"] = static_cast<double>(reply_bytes);
}
BENCHMARK(BM_ImportFdxCommand)->Unit(benchmark::kMillisecond);

// What `xmllint --noout FILE` does: read the file into a tree and free it.
void BM_Libxml2ReadFile(benchmark::State& state) {
  if (!have_corpus(state)) return;
  const std::string path = largest_corpus_path().string();
  for (auto _ : state) {
    xmlDocPtr document = xmlReadFile(path.c_str(), nullptr, XML_PARSE_NONET);
    benchmark::DoNotOptimize(document);
    xmlFreeDoc(document);
  }
}
BENCHMARK(BM_Libxml2ReadFile)->Unit(benchmark::kMillisecond);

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
