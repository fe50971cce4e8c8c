// The sheets of the planning tools: a script report of 3,000 rows (layout
// and PDF through export_pdf_document) and 200 index cards, each beside
// cairo's PDF surface drawing the same texts at the same places with the
// same font file. Targets: at most 120 ms for the report, 60 ms for the
// cards. Fixed seed.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "brevane/pdf/fonts.hpp"
#include "brevane/pdf/index_card_sheet.hpp"
#include "brevane/pdf/pdf_export.hpp"
#include "brevane/pdf/report_sheet.hpp"
#include "cairo_pdf_peer.hpp"

namespace {

using namespace brevane;
using namespace brevane::pdf;

// Appends whole words of 2 to 9 letters, each followed by a space, until the text holds at least
// `length` characters. The last word is not cut, so the result may run up to 9 characters over: a
// length of 24 gives 24 to 33. Any non-empty result ends in a space.
std::string words(std::mt19937& random, std::size_t length) {
  std::string text;
  while (text.size() < length) {
    const std::size_t word = 2 + random() % 8;
    for (std::size_t i = 0; i < word; ++i) text.push_back(static_cast<char>('a' + random() % 26));
    text.push_back(' ');
  }
  return text;
}

// A script report: scene, page, element, speaker and text of 3,000 elements.
const ReportRequest& script_report() {
  // Built on the first call and kept; the generator is local and seeded here, so the rows don't
  // depend on whether the cards were made first.
  static const ReportRequest report = [] {
    std::mt19937 random(1234);
    ReportRequest r;
    r.title = "Script Report";
    r.subtitle = "Feature · Scene Heading, Action, Dialogue · 3,000 elements";
    r.columns = {{"Scene", 0.8f, true},
                 {"Page", 0.7f, true},
                 {"Element", 1.4f, false},
                 {"Speaker", 1.6f, false},
                 {"Text", 7, false}};
    ReportSectionRequest& section = r.sections.emplace_back();
    for (int i = 0; i < 3000; ++i) {
      // Integer division groups the rows: 25 to a scene and 27 to a page, so the last row (i =
      // 2999) falls in scene 120 on page 112. The text length asked for is 20 to 159 characters.
      section.rows.push_back({std::to_string(i / 25 + 1), std::to_string(i / 27 + 1), "Dialogue",
                              "MARA", words(random, 20 + random() % 140)});
    }
    return r;
  }();
  return report;
}

const std::vector<IndexCardRequest>& cards() {
  static const std::vector<IndexCardRequest> all = [] {
    std::mt19937 random(99);
    std::vector<IndexCardRequest> out(200);
    for (std::size_t i = 0; i < out.size(); ++i) {
      out[i].number = std::to_string(i + 1);
      // The space before the dash is the one `words` leaves at its end.
      out[i].heading = "INT. " + words(random, 24) + "- NIGHT";
      out[i].synopsis = words(random, 100 + random() % 400);
      out[i].characters = {"MARA", "JOE", "THE COUNT"};
      // Two cards share a page number: cards 1 and 2 are on page 1, cards 199 and 200 on page 100.
      out[i].details = "Page " + std::to_string(i / 2 + 1) + " · 1 3/8 pages";
      if (i % 3 == 0) out[i].color = "teal";
    }
    return out;
  }();
  return all;
}

// Times the whole export, layout included, on every pass; only the font search is set up
// beforehand. The document stays at its defaults because the sheet's content arrives in `options`.
// A failed export returns before any counter is set.
void export_sheet(benchmark::State& state, const PdfExportOptions& options) {
  const FontSearch search = linux_font_search();
  core::BrevaneDocument document;
  std::uint32_t pages = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto out = export_pdf_document(document, options, search);
    if (!out) {
      state.SkipWithError("the sheet did not export");
      return;
    }
    pages = out->page_count;
    bytes = out->bytes.size();
    benchmark::DoNotOptimize(out->bytes.data());
  }
  state.counters["pages"] = pages;
  state.counters["pdf_KiB"] = static_cast<double>(bytes) / 1024;
}

void BM_ReportSheet3000Rows(benchmark::State& state) {
  export_sheet(state, PdfExportOptions{.kind = kind::Report{script_report()}});
}
BENCHMARK(BM_ReportSheet3000Rows)->Unit(benchmark::kMillisecond);

void BM_IndexCards200(benchmark::State& state) {
  export_sheet(state, PdfExportOptions{.kind = kind::IndexCards{cards()}});
}
BENCHMARK(BM_IndexCards200)->Unit(benchmark::kMillisecond);

// The texts of laid-out pages with their places and sizes, for the peer.
using Placed = brevane::bench::PlacedText;
// Replays each page's operations, carrying the last position and font size forward in `next`;
// every shown text is recorded with the values then in force. Size 12, position (72, 700), then a
// text gives one entry at that place and size. The state starts afresh on each page, and other
// operations are passed over.
std::vector<std::vector<Placed>> placed_texts(const std::vector<PdfPage>& pages) {
  std::vector<std::vector<Placed>> out;
  for (const PdfPage& page : pages) {
    auto& texts = out.emplace_back();
    Placed next{};
    for (const PdfOp& operation : page.operations) {
      if (const auto* at = std::get_if<op::SetTextPosition>(&operation)) {
        next.x = at->x;
        next.y = at->y;
      } else if (const auto* font = std::get_if<op::SetFont>(&operation)) {
        next.size = font->size;
      } else if (const auto* show = std::get_if<op::ShowText>(&operation)) {
        next.text = show->text;
        texts.push_back(next);
      }
    }
  }
  return out;
}

PageGeometry letter() {
  return page_geometry(core::DocumentSettings{});
}

void BM_CairoReportPeer(benchmark::State& state) {
  // The layout is an argument, so it runs once before the peer is entered and is not repeated per
  // iteration, unlike in `export_sheet`.
  brevane::bench::cairo_pdf_peer(
      state, placed_texts(render_report_pages(script_report(), letter(), FontSet{})));
}
BENCHMARK(BM_CairoReportPeer)->Unit(benchmark::kMillisecond);

void BM_CairoIndexCardsPeer(benchmark::State& state) {
  brevane::bench::cairo_pdf_peer(
      state, placed_texts(render_index_card_pages(cards(), letter(), FontSet{})));
}
BENCHMARK(BM_CairoIndexCardsPeer)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
