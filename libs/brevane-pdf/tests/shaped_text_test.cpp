// Scripts that join letters, drawn through the whole assembly with the
// installed faces: the glyphs each line draws are the ones HarfBuzz's own
// hb-shape gives for its words with the same face, conjuncts take fewer
// glyphs than characters, joiners draw nothing, and text extraction gives
// every line back. Needs hb-shape and pdftotext (scripts/bootstrap).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "brevane/core/unicode_text.hpp"
#include "brevane/pdf/page_builder.hpp"
#include "pdf_streams.hpp"
#include "tool_output.hpp"

namespace brevane::pdf {
namespace {

namespace fs = std::filesystem;
using testing::drawn_glyphs;
using testing::have;
using testing::inflated_streams;
using testing::pdf_text;
using testing::quoted;
using testing::run;
using testing::text_of;
using Drawn = testing::DrawnGlyph;

struct Sentence {
  std::string text;
  bool conjunct;  // holds a cluster a face draws with fewer glyphs
};

// Real sentences, a few words each.
const Sentence sentences[] = {
    // Telugu: "Srinivas is here."
    {"శ్రీనివాస్ ఇక్కడ ఉన్నాడు", true},
    // Telugu: "Where are you going?"
    {"మీరు ఎక్కడికి వెళ్తున్నారు?", true},
    // Telugu: "I work at Infosys", the loan word kept from joining by
    // non-joiners after its viramas.
    {"నేను ఇన్\u200Cఫోసిస్\u200Cలో పని చేస్తాను", true},
    // Devanagari (Hindi): "Sorry, I am late."
    {"क्षमा कीजिए, मुझे देर हो गई", true},
    // Devanagari (Marathi): "The valleys are green", the eyelash ra written
    // with a zero-width joiner.
    {"दर्\u200Dया हिरव्या आहेत", true},
    // Tamil: "I am going home."
    {"நான் வீட்டுக்குப் போகிறேன்", true},
    // Bengali: "I am going home."
    {"আমি বাড়ি যাচ্ছি", true},
    // Bengali: "RAB has come", ra and ya-phala kept apart by a joiner.
    {"র\u200D্যাব এসেছে", false},
    // Arabic: "Peace be upon you, my friend."
    {"السلام عليكم يا صديقي", true},
    // Persian in Arabic letters: "I want to go home", with the non-joiner
    // that keeps the prefix apart.
    {"می\u200Cخواهم به خانه بروم", false},
    // Hebrew: "Hello, how are you"
    {"שלום מה שלומך", false},
};

// The glyph ids hb-shape gives for `text` in `face`.
std::vector<std::uint32_t> hb_shape(const FallbackFile& face, const std::string& text) {
  const std::string out =
      run("hb-shape --no-glyph-names --no-positions --no-clusters --remove-default-ignorables "
          "--face-index=" +
          std::to_string(face.index) + " " + quoted(face.path) + " " + quoted(text));
  std::vector<std::uint32_t> glyphs;
  const std::regex number("\\d+");
  for (std::sregex_iterator it(out.begin(), out.end(), number), end; it != end; ++it) {
    glyphs.push_back(static_cast<std::uint32_t>(std::stoul(it->str())));
  }
  return glyphs;
}

std::vector<std::string> words_of(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// What one text object drew: each glyph with the font resource it came from.
bool right_to_left(const std::string& text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = core::next_code_point(text, pos);
    if ((c >= 0x0590 && c < 0x0900) || (c >= 0xFB1D && c < 0xFE00)) return true;
  }
  return false;
}

// The first character of `text` outside ASCII: it names the face the line's
// words are drawn from.
char32_t first_letter(const std::string& text) {
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = core::next_code_point(text, pos);
    if (c >= 0x80) return c;
  }
  return 0;
}

// Fontconfig is asked with each letter's language, so every letter of a
// sentence is offered the same face first (sorted for the monospace alone, a
// Tamil letter shared with Grantha came from the Grantha face).
TEST(ShapedText, EveryLetterOfAScriptIsOfferedOneFace) {
  const FallbackLookup lookup = fontconfig_fallback();
  for (const Sentence& sentence : sentences) {
    SCOPED_TRACE(sentence.text);
    const std::vector<FallbackFile> first = lookup(first_letter(sentence.text));
    ASSERT_FALSE(first.empty());
    for (std::size_t pos = 0; pos < sentence.text.size();) {
      const char32_t c = core::next_code_point(sentence.text, pos);
      if (c < 0x80 || (c >= 0x200C && c <= 0x200D)) continue;
      const std::vector<FallbackFile> offered = lookup(c);
      ASSERT_FALSE(offered.empty());
      EXPECT_EQ(offered[0], first[0]) << static_cast<std::uint32_t>(c);
    }
  }
}

TEST(ShapedText, LinesDrawWhatHarfBuzzShapesAndExtractWhole) {
  if (!have("hb-shape") || !have("pdftotext")) GTEST_SKIP() << "hb-shape and pdftotext needed";
  PdfDocument document;
  FontSet fonts = load_font_set(document);
  ASSERT_TRUE(std::holds_alternative<FontId>(fonts.regular)) << "installed by scripts/bootstrap";
  std::vector<PdfPage> pages(1);
  PdfPageBuilder builder{{}, &fonts};
  for (std::size_t i = 0; i < std::size(sentences); ++i) {
    draw_text(builder, fonts.regular, 12, 108, 720 - 24 * static_cast<float>(i), sentences[i].text);
  }
  pages[0] = {builder.operations, 215.9f, 279.4f};
  const PdfOutput pdf = assemble_pdf(document, fonts, pages, std::nullopt);
  EXPECT_TRUE(pdf.replaced.empty());
  const std::string file = text_of(pdf);
  const std::vector<std::string> streams = inflated_streams(file);
  ASSERT_FALSE(streams.empty());
  const std::vector<std::vector<Drawn>> objects = drawn_glyphs(streams[0]);
  ASSERT_EQ(objects.size(), std::size(sentences));

  const FallbackLookup lookup = fontconfig_fallback();
  for (std::size_t i = 0; i < std::size(sentences); ++i) {
    const Sentence& sentence = sentences[i];
    SCOPED_TRACE(sentence.text);
    const std::vector<FallbackFile> faces = lookup(first_letter(sentence.text));
    ASSERT_FALSE(faces.empty());
    // Words in visual order, each as hb-shape gives it; the line's spaces
    // and ASCII punctuation come from the screenplay face, and a face's
    // space glyph only fills the cells a cluster leaves empty.
    std::vector<std::string> words = words_of(sentence.text);
    for (std::string& word : words) {
      std::erase_if(word, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    }
    if (right_to_left(sentence.text)) std::reverse(words.begin(), words.end());
    std::vector<std::uint32_t> expected;
    for (const std::string& word : words) {
      for (std::uint32_t glyph : hb_shape(faces[0], word)) expected.push_back(glyph);
    }
    const std::vector<std::uint32_t> space = hb_shape(faces[0], " ");
    ASSERT_EQ(space.size(), 1u);
    std::vector<std::uint32_t> drawn;
    std::size_t glyph_count = 0;
    for (const Drawn& d : objects[i]) {
      EXPECT_NE(d.font, "R1") << "no box";
      if (d.font == "F1" || d.glyph == space[0]) continue;
      drawn.push_back(d.glyph);
      ++glyph_count;
    }
    EXPECT_EQ(drawn, expected) << faces[0].path;
    const std::size_t letters =
        core::code_point_count(sentence.text) - (words_of(sentence.text).size() - 1);
    if (sentence.conjunct) {
      EXPECT_LT(glyph_count, letters);
    }
  }
  // Joiners steer shaping and draw nothing: no glyph stands for them.
  EXPECT_EQ(file.find("> <200C>"), std::string::npos);
  EXPECT_EQ(file.find("> <200D>"), std::string::npos);

  std::string text = pdf_text(pdf);
  // pdftotext marks right-to-left text with embedding controls of its own.
  for (const char* control : {"\u202A", "\u202B", "\u202C", "\u202D", "\u202E", "\f"}) {
    for (std::size_t at; (at = text.find(control)) != std::string::npos;) {
      text.erase(at, std::string_view(control).size());
    }
  }
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), std::size(sentences)) << text;
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i], sentences[i].text);
}

