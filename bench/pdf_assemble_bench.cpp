// PDF assembly: 120 pages of script-like text (54 rows of up to 61
// characters a page, fixed seed) written with the embedded monospaced face,
// beside cairo's PDF surface drawing the same text with the same font file.
// Target: at most 60 ms for our assembly. Counters report the file sizes.

#include <benchmark/benchmark.h>
#include <cairo-ft.h>
#include <cairo-pdf.h>

#include <random>
#include <string>
#include <vector>

#include "brevane/pdf/fonts.hpp"
#include "brevane/pdf/page_builder.hpp"
#include "brevane/pdf/pdf_assemble.hpp"

namespace {

using namespace brevane::pdf;

constexpr int page_count = 120;
constexpr int rows = 54;

struct Line {
  float x;
  float y;
  std::string text;
};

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
                        720.0f - 12.0f * static_cast<float>(row), text});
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

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The peer: cairo's PDF surface (it subsets the font) drawing the same
// lines with the same font file.
void BM_CairoPdfSurfacePeer(benchmark::State& state) {
  const FontSearch search = linux_font_search();
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  bool found = false;
  if (FT_Init_FreeType(&library) == 0) {
    for (const auto& family : search.families) {
      if (FT_New_Face(library, family.regular.c_str(), 0, &face) == 0) {
        found = true;
        break;
      }
    }
  }
  if (!found) {
    state.SkipWithError("no monospaced font of the Linux table is installed");
    return;
  }
  cairo_font_face_t* font = cairo_ft_font_face_create_for_ft_face(face, 0);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string out;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(append_bytes, &out, 612, 792);
    cairo_t* cr = cairo_create(surface);
    cairo_set_font_face(cr, font);
    cairo_set_font_size(cr, 12);
    for (const auto& lines : script_pages()) {
      for (const Line& line : lines) {
        cairo_move_to(cr, line.x, 792 - line.y);
        cairo_show_text(cr, line.text.c_str());
      }
      cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  cairo_font_face_destroy(font);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  state.counters["pdf_KiB"] = static_cast<double>(bytes) / 1024;
  state.counters["pages"] = page_count;
}
BENCHMARK(BM_CairoPdfSurfacePeer)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
