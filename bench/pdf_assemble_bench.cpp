// PDF assembly: 120 pages of script-like text (54 rows of up to 61
// characters a page, fixed seed) written with the embedded monospaced face,
// beside cairo's PDF surface drawing the same text with the same font file.
// Target: at most 60 ms for our assembly. Counters report the file sizes.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "brevane/pdf/fonts.hpp"
#include "brevane/pdf/page_builder.hpp"
#include "brevane/pdf/pdf_assemble.hpp"
#include "cairo_pdf_peer.hpp"

namespace {

using namespace brevane::pdf;

constexpr int page_count = 120;
constexpr int rows = 54;

using Line = brevane::bench::PlacedText;

// The same page text for both writers: words of 2 to 9 letters.
const std::vector<std::vector<Line>>& script_pages() {
  static const std::vector<std::vector<Line>> pages = [] {
    std::mt19937 random(1234);
    std::vector<std::vector<Line>> all(page_count);
    for (auto& page : all) {
      for (int row = 0; row < rows; ++row) {
        std::string text;
        const std::size_t width = 20 + random() % 42;
        while (text.size() < width) {
          const std::size_t length = 2 + random() % 8;
          for (std::size_t i = 0; i < length; ++i)
            text.push_back(static_cast<char>('a' + random() % 26));
          text.push_back(' ');
        }
        text.resize(width);
        page.push_back({108.0f + static_cast<float>(random() % 3) * 72,
                        720.0f - 12.0f * static_cast<float>(row), 12.0f, text});
      }
    }
    return all;
  }();
  return pages;
}

void BM_AssembleEmbeddedFace(benchmark::State& state) {
  PdfDocument document;
  const FontSet fonts = load_font_set(document, linux_font_search());
  if (document.fonts.empty()) {
    state.SkipWithError("no monospaced font of the Linux table is installed");
    return;
  }
  std::vector<PdfPage> pages;
  for (const auto& lines : script_pages()) {
    PdfPageBuilder builder{{}, &fonts};
    builder.operations.emplace_back(op::Marker{std::string(content_marker)});
    for (const Line& line : lines) draw_text(builder, fonts.regular, 12, line.x, line.y, line.text);
    pages.push_back({std::move(builder.operations), 215.9f, 279.4f});
  }
  std::size_t bytes = 0;
  for (auto _ : state) {
    const PdfOutput pdf = assemble_pdf(document, fonts, pages, std::nullopt);
    bytes = pdf.bytes.size();
    benchmark::DoNotOptimize(pdf.bytes.data());
  }
  state.counters["pdf_KiB"] = static_cast<double>(bytes) / 1024;
  state.counters["pages"] = page_count;
}
BENCHMARK(BM_AssembleEmbeddedFace)->Unit(benchmark::kMillisecond);

// The peer: cairo's PDF surface drawing the same lines with the same font file.
void BM_CairoPdfSurfacePeer(benchmark::State& state) {
  brevane::bench::cairo_pdf_peer(state, script_pages());
}
BENCHMARK(BM_CairoPdfSurfacePeer)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
