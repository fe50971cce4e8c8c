// Breakdown sheets and the tagged script.
//
// Sheets: a request of 200 sheets with 6 boxes of 8 entries each, from the
// request to the PDF bytes as `export_pdf` makes them. Target: 250 ms.
// Peer: cairo's PDF surface drawing the same pages (every rectangle, line,
// path and text of our drawing operations, with the same font file).
//
// Tagged script: the generated feature script (about 120 Letter pages) with
// 2,000 breakdown tags in every mark, exported with breakdown tags beside the
// plain export of the same document. Target: at most 1.3 × the plain export.

#include <benchmark/benchmark.h>
#include <cairo-ft.h>
#include <cairo-pdf.h>

#include <random>
#include <string>
#include <variant>
#include <vector>

#include "brevane/core/unicode_text.hpp"
#include "brevane/pdf/breakdown_sheet.hpp"
#include "brevane/pdf/pdf_export.hpp"
#include "feature_script.hpp"

namespace {

using namespace brevane;

// Both the sheets benchmark and the cairo peer call this, so the two must receive equal requests
// for their times to be comparable.
pdf::BreakdownRequest sheets_request() {
  static const std::vector<std::string> departments = {"Cast Members", "Props", "Wardrobe",
                                                       "Vehicles",     "Sound", "Set Dressing"};
  // Read in step with the department names by index, so this list needs at least as many entries
  // as that one.
  static const std::vector<core::TagMarkShape> marks = {
      core::TagMarkShape::highlight, core::TagMarkShape::highlight, core::TagMarkShape::circle,
      core::TagMarkShape::box,       core::TagMarkShape::underline, core::TagMarkShape::asterisk};
  // The constant seed gives the same sequence in every run. Each entry takes two draws, one for
  // its number and one for its length, so 9,600 entries use 19,200.
  std::mt19937 random(4242);
  pdf::BreakdownRequest request{"Feature", "2024-06-11", {}};
  for (int n = 1; n <= 200; ++n) {
    // The integer division puts two scenes on a page: sheet 1 gives 1, sheets 2 and 3 give 2, and
    // sheet 200 gives 101.
    pdf::BreakdownSheetRequest sheet{std::to_string(n),
                                     "INT.",
                                     "WAREHOUSE " + std::to_string(n),
                                     "NIGHT",
                                     "1 3/8",
                                     std::to_string(n / 2 + 1),
                                     "The crew argues over the last crate while rain hammers the "
                                     "roof and the lights flicker.",
                                     {}};
    for (std::size_t b = 0; b < departments.size(); ++b) {
      pdf::BreakdownBoxRequest box{departments[b], "#37474f", marks[b], {}};
      for (int e = 0; e < 8; ++e) {
        std::string entry = "Item " + std::to_string(random() % 1000);
        // About one entry in three gets the long form, so boxes hold entries of uneven width.
        if (random() % 3 == 0) entry += " (two of them, one broken for the fight)";
        box.entries.push_back(entry);
      }
      sheet.boxes.push_back(box);
    }
    request.sheets.push_back(sheet);
  }
  return request;
}

// The sheets' content travels in the export options, so a single scene heading is enough of a
// document here.
core::BrevaneDocument one_scene() {
  core::BrevaneDocument document;
  core::ScreenplayElement heading;
  heading.id = core::new_uuid_v4();
  heading.type = core::ElementType::scene_heading;
  heading.text = "INT. WAREHOUSE - NIGHT";
  document.project.elements = {heading};
  return document;
}

// The document, request and font search are built before the loop, so the timing covers only the
// export call and the release of its result.
void BM_BreakdownSheets(benchmark::State& state) {
  const core::BrevaneDocument document = one_scene();
  const pdf::PdfExportOptions options{pdf::kind::Breakdown{sheets_request()}};
  const pdf::FontSearch search = pdf::font_search_from_environment();
  std::uint32_t pages = 0;
  for (auto _ : state) {
    auto output = pdf::export_pdf_document(document, options, search);
    if (!output) {
      state.SkipWithError("the export failed");
      return;
    }
    pages = output->page_count;
    benchmark::DoNotOptimize(output->bytes.data());
  }
  state.counters["pages"] = pages;
}
BENCHMARK(BM_BreakdownSheets)->Unit(benchmark::kMillisecond);

// The closure is the string that collects the PDF. The length must be passed on because PDF data
// may contain zero bytes.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Replays one page's operations on a cairo context (y turned downwards).
struct CairoPage {
  cairo_t* cr;
  double height;
  cairo_font_face_t* regular;
  cairo_font_face_t* bold;
  // PDF keeps separate fill and outline colours while cairo has a single source, so both are
  // remembered here and the right one is set just before each painting call.
  double fill[3] = {0, 0, 0};
  double stroke[3] = {0, 0, 0};
  double text_x = 0, text_y = 0;

