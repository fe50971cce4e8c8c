// The script PDF export of the generated feature script (about 120 Letter
// pages): pagination, every page's drawing operations and the PDF file with
// the embedded face, as `export_pdf` renders it. Target: 150 ms.
//
// The same script with an emoji and a Telugu word in every twentieth action
// times the characters drawn from fallback faces: each looked up once per
// export, and the faces embedded whole. With a three-line Telugu speech in
// every eighth speech (about one a page) it times shaping: every line of
// those speeches shaped with the Telugu face. Target: within 3 times the
// plain script.
//
// Peer: the command-line PDF export of `afterwriting` (npm) on the same
// script converted to Fountain by `export_text`'s exporter, run as a Node
// process; Node's own start-up (an empty script) is timed beside it so it
// can be taken off. The peer is looked for in $BREVANE_PEER_AFTERWRITING,
// else /tmp/peer/node_modules/.bin/afterwriting (`npm install afterwriting`
// in /tmp/peer); the benchmark says so and skips the peer when it is absent.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "brevane/pdf/pdf_export.hpp"
#include "brevane/text/fountain.hpp"
#include "feature_script.hpp"

namespace {

using namespace brevane;

core::BrevaneDocument feature_document() {
  core::BrevaneDocument document;
  document.project.metadata.title = "Feature";
  document.project.elements = dev::feature_script();
  return document;
}

core::BrevaneDocument feature_document_with_fallback() {
  core::BrevaneDocument document = feature_document();
  std::size_t actions = 0;
  for (core::ScreenplayElement& element : document.project.elements) {
    if (element.type == core::ElementType::action && actions++ % 20 == 0) {
      element.text += " Look \U0001F600 here, \u0C28\u0C2E\u0C38\u0C4D\u0C24\u0C47.";
    }
  }
  return document;
}

core::BrevaneDocument feature_document_with_telugu_speeches() {
  core::BrevaneDocument document = feature_document();
  std::size_t speeches = 0;
  for (core::ScreenplayElement& element : document.project.elements) {
    if (element.type == core::ElementType::dialogue && speeches++ % 8 == 0) {
      // "Srinivas is here. Where are you going? I am going home, let us meet
      // again tomorrow."
      element.text =
          "శ్రీనివాస్ ఇక్కడ ఉన్నాడు. మీరు ఎక్కడికి వెళ్తున్నారు? నేను ఇంటికి "
          "వెళ్తున్నాను, రేపు మళ్ళీ కలుద్దాం.";
    }
  }
  return document;
}

void export_script(benchmark::State& state, const core::BrevaneDocument& document) {
  const pdf::FontSearch search = pdf::font_search_from_environment();
  std::size_t bytes = 0;
  std::uint32_t pages = 0;
  for (auto _ : state) {
    auto output = pdf::export_pdf_document(document, {pdf::kind::Script{false, false}}, search);
    if (!output) {
      state.SkipWithError("the export failed");
      return;
    }
    bytes = output->bytes.size();
    pages = output->page_count;
    benchmark::DoNotOptimize(output->bytes.data());
  }
  state.counters["pages"] = pages;
  state.counters["pdf_KiB"] = static_cast<double>(bytes) / 1024;
}

void BM_ExportScriptPdf(benchmark::State& state) {
  export_script(state, feature_document());
}
BENCHMARK(BM_ExportScriptPdf)->Unit(benchmark::kMillisecond);

void BM_ExportScriptPdfWithFallbackFaces(benchmark::State& state) {
  export_script(state, feature_document_with_fallback());
}
BENCHMARK(BM_ExportScriptPdfWithFallbackFaces)->Unit(benchmark::kMillisecond);

void BM_ExportScriptPdfWithTeluguSpeeches(benchmark::State& state) {
  export_script(state, feature_document_with_telugu_speeches());
}
BENCHMARK(BM_ExportScriptPdfWithTeluguSpeeches)->Unit(benchmark::kMillisecond);

std::string peer_program() {
  if (const char* set = std::getenv("BREVANE_PEER_AFTERWRITING")) return set;
  return "/tmp/peer/node_modules/.bin/afterwriting";
}

std::filesystem::path scratch() {
  return std::filesystem::temp_directory_path() / "brevane-bench-script-pdf";
}

void run_or_skip(benchmark::State& state, const std::string& command) {
  if (std::system(command.c_str()) != 0) state.SkipWithError(("failed: " + command).c_str());
}

// The peer renders the same script from Fountain, in its own Node process.
void BM_AfterwritingPeer(benchmark::State& state) {
  const std::string program = peer_program();
  if (!std::filesystem::exists(program)) {
    state.SkipWithError(("afterwriting is not installed at " + program).c_str());
    return;
  }
  std::filesystem::create_directories(scratch());
  const auto source = scratch() / "feature.fountain";
  std::ofstream(source) << text::export_fountain(feature_document());
  const std::string command = "node '" + program + "' --source '" + source.string() + "' --pdf '" +
                              (scratch() / "peer.pdf").string() + "' --overwrite >/dev/null 2>&1";
  for (auto _ : state) run_or_skip(state, command);
}
BENCHMARK(BM_AfterwritingPeer)->Unit(benchmark::kMillisecond)->Iterations(3);

// Node's start-up alone, to take off the peer's figure.
void BM_NodeStartUp(benchmark::State& state) {
  for (auto _ : state) run_or_skip(state, "node -e '' >/dev/null 2>&1");
}
BENCHMARK(BM_NodeStartUp)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