// Default-ignorable characters between two letters of the screenplay face:
// no glyph of their own, and their cell left empty.
TEST(ShapedText, IgnorablesDrawNothingAndKeepTheirCells) {
  PdfDocument document;
  FontSet fonts = load_font_set(document);
  ASSERT_TRUE(std::holds_alternative<FontId>(fonts.regular)) << "installed by scripts/bootstrap";
  const EmbeddedFont& own = document.fonts[std::get<FontId>(fonts.regular).index];
  const std::uint32_t a = own.glyphs.at(U'a');
  const std::uint32_t b = own.glyphs.at(U'b');
  for (const char* ignorable : {"\u00AD", "\u200B", "\u200C", "\u200D", "\u200E", "\u2060",
                                "\uFE0F", "\uFEFF", "\U000E0001"}) {
    SCOPED_TRACE(ignorable);
    PdfPageBuilder builder{{}, &fonts};
    draw_text(builder, fonts.regular, 12, 108, 720, std::string("a") + ignorable + "b");
    const PdfOutput pdf =
        assemble_pdf(document, fonts, {{builder.operations, 215.9f, 279.4f}}, std::nullopt);
    EXPECT_TRUE(pdf.replaced.empty());
    const std::vector<std::string> streams = inflated_streams(text_of(pdf));
    ASSERT_FALSE(streams.empty());
    const std::vector<std::vector<Drawn>> objects = drawn_glyphs(streams[0]);
    ASSERT_EQ(objects.size(), 1u);
    std::vector<std::pair<std::string, std::uint32_t>> drawn;
    for (const Drawn& d : objects[0]) drawn.emplace_back(d.font, d.glyph);
    EXPECT_EQ(drawn, (std::vector<std::pair<std::string, std::uint32_t>>{{"F1", a}, {"F1", b}}));
    // The pen moves three cells: the glyphs' written widths less the TJ
    // numbers between them.
    double moved = 0;
    std::istringstream lines(streams[0]);
    for (std::string line; std::getline(lines, line);) {
      if (!line.ends_with(" TJ")) continue;
      std::string numbers = std::regex_replace(line, std::regex("<[0-9A-F]*>|\\[|\\] TJ"), " ");
      std::istringstream in(numbers);
      for (double n; in >> n;) moved -= n;
    }
    moved += 2 * std::round(own.advances[a] * 1000.0 / own.units_per_em);
    EXPECT_NEAR(moved, 1800, 0.05) << streams[0];
  }
}