  // An empty list adds nothing to the path; otherwise the first point starts a new subpath.
  void path(const std::vector<pdf::PathPoint>& points, bool closed) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      const pdf::PathPoint& p = points[i];
      if (i == 0) {
        cairo_move_to(cr, p.x, height - p.y);
      } else if (p.control && i + 2 < points.size()) {
        // A control point with two points after it opens a Bézier curve: two control points, then
        // the end point. With four points, the curve at index 1 uses 1, 2 and 3; adding 2 and then
        // the loop's own step moves on to 4, the end.
        const pdf::PathPoint& q = points[i + 1];
        const pdf::PathPoint& r = points[i + 2];
        cairo_curve_to(cr, p.x, height - p.y, q.x, height - q.y, r.x, height - r.y);
        i += 2;
      } else {
        cairo_line_to(cr, p.x, height - p.y);
      }
    }
    if (closed) cairo_close_path(cr);
  }

  void operator()(const pdf::op::SetFillColour& c) {
    fill[0] = c.red, fill[1] = c.green, fill[2] = c.blue;
  }
  void operator()(const pdf::op::SetOutlineColour& c) {
    stroke[0] = c.red, stroke[1] = c.green, stroke[2] = c.blue;
  }
  void operator()(const pdf::op::SetLineWidth& w) { cairo_set_line_width(cr, w.width); }
  // Kept here rather than in cairo, whose current point is lost whenever a stroke or fill clears
  // the path.
  void operator()(const pdf::op::SetTextPosition& at) { text_x = at.x, text_y = at.y; }
  void operator()(const pdf::op::SetFont& font) {
    // Only the standard bold Courier selects the bold file; any other face is drawn with the
    // regular one.
    const bool is_bold =
        std::holds_alternative<pdf::StandardFont>(font.face)
            ? std::get<pdf::StandardFont>(font.face) == pdf::StandardFont::courier_bold
            : false;
    cairo_set_font_face(cr, is_bold ? bold : regular);
    cairo_set_font_size(cr, font.size);
  }
  void operator()(const pdf::op::ShowText& text) {
    cairo_set_source_rgb(cr, fill[0], fill[1], fill[2]);
    cairo_move_to(cr, text_x, height - text_y);
    cairo_show_text(cr, text.text.c_str());
  }
  void operator()(const pdf::op::Rectangle& r) {
    // A PDF rectangle is placed by its lower left corner, cairo's by its upper left. On a
    // 792-point page, a rectangle at y 700 with height 20 starts at 792 - 700 - 20 = 72.
    cairo_rectangle(cr, r.x, height - r.y - r.height, r.width, r.height);
    if (r.paint == pdf::Paint::stroke) {
      cairo_set_source_rgb(cr, stroke[0], stroke[1], stroke[2]);
      cairo_stroke(cr);
    } else {
      cairo_set_source_rgb(cr, fill[0], fill[1], fill[2]);
      cairo_fill(cr);
    }
  }
  void operator()(const pdf::op::Line& line) {
    path(line.points, line.closed);
    cairo_set_source_rgb(cr, stroke[0], stroke[1], stroke[2]);
    cairo_stroke(cr);
  }
  // std::visit needs an overload for every kind of operation. The exact overloads above win over
  // this template, so a kind without one is passed over silently and leaves no mark on the peer's
  // page.
  template <class Other>
  void operator()(const Other&) {}
};

