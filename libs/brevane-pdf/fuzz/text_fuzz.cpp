// libFuzzer target for the text of PDF pages: what the assembly does with
// characters their face lacks, and the shaping, bidi reordering and
// default-ignorable characters of lines beyond simple characters.
//
// The first byte chooses the face: even, the standard Courier faces; odd,
// an embedded Liberation Mono (installed by scripts/bootstrap). The rest is
// the text, one page per line break, in any bytes (invalid UTF-8
// included). The fallback lookup offers DejaVu Sans for characters with an
// odd code point and nothing for the others, so both fallback glyphs and
// replacement boxes are drawn. Any input must give a PDF of one page per
// line with every replaced character named once. Build like
// picture_fuzz.cpp (link fontconfig as well); ctest replays the seeds
// through replay_main.cpp.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "brevane/pdf/page_builder.hpp"
#include "brevane/pdf/pdf_assemble.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brevane::pdf;
  if (size == 0) return 0;
  static const PdfDocument embedded = [] {
    PdfDocument document;
    load_checked_font(document, "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf");
    return document;
  }();
  const bool own_face = (data[0] & 1) != 0 && !embedded.fonts.empty();
  const PdfDocument document = own_face ? embedded : PdfDocument{};
  FontSet fonts;
  if (own_face) fonts.regular = FontId{0};
  fonts.fallback = [] {
    return [](char32_t c) {
      if ((c & 1) == 0) return std::vector<FallbackFile>{};
      return std::vector<FallbackFile>{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
    };
  };

  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<PdfPage> pages;
  for (std::size_t from = 0; from <= text.size();) {
    std::size_t to = text.find('\n', from);
    if (to == std::string_view::npos) to = text.size();
    PdfPageBuilder page{{}, &fonts};
    draw_text(page, fonts.regular, 12, 72, 720, text.substr(from, to - from));
    pages.push_back({std::move(page.operations), 215.9f, 279.4f});
    from = to + 1;
  }
  const std::size_t count = pages.size();
  const PdfOutput pdf = assemble_pdf(document, fonts, std::move(pages), std::nullopt);
  const std::string_view file(reinterpret_cast<const char*>(pdf.bytes.data()), pdf.bytes.size());
  if (!file.starts_with("%PDF-") || !file.ends_with("%%EOF\n") || pdf.page_count != count) {
    std::abort();
  }
  const std::set<char32_t> distinct(pdf.replaced.begin(), pdf.replaced.end());
  if (distinct.size() != pdf.replaced.size()) std::abort();
  return 0;
}
