// Characters the screenplay face lacks, drawn from fallback faces or as
// replacement boxes, through the assembly that writes them.

#include <gtest/gtest.h>
#include <hb.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

#include "brevane/pdf/page_builder.hpp"
#include "brevane/pdf/pdf_objects.hpp"
#include "pdf_streams.hpp"

namespace brevane::pdf {
namespace {

namespace fs = std::filesystem;
using testing::inflated_streams;
using testing::text_of;

constexpr const char* mono = "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf";
constexpr const char* sans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// A TrueType face of some megabytes (fonts-symbola).
constexpr const char* large = "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf";

std::string hex16(std::uint16_t value) {
  std::string out;
  append_hex16(out, value);
  return out;
}

std::string number(double value) {
  std::string out;
  append_number(out, value);
  return out;
}

// The characters below are chosen by what the two faces installed by
// scripts/bootstrap hold: Liberation Mono lacks all of them, DejaVu Sans
// has all but the Thai letter.
class Fallback : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch = fs::temp_directory_path() / ("brevane-fallback-" + std::to_string(::getpid()));
    fs::create_directories(scratch / "folder.ttf");
    std::ofstream(scratch / "garbage.ttf") << "not a font";
    const auto regular = load_checked_font(document, mono);
    ASSERT_TRUE(regular) << "installed by scripts/bootstrap";
    fonts.regular = *regular;
    fonts.italic = *regular;
    // The files refused (missing, a folder, not a font, a face without the
    // character) come before the one that has it.
    fonts.fallback = [this] {
      return [this](char32_t c) {
        ++lookups[c];
        return std::vector<FallbackFile>{(scratch / "missing.ttf").string(),
                                         (scratch / "folder.ttf").string(),
                                         (scratch / "garbage.ttf").string(), mono, sans};
      };
    };
    PdfDocument probe;
    const auto face = load_checked_font(probe, sans);
    ASSERT_TRUE(face);
    reference = probe.fonts[face->index];
  }
  void TearDown() override { fs::remove_all(scratch); }

  PdfOutput assemble(const std::vector<std::string>& page_texts) {
    std::vector<PdfPage> pages;
    for (const std::string& text : page_texts) {
      PdfPageBuilder builder{{}, &fonts};
      draw_text(builder, fonts.regular, 12, 108, 720, text);
      pages.push_back({builder.operations, 215.9f, 279.4f});
    }
    return assemble_pdf(document, fonts, pages, std::nullopt);
  }
  std::string own(char32_t c) const { return hex16(document.fonts[0].glyphs.at(c)); }
  std::uint16_t glyph(char32_t c) const { return reference.glyphs.at(c); }
  double advance(char32_t c) const {
    return std::round(reference.advances.at(glyph(c)) * 1000.0 / reference.units_per_em);
  }

  fs::path scratch;
  PdfDocument document;
  FontSet fonts;
  EmbeddedFont reference;  // DejaVu Sans as the fallback loads it
  std::map<char32_t, int> lookups;
};

TEST_F(Fallback, EachCharacterFillsOneCellOfItsFallbackFace) {
  ASSERT_GT(advance(U'\u2654'), 600) << "a glyph wider than the cell";
  ASSERT_LT(advance(U'\u01C0'), 600) << "a glyph narrower than the cell";
  const PdfOutput pdf = assemble({"A\u2654\u01C0B\u3000\U0001F600"});
  EXPECT_TRUE(pdf.replaced.empty());
  const auto streams = inflated_streams(text_of(pdf));
  ASSERT_FALSE(streams.empty());
  // A wider glyph is narrowed to the cell; a narrower one keeps its shape.
  // A space the face lacks is its own space, looked up nowhere.
  const std::string expected =
      "[<" + own(U'A') + ">] TJ\n/B1 12 Tf\n" + number(60000 / advance(U'\u2654')) + " Tz\n[<" +
      hex16(glyph(U'\u2654')) + ">] TJ\n100 Tz\n[<" + hex16(glyph(U'\u01C0')) +
      ">] TJ\n/F1 12 Tf\n[<" + own(U'B') + own(U' ') + ">] TJ\n/B1 12 Tf\n" +
      number(60000 / advance(U'\U0001F600')) + " Tz\n[<" + hex16(glyph(U'\U0001F600')) +
      ">] TJ\n/F1 12 Tf\n100 Tz\nET\n";
  EXPECT_NE(streams[0].find(expected), std::string::npos) << streams[0] << "\n" << expected;
  EXPECT_EQ(lookups, (std::map<char32_t, int>{{U'\u2654', 1}, {U'\u01C0', 1}, {U'\U0001F600', 1}}));

  const std::string file = text_of(pdf);
  EXPECT_NE(file.find("/Font << /F1 "), std::string::npos);
  EXPECT_NE(file.find("/BaseFont /DejaVuSans "), std::string::npos);
  EXPECT_NE(file.find(" /B1 "), std::string::npos);
  // The written widths make every cell 600 thousandths of an em: the wide
  // glyph's own advance (scaled down), the narrow one's widened.
  const std::string wide =
      " " + std::to_string(glyph(U'\u2654')) + " [" + number(advance(U'\u2654')) + "]";
  const std::string narrow = " " + std::to_string(glyph(U'\u01C0')) + " [600]";
  EXPECT_NE(file.find(wide), std::string::npos) << file.substr(file.rfind("/W ["), 200);
  EXPECT_NE(file.find(narrow), std::string::npos) << file.substr(file.rfind("/W ["), 200);
  // Text extraction gives each character back.
  bool mapped = false;
  for (const auto& stream : streams) {
    mapped = mapped ||
             stream.find("<" + hex16(glyph(U'\U0001F600')) + "> <D83DDE00>") != std::string::npos;
  }
  EXPECT_TRUE(mapped);
}

