// brevane-dev pdf-smoke OUT.pdf: one page drawing every kind of drawing
// operation (text in each face, colours, lines and curves, rectangles
// filled, stroked and clipping, a polygon, a picture, marked content) with
// the watermark "DRAFT", assembled with the fonts an export would find, so
// that PDF checkers and text extractors can be pointed at real output.

#include <iostream>
#include <string>
#include <unordered_set>

#include "brevane/core/embedded_image.hpp"
#include "brevane/format/os_error.hpp"
#include "brevane/format/safe_write.hpp"
#include "brevane/pdf/page_builder.hpp"
#include "brevane/pdf/pdf_assemble.hpp"
#include "brevane/pdf/pdf_images.hpp"
#include "dev/subcommands.hpp"

namespace brevane::dev {

namespace {

// A 2 x 2 PNG with an opacity channel.
constexpr std::string_view smoke_picture =
    "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAYAAABytg0kAAAAAXNSR0IArs4c6QAAABpJREFUCJljYFD1apiy895/"
    "Jg0NDQYNDQ0GADYqBQy+wqH6AAAAAElFTkSuQmCC";

}  // namespace

// Fonts and pictures are loaded against `document` first, because the operations refer to them by
// what that loading returned; the page is then filled, finished and assembled, and the file is
// written last, from bytes already complete in memory.
int pdf_smoke(const std::string& path) {
  using namespace pdf;
  PdfDocument document;
  // The dash and the ë lie outside ASCII, so the title exercises more than plain ASCII text would.
  document.title = "Smoke Test – Zoë";
  const FontSet fonts = load_font_set(document);

  core::EmbeddedImage image;
  // Dereferenced without a check, so the literal must stay a well-formed UUID.
  image.id = *core::parse_uuid("6f1f4c2e-3b7a-4d8e-9a51-2c7e0d4b9f10");
  image.data = std::string(smoke_picture);
  const auto pictures =
      prepare_pdf_images(document, std::span(&image, 1), std::unordered_set<core::Uuid>{image.id});

  PdfPageBuilder page{{}, &fonts};
  auto& ops = page.operations;
  ops.emplace_back(op::SetFillColour{0.95f, 0.9f, 0.8f});
  // Covers the 612 by 792 point Letter sheet and comes first, since later operations paint over
  // earlier ones. A fill colour stays set until changed, hence the return to black after it.
  ops.emplace_back(op::Rectangle{0, 0, 612, 792, Paint::fill});
  ops.emplace_back(op::Marker{std::string(content_marker)});
  ops.emplace_back(op::SetFillColour{0, 0, 0});
  draw_text(page, fonts.regular, 12, 108, 720, "INT. LIGHTHOUSE - NIGHT");
  draw_text(page, fonts.italic, 12, 108, 696, "Zoë climbs the stairs.");
  draw_text_run(page, 108, 672, 12, true, false, "THE BEAM SWEEPS");
  draw_text_run(page, 108, 648, 12, false, true, "(quietly)");
  draw_underline(page, 108, 672, "THE BEAM SWEEPS");
  draw_tag_mark(page, TagMarkShape::circle, {0.85f, 0.33f, 0.31f}, 108, 624, 36);
  draw_tag_mark(page, TagMarkShape::asterisk, {0.25f, 0.5f, 0.82f}, 108, 624, 36);
  draw_tag_mark(page, TagMarkShape::box, {0.31f, 0.62f, 0.36f}, 180, 624, 36);
  draw_tag_mark(page, TagMarkShape::underline, {0.54f, 0.39f, 0.79f}, 252, 624, 36);
  draw_text(page, fonts.regular, 12, 108, 624, "LAMP");
  draw_label_value(page, 600, 108, "Date:", "1 May 2025", 200);
  ops.emplace_back(op::SaveState{});
  ops.emplace_back(op::BeginText{});
  // The bold italic face is optional; italic stands in when the font set has none.
  ops.emplace_back(op::SetFont{fonts.bold_italic.value_or(fonts.italic), 10});
  // Scale 1 and no rotation: the matrix just moves the text's origin to (108, 540).
  ops.emplace_back(op::SetTextMatrix{1, 0, 0, 1, 108, 540});
  ops.emplace_back(op::ShowText{"Matrix text"});
  ops.emplace_back(op::EndText{});
  ops.emplace_back(op::RestoreState{});
  ops.emplace_back(op::SetOutlineColour{0.2f, 0.2f, 0.6f});
  ops.emplace_back(op::SetLineWidth{2});
  ops.emplace_back(op::SetLineJoin{});
  ops.emplace_back(op::SetLineCap{});
  // The two points flagged true are control points: one cubic curve runs from (108, 500) to (240,
  // 500).
  ops.emplace_back(op::Line{{{108, 500}, {150, 530, true}, {200, 470, true}, {240, 500}}, false});
  ops.emplace_back(op::Rectangle{300, 470, 60, 40, Paint::stroke});
  ops.emplace_back(op::SaveState{});
  // Clips what follows to x 380–440 and y 470–510, so the triangle below, spanning 370–460 and
  // 460–520, is cut. The restore lifts the clip; without it the second triangle and the picture,
  // both outside the rectangle, would not show.
  ops.emplace_back(op::Rectangle{380, 470, 60, 40, Paint::clip});
  ops.emplace_back(op::SetFillColour{0.8f, 0.2f, 0.2f});
  ops.emplace_back(op::Polygon{{{{370, 460}, {460, 460}, {415, 520}}}, Paint::fill_stroke});
  ops.emplace_back(op::RestoreState{});
  ops.emplace_back(op::Polygon{{{{108, 400}, {160, 400}, {134, 440}}}, Paint::fill});
  // A picture that was not prepared is skipped rather than failing the run.
  if (auto found = pictures.find(image.id); found != pictures.end()) {
    ops.emplace_back(op::Image{found->second.resource_id, 200, 400, 20, 20});
  }
  ops.emplace_back(op::SetFillColour{0, 0, 0});
  std::vector<PdfPage> pages;
  const PageGeometry letter = page_geometry(core::default_document_settings());
  finish_sheet_page(letter, 1, 1, page, pages);

  const PdfOutput output = assemble_pdf(document, fonts, std::move(pages), "DRAFT");
  auto written = format::write_file_atomically(path, output.bytes);
  if (!written) {
    std::cerr << "could not write " << path << ": " << format::message(written.error()) << '\n';
    return 1;
  }
  std::cout << "{\"pages\":" << output.page_count << ",\"bytes\":" << output.bytes.size() << "}\n";
  return 0;
}

}  // namespace brevane::dev
