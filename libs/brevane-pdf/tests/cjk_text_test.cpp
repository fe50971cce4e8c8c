// Chinese, Japanese and Korean lines drawn through the whole assembly with
// the installed faces. The faces fontconfig offers for them sit inside
// collections of tens of megabytes (fonts-noto-cjk): each line must come
// from one such face, embedded as a small subset whose glyph ids are the
// face's own, with no replacement box, and extract whole. Skips when no
// face for these scripts is installed.

#include <ft2build.h>
#include <gtest/gtest.h>
#include <hb.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "brevane/core/unicode_text.hpp"
#include "brevane/pdf/page_builder.hpp"
#include "pdf_streams.hpp"
#include "tool_output.hpp"

namespace brevane::pdf {
namespace {

using testing::drawn_glyphs;
using testing::inflated_streams;
using testing::text_of;

struct Line {
  const char* language;
  std::string text;
};

// Real sentences; the full-width comma and the ideographic full stop sit
// between letters of the line's own script.
const Line lines[] = {
    // Simplified Chinese: "Hello, world. The weather is fine today."
    {"zh", "你好，世界。今天天气很好。"},
    // Japanese, kanji and kana: "Hello, Tokyo. I drink coffee."
    {"ja", "こんにちは、東京。コーヒーを飲みます。"},
    // Korean: "Hello, Seoul. Nice to meet you."
    {"ko", "안녕하세요, 서울. 반갑습니다."},
};

// The first character of `text` outside ASCII.
char32_t first_letter(const std::string& text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = core::next_code_point(text, pos);
    if (c >= 0x80) return c;
  }
  return 0;
}

// The PostScript name of face `file.index` of `file.path`, as the PDF
// writer names it.
std::string postscript_name(const FallbackFile& file) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return {};
  std::string name;
  FT_Face face = nullptr;
  if (FT_New_Face(library, file.path.c_str(), static_cast<FT_Long>(file.index), &face) == 0) {
    if (const char* found = FT_Get_Postscript_Name(face)) name = found;
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return name;
}

// The file's font objects: resource name → BaseFont.
std::map<std::string, std::string> base_fonts(const std::string& file) {
  std::map<std::string, std::string> names;
  const std::size_t fonts = file.find("/Font <<");
  if (fonts == std::string::npos) return names;
  std::istringstream entries(file.substr(fonts + 8, file.find(">>", fonts) - fonts - 8));
  for (std::string resource, number, generation, r;
       entries >> resource >> number >> generation >> r;) {
    const std::size_t object = file.find("\n" + number + " 0 obj\n");
    const std::size_t base = file.find("/BaseFont /", object);
    if (object == std::string::npos || base == std::string::npos) continue;
    const std::size_t from = base + 11;
    names[resource.substr(1)] = file.substr(from, file.find_first_of(" /]>", from) - from);
  }
  return names;
}

class CjkText : public ::testing::Test {
 protected:
  void SetUp() override {
    const FallbackLookup lookup = fontconfig_fallback();
    for (const Line& line : lines) {
      const std::vector<FallbackFile> offered = lookup(first_letter(line.text));
      if (offered.empty()) GTEST_SKIP() << "no face for " << line.language << " (fonts-noto-cjk)";
      faces.push_back(offered[0]);
    }
    fonts = load_font_set(document);
    ASSERT_TRUE(std::holds_alternative<FontId>(fonts.regular)) << "installed by scripts/bootstrap";
    PdfPageBuilder builder{{}, &fonts};
    for (std::size_t i = 0; i < std::size(lines); ++i) {
      draw_text(builder, fonts.regular, 12, 108, 720 - 24 * static_cast<float>(i), lines[i].text);
    }
    pdf = assemble_pdf(document, fonts, {{builder.operations, 215.9f, 279.4f}}, std::nullopt);
    file = text_of(pdf);
    streams = inflated_streams(file);
  }

