// FDX export of the generated 120-page feature script (pagination for the
// scene lengths included), and the XML writer alone on the exported tree
// beside libxml2 serialising the same tree (xmlDocDumpFormatMemory), the
// well-known peer.

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <string>

#include "brevane/fdx/export_driver.hpp"
#include "brevane/fdx/xml_reader.hpp"
#include "feature_script.hpp"

namespace {

// Only the id and the elements are filled in; the rest of the project keeps its defaults. The id
// is new in each process, while the document stays the same within one.
const brevane::core::BrevaneDocument& feature_document() {
  static const brevane::core::BrevaneDocument document = [] {
    brevane::core::BrevaneDocument made;
    made.project.id = brevane::core::new_uuid_v4();
    made.project.elements = brevane::dev::feature_script();
    return made;
  }();
  return document;
}

// One export, made on first use and kept. Both writer benchmarks parse this text, so they
// serialise the same content.
const std::string& exported_text() {
  static const std::string text = brevane::fdx::export_fdx_document(feature_document()).text;
  return text;
}

void BM_FdxExportFeatureScript(benchmark::State& state) {
  for (auto _ : state) {
    auto output = brevane::fdx::export_fdx_document(feature_document());
    benchmark::DoNotOptimize(output);
  }
  // exported_text is called after the loop, so the extra export it may run is not timed.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * exported_text().size()));
}
BENCHMARK(BM_FdxExportFeatureScript)->Unit(benchmark::kMillisecond);

void BM_XmlWriterIndented(benchmark::State& state) {
  // Parsed ahead of the loop so that only the writing is measured.
  const brevane::fdx::XmlElement root =
      std::move(brevane::fdx::parse_xml_document(exported_text())).value();
  for (auto _ : state) {
    // A new string each time keeps the buffer's growth in the measurement, as libxml2 also
    // allocates its output on each pass.
    std::string out;
    brevane::fdx::write_xml_indented(out, root, 0);
    benchmark::DoNotOptimize(out);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * exported_text().size()));
}
BENCHMARK(BM_XmlWriterIndented)->Unit(benchmark::kMillisecond);

void BM_Libxml2DumpFormatMemory(benchmark::State& state) {
  const std::string& text = exported_text();
  // NOBLANKS drops the whitespace-only nodes left by the indented input; libxml2 would otherwise
  // hold back its own indentation around them.
  xmlDocPtr document = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                     XML_PARSE_NONET | XML_PARSE_NOBLANKS);
  for (auto _ : state) {
    xmlChar* out = nullptr;
    int size = 0;
    xmlDocDumpFormatMemory(document, &out, &size, 1);
    benchmark::DoNotOptimize(out);
    // The dump's buffer belongs to the caller and has to be released on each pass.
    xmlFree(out);
  }
  xmlFreeDoc(document);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Libxml2DumpFormatMemory)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