TEST_F(Fallback, LookedUpOncePerCharacterPerFile) {
  assemble({"\U0001F600a\U0001F600", "\U0001F600\u2654", "\u2654"});
  EXPECT_EQ(lookups, (std::map<char32_t, int>{{U'\u2654', 1}, {U'\U0001F600', 1}}));
  assemble({"\U0001F600"});  // a new file asks again
  EXPECT_EQ(lookups[U'\U0001F600'], 2);
}

TEST_F(Fallback, CharactersNoFaceHasAreBoxesNamedOnceEach) {
  const PdfOutput pdf = assemble({"\u0E01x\U0010FFFD", "\u0E01"});
  EXPECT_EQ(pdf.replaced, U"\u0E01\U0010FFFD");
  const std::string file = text_of(pdf);
  EXPECT_NE(file.find("/Subtype /Type3"), std::string::npos);
  EXPECT_EQ(file.find("/FontFile2"), file.rfind("/FontFile2"));  // no fallback face written
  const auto streams = inflated_streams(file);
  ASSERT_GE(streams.size(), 2u);
  EXPECT_NE(streams[0].find("/R1 12 Tf\n[<01>] TJ\n/F1 12 Tf\n[<" + own(U'x') +
                            ">] TJ\n/R1 12 Tf\n[<02>] TJ\n/F1 12 Tf\n"),
            std::string::npos)
      << streams[0];
  EXPECT_NE(streams[1].find("/R1 12 Tf\n[<01>] TJ\n"), std::string::npos) << streams[1];
  bool mapped = false;
  for (const auto& stream : streams) {
    mapped = mapped || stream.find("<01> <0E01>\n<02> <DBFFDFFD>\n") != std::string::npos;
  }
  EXPECT_TRUE(mapped);
}

TEST_F(Fallback, StandardFacesBorrowWhatWinAnsiCannotShow) {
  FontSet standard;
  standard.fallback = fonts.fallback;
  PdfPageBuilder builder{{}, &standard};
  draw_text(builder, standard.regular, 12, 108, 720, "Zo\u00EB\u2654?\u2003");
  const PdfOutput pdf =
      assemble_pdf(document, standard, {{builder.operations, 215.9f, 279.4f}}, std::nullopt);
  const auto streams = inflated_streams(text_of(pdf));
  ASSERT_FALSE(streams.empty());
  EXPECT_NE(streams[0].find("[(Zo\xEB)] TJ\n/B1 12 Tf\n" + number(60000 / advance(U'\u2654')) +
                            " Tz\n[<" + hex16(glyph(U'\u2654')) +
                            ">] TJ\n/C1 12 Tf\n100 Tz\n[(? )] TJ\n"),
            std::string::npos)
      << streams[0];
  EXPECT_EQ(lookups, (std::map<char32_t, int>{{U'\u2654', 1}}));
}

// The glyph ids `text`'s characters map to in the font `bytes`, and whether
// each has an outline there.
std::vector<std::pair<std::uint32_t, bool>> outlines(const std::string& bytes,
                                                     std::u32string_view text) {
  hb_blob_t* blob = hb_blob_create(bytes.data(), static_cast<unsigned>(bytes.size()),
                                   HB_MEMORY_MODE_READONLY, nullptr, nullptr);
  hb_face_t* face = hb_face_create(blob, 0);
  hb_font_t* font = hb_font_create(face);
  std::vector<std::pair<std::uint32_t, bool>> found;
  for (char32_t c : text) {
    hb_codepoint_t glyph = 0;
    hb_font_get_nominal_glyph(font, c, &glyph);
    hb_glyph_extents_t extents{};
    found.emplace_back(glyph, hb_font_get_glyph_extents(font, glyph, &extents) && extents.width);
  }
  hb_font_destroy(font);
  hb_face_destroy(face);
  hb_blob_destroy(blob);
  return found;
}

// A fallback face from a file over the subset size is embedded as a subset:
// a tagged name, and a FontFile2 program (its Length1 its own size) far
// smaller than the file, holding the glyphs drawn at their ids in the file.
TEST_F(Fallback, LargeFacesAreEmbeddedAsSubsets) {
  if (!fs::exists(large)) GTEST_SKIP() << "fonts-symbola not installed";
  ASSERT_GT(fs::file_size(large), 1024u * 1024u);
  fonts.fallback = [] { return [](char32_t) { return std::vector<FallbackFile>{large}; }; };
  const std::u32string drawn = U"\u265E\u2693";
  const PdfOutput pdf = assemble({"A\u265E\u2693"});
  EXPECT_TRUE(pdf.replaced.empty());
  const std::string file = text_of(pdf);
  EXPECT_TRUE(std::regex_search(file, std::regex("/BaseFont /[A-Z]{6}\\+Symbola ")));

  std::ifstream in(large, std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto expected = outlines(whole, drawn);
  int subsets = 0;
  for (const std::string& stream : inflated_streams(file)) {
    if (!stream.starts_with(std::string("\0\1\0\0", 4)) || outlines(stream, drawn) != expected) {
      continue;
    }
    ++subsets;
    EXPECT_LT(stream.size() * 10, whole.size());
    EXPECT_NE(file.find("/Length1 " + std::to_string(stream.size()) + " "), std::string::npos);
  }
  EXPECT_EQ(subsets, 1);
  for (const auto& [glyph, outlined] : expected) EXPECT_TRUE(outlined) << glyph;
}

}  // namespace
}  // namespace brevane::pdf
