/*
 * Assembles small documents into PDF bytes and searches the result for the objects and content
 * streams it must hold. Operations are recorded through a PdfPageBuilder or written out by hand,
 * wrapped in PdfPage values with a size in millimetres, and passed to assemble_pdf with the
 * document that owns the fonts and pictures. Dictionaries are checked in the file's plain text,
 * while page contents are compressed and have to go through inflated_streams first. Fonts and
 * pictures must be registered in the document before assembly, since the operations refer to them
 * only by face or name.
 */
#include "brevane/pdf/pdf_assemble.hpp"

#include <gtest/gtest.h>

#include "brevane/pdf/page_builder.hpp"
#include "pdf_streams.hpp"

namespace brevane::pdf {
namespace {

// The embedding test fails rather than skips on a machine without this font file.
constexpr const char* mono = "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf";

using testing::inflated_streams;
using testing::text_of;

TEST(AssemblePdf, StandardFacesPageBoxesAndTheWatermark) {
  PdfDocument document;
  document.title = "Zoë's Script";
  const FontSet fonts;
  PdfPageBuilder builder{{}, &fonts};
  builder.operations.emplace_back(op::Marker{"BrevaneContent"});
  draw_text(builder, fonts.regular, 12, 108, 720, "Zoë (1)");
  builder.operations.emplace_back(op::SaveState{});
  builder.operations.emplace_back(op::Translate{108, 700.5f});
  builder.operations.emplace_back(op::RestoreState{});
  builder.operations.emplace_back(op::Marker{"BrevaneContent"});
  // The second page has no operations, so whatever its stream holds comes from the assembly
  // itself.
  std::vector<PdfPage> pages = {{builder.operations, 215.9f, 279.4f}, {{}, 210, 297}};

  const PdfOutput pdf = assemble_pdf(document, fonts, pages, "X");
  EXPECT_EQ(pdf.page_count, 2u);
  const std::string file = text_of(pdf);
  EXPECT_TRUE(file.starts_with("%PDF-1.7\n"));
  EXPECT_TRUE(file.ends_with("%%EOF\n"));
  EXPECT_NE(file.find("/MediaBox [0 0 612 792] /TrimBox [0 0 612 792] /CropBox [0 0 612 792]"),
            std::string::npos);
  // Millimetres become points by 72 / 25.4: 210 gives 595.2756 and 297 gives 841.8898, while
  // letter's 215.9 comes out as a whole 612.
  EXPECT_NE(file.find("/MediaBox [0 0 595.2756 841.8898]"), std::string::npos);
  EXPECT_NE(file.find("/BaseFont /Courier /Encoding /WinAnsiEncoding"), std::string::npos);
  EXPECT_NE(file.find("/BaseFont /Courier-Bold "), std::string::npos);  // the watermark's
  EXPECT_EQ(file.find("/Courier-Oblique"), std::string::npos);          // not drawn with
  EXPECT_EQ(file.find("FontFile"), std::string::npos);
  // The ë is outside ASCII, so the title is written as UTF-16 in hex behind the byte order mark
  // FEFF: 005A, 006F, 00EB and 0027 are Z, o, ë and the apostrophe.
  EXPECT_NE(file.find("/Title <FEFF005A006F00EB0027"), std::string::npos);

  const auto streams = inflated_streams(file);
  ASSERT_EQ(streams.size(), 2u);
  const std::string& first = streams[0];
  // The watermark goes in right after the first marker, so it lies over anything drawn before the
  // marker and under the script text that follows. The second marker at the end gets none.
  const std::string watermark = "/BrevaneContent MP\nq\n0.76 0.76 0.76 rg\nBT\n/C3 84 Tf\n";
  EXPECT_EQ(first.find(watermark), 0u) << first;
  // The standard face uses one-byte WinAnsi codes, where ë is EB, and parentheses are escaped
  // inside a PDF string. The space after \xEB also ends the C++ escape, which would swallow a
  // following hex digit.
  EXPECT_NE(first.find("[(Zo\xEB \\(1\\))] TJ"), std::string::npos) << first;
  EXPECT_TRUE(first.ends_with("ET\nq\n1 0 0 1 108 700.5 cm\nQ\n/BrevaneContent MP\n")) << first;
  EXPECT_TRUE(streams[1].starts_with("q\n0.76 0.76 0.76 rg\nBT\n/C3 84 Tf\n"));  // no marker
}

TEST(AssemblePdf, EmbeddedFaceIsWholeWithWidthsAndToUnicode) {
  PdfDocument document;
  const auto regular = load_checked_font(document, mono);
  ASSERT_TRUE(regular) << "installed by scripts/bootstrap";
  ASSERT_TRUE(load_checked_font(document, mono));  // registered, never drawn
  FontSet fonts;
  fonts.regular = *regular;
  // The fallback is a function that makes a lookup from a character to candidate files. This
  // lookup finds none, which forces the replacement box for U+1F600.
  fonts.fallback = [] { return [](char32_t) { return std::vector<FallbackFile>{}; }; };
  PdfPageBuilder builder{{}, &fonts};
  draw_text(builder, fonts.regular, 12, 108, 720, "Zoë\U0001F600");
  const PdfOutput pdf =
      assemble_pdf(document, fonts, {{builder.operations, 215.9f, 279.4f}}, std::nullopt);
  const std::string file = text_of(pdf);
  EXPECT_NE(file.find("/Subtype /Type0 /BaseFont /LiberationMono /Encoding /Identity-H"),
            std::string::npos);
  EXPECT_NE(file.find("/CIDToGIDMap /Identity"), std::string::npos);
  const std::string whole = "/Length1 " + std::to_string(document.fonts[0].file.size());
  EXPECT_NE(file.find(whole), std::string::npos);                // the whole file, not a subset
  // The first and the last match are the same place when the key occurs once.
  EXPECT_EQ(file.find("/FontFile2"), file.rfind("/FontFile2"));  // one face written

  const auto& font = document.fonts[0];
  const auto glyph = [&](char32_t c) { return font.glyphs.at(c); };
  std::string expected_text = "[<";
  // With Identity-H the codes are two bytes long and equal the glyph ids, so each character takes
  // four hex digits; the buffer has one more place for the terminating zero.
  for (char32_t c : {U'Z', U'o', U'ë'}) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "%04X", glyph(c));
    expected_text += hex;
  }
  // No face has the last character: a replacement box, then the face again.
  expected_text += ">] TJ\n/R1 12 Tf\n[<01>] TJ\n/F1 12 Tf\nET";
  const auto streams = inflated_streams(file);
  ASSERT_FALSE(streams.empty());
  EXPECT_NE(streams[0].find(expected_text), std::string::npos) << streams[0];
  char mapping[32];
  std::snprintf(mapping, sizeof mapping, "<%04X> <00EB>", glyph(U'ë'));
  bool mapped = false;
  // The mapping from glyph to character sits in a stream of its own, so all streams are searched
  // instead of relying on its position.
  for (const auto& stream : streams) mapped = mapped || stream.find(mapping) != std::string::npos;
  EXPECT_TRUE(mapped);
  // Monospaced: every used glyph is 600 units of 1000 wide.
  const std::size_t w = file.find("/W [");
  ASSERT_NE(w, std::string::npos);
  // The text is cut at the end of the width array, so that a match further on in the file cannot
  // decide the checks below.
  const std::string widths = file.substr(w, file.find(" ]", w) - w);
  EXPECT_NE(widths.find("[600"), std::string::npos) << widths;
  EXPECT_EQ(widths.find("[0"), std::string::npos) << widths;
}

TEST(AssemblePdf, PicturesArePlacedAtOnePointAPixel) {
  PdfDocument document;
  PdfImage picture;
  picture.width = 2;
  picture.height = 1;
  // Two pixels of three colour bytes each, with one alpha byte a pixel kept apart.
  picture.data = {1, 2, 3, 4, 5, 6};
  picture.alpha = {255, 0};
  const std::string id = add_image(document, std::move(picture));
  EXPECT_EQ(id, "Im1");
  const PdfOutput pdf =
      assemble_pdf(document, FontSet{}, {{{op::Image{id, 10, 20, 3, 4}}, 210, 297}}, std::nullopt);
  const std::string file = text_of(pdf);
  EXPECT_NE(file.find("/XObject << /Im1 "), std::string::npos);
  EXPECT_NE(file.find("/SMask "), std::string::npos);
  const auto streams = inflated_streams(file);
  // The 2 x 1 pixels are scaled by 3 and 4, which makes the picture 6 wide and 4 high with its
  // corner at 10, 20. Saving and restoring the state keeps that matrix from later drawing.
  EXPECT_EQ(streams.at(0), "q\n6 0 0 4 10 20 cm\n/Im1 Do\nQ\n");
}

}  // namespace
}  // namespace brevane::pdf