// A copy of `from` with the tables named in `tags` overwritten with 0xFF.
void write_damaged_face(const fs::path& from, const fs::path& to,
                        std::initializer_list<std::string_view> tags) {
  std::ifstream in(from, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto u16 = [&](std::size_t at) {
    return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at]) << 8 |
                                    static_cast<unsigned char>(bytes[at + 1]));
  };
  const auto u32 = [&](std::size_t at) { return u16(at) << 16 | u16(at + 2); };
  for (std::size_t i = 0, tables = u16(4); i < tables; ++i) {
    const std::size_t record = 12 + 16 * i;
    const std::string_view tag(bytes.data() + record, 4);
    if (std::find(tags.begin(), tags.end(), tag) == tags.end()) continue;
    const std::size_t offset = u32(record + 8);
    const std::size_t length = u32(record + 12);
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), length, '\xFF');
  }
  std::ofstream(to, std::ios::binary) << bytes;
}

// Hostile text between two ordinary pages: the export finishes, draws what
// it can, names what it could not, and the ordinary pages are drawn as they
// are without it.
TEST(ShapedText, HostileTextAndDamagedFacesLeaveOtherPagesAlone) {
  const fs::path telugu = "/usr/share/fonts/truetype/noto/NotoSansTelugu-Regular.ttf";
  if (!fs::exists(telugu)) GTEST_SKIP() << "fonts-noto-core needed";
  const fs::path scratch =
      fs::temp_directory_path() / ("brevane-damaged-" + std::to_string(::getpid()));
  fs::create_directories(scratch);
  write_damaged_face(telugu, scratch / "layout.ttf", {"GSUB", "GPOS", "GDEF"});
  write_damaged_face(telugu, scratch / "cmap.ttf", {"cmap"});
  const std::string word = "శ్రీనివాస్";
  std::string marks = "a";
  for (int i = 0; i < 10000; ++i) marks += "\u0301";
  struct Case {
    const char* name;
    std::string text;
    fs::path face;
    std::u32string replaced;
  };
  const Case cases[] = {
      // Without its layout tables the face still maps every letter.
      {"layout tables damaged", word, scratch / "layout.ttf", U""},
      // Without a character map no letter has a glyph: all become boxes.
      {"character map damaged", word, scratch / "cmap.ttf", U"శ్రీనివాస"},
      // Read as U+FFFD, which the only face offered lacks.
      {"unpaired surrogate",
       "a\xED\xA0\x80"
       "b",
       telugu, U"\uFFFD"},
      {"ten thousand combining marks", marks, telugu, U"\u0301"},
  };
  PdfDocument document;
  FontSet fonts = load_font_set(document);
  const auto page = [&](const std::string& text) {
    PdfPageBuilder builder{{}, &fonts};
    draw_text(builder, fonts.regular, 12, 108, 720, text);
    return PdfPage{builder.operations, 215.9f, 279.4f};
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fonts.fallback = [&] {
      return [&](char32_t) { return std::vector<FallbackFile>{c.face.string()}; };
    };
    const PdfOutput alone = assemble_pdf(document, fonts, {page("Before."), page("After.")}, {});
    const PdfOutput pdf = assemble_pdf(
        document, fonts, {page("Before."), page(c.text), page("After.")}, std::nullopt);
    EXPECT_EQ(pdf.page_count, 3u);
    // Each character named once, in the order the drawing first asked for it.
    std::u32string replaced = pdf.replaced;
    std::u32string wanted = c.replaced;
    std::sort(replaced.begin(), replaced.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(replaced, wanted);
    const std::vector<std::string> expected = inflated_streams(text_of(alone));
    const std::vector<std::string> streams = inflated_streams(text_of(pdf));
    ASSERT_GE(streams.size(), 3u);
    EXPECT_EQ(streams[0], expected[0]);
    EXPECT_EQ(streams[2], expected[1]);
    EXPECT_NE(streams[1].find(" TJ"), std::string::npos) << "the page draws text";
  }
  fs::remove_all(scratch);
}

}  // namespace
}  // namespace brevane::pdf
