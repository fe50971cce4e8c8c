// The peer of the PDF benchmarks: cairo's PDF surface (it subsets the font)
// drawing given texts at given places with the first monospaced font file of
// the Linux font table. Building the texts is left out of its time.

#pragma once

#include <benchmark/benchmark.h>
#include <cairo-ft.h>
#include <cairo-pdf.h>

#include <string>
#include <vector>

#include "brevane/pdf/fonts.hpp"

namespace brevane::bench {

// One text on a US Letter page, its baseline in PDF points from the bottom.
struct PlacedText {
  float x, y, size;
  std::string text;
};

inline cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Times cairo writing `pages` as one PDF in memory; counts the pages and the
// file's size.
inline void cairo_pdf_peer(benchmark::State& state,
                           const std::vector<std::vector<PlacedText>>& pages) {
  const pdf::FontSearch search = pdf::linux_font_search();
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
    for (const auto& texts : pages) {
      for (const PlacedText& text : texts) {
        cairo_set_font_size(cr, text.size);
        cairo_move_to(cr, text.x, 792 - text.y);
        cairo_show_text(cr, text.text.c_str());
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
  state.counters["pages"] = static_cast<double>(pages.size());
  state.counters["pdf_KiB"] = static_cast<double>(bytes) / 1024;
}

}  // namespace brevane::bench
