// brevane-dev title-lines FILE.brevane: the text drawn on the title page of a
// screenplay file, one entry per text operation of the real renderer, with
// its position: x from the left edge and `top`, the baseline's distance from
// the top edge, both in points. The user interface's title sheet is compared
// against it.

#include <iostream>
#include <string>
#include <variant>

#include "brevane/format/document_error.hpp"
#include "brevane/format/document_file.hpp"
#include "brevane/json/json_write.hpp"
#include "brevane/pdf/fonts.hpp"
#include "brevane/pdf/pdf_document.hpp"
#include "brevane/pdf/title_page_pdf.hpp"
#include "dev/subcommands.hpp"

namespace brevane::dev {

int title_lines(const std::string& path) {
  auto document = format::load_document_file(path);
  if (!document) {
    std::cerr << format::message(document.error()) << '\n';
    return 1;
  }
  pdf::PdfDocument pdf_document;
  const pdf::FontSet fonts = pdf::load_font_set(pdf_document);
  const pdf::PageGeometry geometry = pdf::page_geometry(document->project.settings);
  const pdf::PdfPage page = pdf::render_title_page_pdf(*document, geometry, fonts);

  std::string out = "[";
  float x = 0, y = 0;
  bool first = true;
  for (const pdf::PdfOp& operation : page.operations) {
    if (const auto* position = std::get_if<pdf::op::SetTextPosition>(&operation)) {
      x = position->x;
      y = position->y;
    } else if (const auto* text = std::get_if<pdf::op::ShowText>(&operation)) {
      out += first ? "\n" : ",\n";
      first = false;
      out += "  {\"text\": ";
      json::append_json_string(out, text->text);
      out += ", \"x\": " + std::to_string(x) + ", \"top\": " + std::to_string(geometry.height - y) +
             "}";
    }
  }
  out += "\n]\n";
  std::cout << out;
  return 0;
}

}  // namespace brevane::dev