  std::vector<FallbackFile> faces;
  PdfDocument document;
  FontSet fonts;
  PdfOutput pdf;
  std::string file;
  std::vector<std::string> streams;
};

// Every character has a glyph of its own: no box, no .notdef, and each line
// drawn from the face offered for its language, its punctuation included.
TEST_F(CjkText, EachLineComesFromOneFaceOfItsLanguageWithoutBoxes) {
  EXPECT_TRUE(pdf.replaced.empty());
  EXPECT_EQ(file.find("/Subtype /Type3"), std::string::npos);
  ASSERT_FALSE(streams.empty());
  const std::vector<std::vector<testing::DrawnGlyph>> objects = drawn_glyphs(streams[0]);
  ASSERT_EQ(objects.size(), std::size(lines));
  const std::map<std::string, std::string> names = base_fonts(file);
  for (std::size_t i = 0; i < std::size(lines); ++i) {
    SCOPED_TRACE(lines[i].text);
    std::set<std::string> borrowed;
    for (const testing::DrawnGlyph& drawn : objects[i]) {
      EXPECT_NE(drawn.glyph, 0u) << drawn.font;
      if (drawn.font.starts_with("B")) borrowed.insert(drawn.font);
    }
    ASSERT_EQ(borrowed.size(), 1u);
    const std::string& name = names.at(*borrowed.begin());
    EXPECT_EQ(name.substr(name.find('+') + 1), postscript_name(faces[i])) << faces[i].path;
  }
}

TEST_F(CjkText, LinesExtractWhole) {
  if (!testing::have("pdftotext")) GTEST_SKIP() << "pdftotext needed";
  std::istringstream in(testing::pdf_text(pdf));
  std::vector<std::string> extracted;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line != "\f") extracted.push_back(line);
  }
  ASSERT_EQ(extracted.size(), std::size(lines));
  for (std::size_t i = 0; i < extracted.size(); ++i) EXPECT_EQ(extracted[i], lines[i].text);
}

// The borrowed faces are embedded as subsets: a tagged name, a font program
// far smaller than the face's file that parses on its own, and every glyph
// drawn at its own id with its outline while the glyphs not drawn are empty.
TEST_F(CjkText, BorrowedFacesAreSmallSubsetsKeepingGlyphIds) {
  ASSERT_FALSE(streams.empty());
  std::map<std::string, std::set<std::uint32_t>> drawn;
  for (const auto& object : drawn_glyphs(streams[0])) {
    for (const testing::DrawnGlyph& glyph : object) {
      if (glyph.font.starts_with("B")) drawn[glyph.font].insert(glyph.glyph);
    }
  }
  std::uintmax_t smallest = UINTMAX_MAX;
  for (const FallbackFile& source : faces) {
    smallest = std::min(smallest, std::filesystem::file_size(source.path));
  }
  const std::map<std::string, std::string> names = base_fonts(file);
  std::map<std::string, int> programs;
  for (const std::string& stream : streams) {
    if (!stream.starts_with("OTTO") && !stream.starts_with(std::string("\0\1\0\0", 4))) continue;
    hb_blob_t* blob = hb_blob_create(stream.data(), static_cast<unsigned>(stream.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    hb_font_t* font = hb_font_create(face);
    const auto has_outline = [&](std::uint32_t glyph) {
      hb_glyph_extents_t extents{};
      return hb_font_get_glyph_extents(font, glyph, &extents) && extents.width != 0;
    };
    // A font's program is the one holding outlines at all its glyph ids.
    for (const auto& [resource, glyphs] : drawn) {
      if (hb_face_get_glyph_count(face) <= *glyphs.rbegin() ||
          !std::all_of(glyphs.begin(), glyphs.end(), has_outline)) {
        continue;
      }
      ++programs[resource];
      EXPECT_NE(names.at(resource).find('+'), std::string::npos) << names.at(resource);
      EXPECT_LT(stream.size() * 10, smallest) << names.at(resource);
      // The first glyph after the first drawn one that no line draws is
      // left empty.
      std::uint32_t undrawn = *glyphs.begin() + 1;
      while (glyphs.contains(undrawn)) ++undrawn;
      EXPECT_FALSE(has_outline(undrawn)) << names.at(resource) << " " << undrawn;
    }
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
  }
  for (const auto& [resource, glyphs] : drawn) EXPECT_EQ(programs[resource], 1) << resource;
}

}  // namespace
}  // namespace brevane::pdf