// The peer: cairo's PDF surface (font subsetting and all) drawing the pages
// our renderer lays out, with the monospaced family's regular and bold files.
void BM_CairoBreakdownPeer(benchmark::State& state) {
  const pdf::FontSearch search = pdf::linux_font_search();
  FT_Library library = nullptr;
  FT_Face regular_face = nullptr;
  FT_Face bold_face = nullptr;
  if (FT_Init_FreeType(&library) == 0) {
    for (const auto& family : search.families) {
      // A family counts only if both its files open, so regular and bold always come from the same
      // family.
      if (!family.bold || FT_New_Face(library, family.regular.c_str(), 0, &regular_face) != 0) {
        continue;
      }
      if (FT_New_Face(library, family.bold->c_str(), 0, &bold_face) == 0) break;
      // Without this release and reset, a family lacking a usable bold file would leave its
      // regular face behind for the check after the loop.
      FT_Done_Face(regular_face);
      regular_face = nullptr;
    }
  }
  // This also catches a failed FreeType start, since both pointers then stay null.
  if (regular_face == nullptr || bold_face == nullptr) {
    state.SkipWithError("no monospaced family with a bold face is installed");
    return;
  }
  cairo_font_face_t* regular = cairo_ft_font_face_create_for_ft_face(regular_face, 0);
  cairo_font_face_t* bold = cairo_ft_font_face_create_for_ft_face(bold_face, 0);
  // Laid out once before the loop, so the peer's time holds cairo's drawing and writing but not
  // our layout.
  const auto pages = pdf::render_breakdown_pages(
      sheets_request(), pdf::page_geometry(core::DocumentSettings{}), pdf::FontSet{});
  for (auto _ : state) {
    std::string out;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(append_bytes, &out, 612, 792);
    cairo_t* cr = cairo_create(surface);
    for (const pdf::PdfPage& page : pages) {
      // A new replay for each page returns the colours to black. It is visited as one object, so a
      // colour or position set by one operation reaches those after it.
      CairoPage replay{cr, 792, regular, bold};
      for (const pdf::PdfOp& op : page.operations) std::visit(replay, op);
      cairo_show_page(cr);
    }
    cairo_destroy(cr);
    // Finishing the surface writes the rest of the PDF through append_bytes, so it must come
    // before the bytes are used and while the string still exists.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    benchmark::DoNotOptimize(out.data());
  }
  // The cairo faces borrow the FreeType faces, so they are released first; the library goes last
  // because the faces belong to it.
  cairo_font_face_destroy(regular);
  cairo_font_face_destroy(bold);
  FT_Done_Face(regular_face);
  FT_Done_Face(bold_face);
  FT_Done_FreeType(library);
  state.counters["pages"] = static_cast<double>(pages.size());
}
BENCHMARK(BM_CairoBreakdownPeer)->Unit(benchmark::kMillisecond);

// The feature script with 2,000 tags over the standard categories: a word
// or two at a random place of a random element.
core::BrevaneDocument tagged_feature() {
  core::BrevaneDocument document;
  document.project.metadata.title = "Feature";
  document.project.elements = dev::feature_script();
  static const std::vector<std::string> categories = {
      "props", "wardrobe", "makeup", "special_equipment", "notes", "cast"};
  for (const std::string& category : categories) {
    document.project.breakdown.items.push_back({core::new_uuid_v4(), category, category, "", {}});
  }
  std::mt19937 random(2000);
  auto& elements = document.project.elements;
  // Only placed tags are counted, so elements with fewer than two code points don't reduce the
  // total. The script needs at least one longer element for the loop to end.
  for (int tagged = 0; tagged < 2000;) {
    core::ScreenplayElement& element = elements[random() % elements.size()];
    const std::uint64_t length = core::code_point_count(element.text);
    if (length < 2) continue;
    // Offsets count code points, not bytes. For a length of 10, the start is at most 8 and the end
    // is capped at 10, so even the last possible tag spans two code points. Nothing keeps tags
    // from overlapping.
    const std::uint64_t from = random() % (length - 1);
    const std::uint64_t to = std::min<std::uint64_t>(length, from + 4 + random() % 12);
    element.tags.push_back(
        {document.project.breakdown.items[random() % categories.size()].id, from, to});
    ++tagged;
  }
  return document;
}

// Both script benchmarks run through here with the same tagged document, so they differ only in
// the breakdown_tags option.
void export_script(benchmark::State& state, bool tags) {
  const core::BrevaneDocument document = tagged_feature();
  pdf::PdfExportOptions options{pdf::kind::Script{false, false}};
  options.breakdown_tags = tags;
  const pdf::FontSearch search = pdf::font_search_from_environment();
  std::uint32_t pages = 0;
  for (auto _ : state) {
    auto output = pdf::export_pdf_document(document, options, search);
    if (!output) {
      state.SkipWithError("the export failed");
      return;
    }
    pages = output->page_count;
    benchmark::DoNotOptimize(output->bytes.data());
  }
  state.counters["pages"] = pages;
}

void BM_PlainScriptOfTaggedDocument(benchmark::State& state) {
  export_script(state, false);
}
BENCHMARK(BM_PlainScriptOfTaggedDocument)->Unit(benchmark::kMillisecond);

void BM_TaggedScript(benchmark::State& state) {
  export_script(state, true);
}
BENCHMARK(BM_TaggedScript)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
