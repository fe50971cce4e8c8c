/*
 * Checks which font files a `FontSet` ends up with when families are complete, partial, unreadable
 * or missing. The fixture builds a throwaway fonts folder, and each of its tests places files
 * there under Windows names before loading. Loading fills two objects that must agree: the
 * document keeps the font programs, and the set refers to them by `FontId`, an index into
 * `document.fonts`. `run_face` then turns the set into the face for a bold or italic run. The last
 * test covers the search paths picked from the environment and loads no font.
 */
#include "brevane/pdf/fonts.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace brevane::pdf {
namespace {

namespace fs = std::filesystem;

constexpr const char* mono = "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf";
constexpr const char* mono_bold = "/usr/share/fonts/truetype/liberation/LiberationMono-Bold.ttf";
constexpr const char* dejavu_mono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// A fonts folder of the Windows layout, filled per test with copies of the
// free fonts scripts/bootstrap installs.
class FontsFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests running in parallel out of each other's folders.
    root = fs::temp_directory_path() /
           ("brevane-fonts-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process id may have left, since `copy` throws
    // if its target already exists.
    fs::remove_all(root);
    fs::create_directories(root / "Fonts");
    ASSERT_TRUE(fs::exists(mono)) << "installed by scripts/bootstrap";
  }
  void TearDown() override { fs::remove_all(root); }
  void copy(const char* from, const char* name) { fs::copy_file(from, root / "Fonts" / name); }
  // Every path searched lies under `root`, so fonts installed on the machine cannot change the
  // outcome.
  FontSearch search() const { return windows_font_search((root / "Fonts").string()); }

  fs::path root;
};

TEST_F(FontsFolder, FirstQualifyingFamilyProvidesEveryFace) {
  copy(mono, "cour.ttf");
  copy(mono_bold, "courbd.ttf");
  copy(dejavu_mono, "consola.ttf");
  PdfDocument document;
  const FontSet set = load_font_set(document, search());
  // Load order fixes the ids checked below: cour.ttf is 0 and courbd.ttf is 1. A third entry would
  // mean consola.ttf was loaded although an earlier family had qualified.
  ASSERT_EQ(document.fonts.size(), 2u);  // cour and courbd; no italic files
  EXPECT_EQ(set.regular, FontFace(FontId{0}));
  EXPECT_EQ(set.italic, FontFace(FontId{0}));  // the regular face again
  EXPECT_EQ(set.bold, FontFace(FontId{1}));
  EXPECT_FALSE(set.bold_italic);
  EXPECT_EQ(document.fonts[0].postscript_name, "LiberationMono");
  EXPECT_FALSE(document.fonts[0].cff);
  EXPECT_TRUE(document.fonts[0].fixed_pitch);
  // No heading file: the family's bold file stands in.
  ASSERT_TRUE(set.heading);
  EXPECT_EQ(*set.heading, document.fonts[1].file);
  EXPECT_EQ(run_face(set, true, false).face, FontFace(FontId{1}));
  EXPECT_FALSE(run_face(set, true, false).drawn_twice);
  // No bold italic file: a bold italic run is the italic face drawn twice.
  EXPECT_EQ(run_face(set, true, true).face, FontFace(FontId{0}));
  EXPECT_TRUE(run_face(set, true, true).drawn_twice);
}

TEST_F(FontsFolder, UnusableRegularFilesMoveTheSearchOn) {
  fs::create_directory(root / "Fonts" / "cour.ttf");  // not a regular file
  {
    std::ofstream garbage(root / "Fonts" / "CascadiaMono.ttf");
    garbage << "not a font";
  }
  copy(mono, "consola.ttf");
  PdfDocument document;
  const FontSet set = load_font_set(document, search());
  // The refused files leave no entry behind, so the first usable font still gets id 0.
  ASSERT_EQ(document.fonts.size(), 1u);
  EXPECT_EQ(set.regular, FontFace(FontId{0}));
  EXPECT_FALSE(set.bold);
  // Bold without a bold face is drawn twice in the regular face.
  const RunFace bold = run_face(set, true, false);
  EXPECT_EQ(bold.face, FontFace(FontId{0}));
  EXPECT_TRUE(bold.drawn_twice);
  ASSERT_TRUE(set.heading);
  EXPECT_EQ(*set.heading, document.fonts[0].file);  // no bold file: the regular
}

TEST_F(FontsFolder, OversizedFilesAreRefusedUnread) {
  const fs::path big = root / "Fonts" / "cour.ttf";
  { std::ofstream(big) << ""; }
  fs::resize_file(big, 65ull * 1024 * 1024);  // sparse: costs no disk
  PdfDocument document;
  EXPECT_FALSE(load_checked_font(document, big.string()));
  EXPECT_TRUE(document.fonts.empty());
}

TEST_F(FontsFolder, NoFamilyGivesTheStandardCourierFaces) {
  copy(mono_bold, "arialbd.ttf");
  PdfDocument document;
  const FontSet set = load_font_set(document, search());
  EXPECT_TRUE(document.fonts.empty());
  EXPECT_EQ(set.regular, FontFace(StandardFont::courier));
  EXPECT_EQ(set.italic, FontFace(StandardFont::courier_oblique));
  EXPECT_EQ(set.bold, FontFace(StandardFont::courier_bold));
  EXPECT_EQ(set.bold_italic, FontFace(StandardFont::courier_bold_oblique));
  EXPECT_FALSE(run_face(set, true, false).drawn_twice);
  ASSERT_TRUE(set.heading);  // the heading file, found on its own
  // The copy has the same bytes as its source, so the source's size is the size expected of the
  // heading program.
  EXPECT_EQ(set.heading->size(), fs::file_size(mono_bold));
}

TEST(FontSearchFromEnvironment, WindirChoosesItsFontsFolder) {
  const char* saved = std::getenv("WINDIR");
  // Copied before `setenv`, which may invalidate the pointer from `getenv`; afterwards `saved` is
  // only tested for null.
  const std::string kept = saved ? saved : "";
  ::setenv("WINDIR", "/srv/win", 1);
  // The folder need not exist, as only the path strings are compared.
  const FontSearch windows = font_search_from_environment();
  EXPECT_EQ(windows.families.at(0).regular, "/srv/win/Fonts/cour.ttf");
  EXPECT_EQ(windows.families.at(1).bold, std::nullopt);
  EXPECT_EQ(windows.heading_files.at(1), "/srv/win/Fonts/segoeuib.ttf");
  ::unsetenv("WINDIR");
  const FontSearch linux_search = font_search_from_environment();
  EXPECT_EQ(linux_search.families.size(), 3u);
  EXPECT_EQ(linux_search.families.at(1).regular,
            "/usr/share/fonts/truetype/liberation/LiberationMono-Regular.ttf");
  // If WINDIR was unset at the start, the `unsetenv` above has already restored that state.
  if (saved) ::setenv("WINDIR", kept.c_str(), 1);
}

}  // namespace
}  // namespace brevane::pdf
