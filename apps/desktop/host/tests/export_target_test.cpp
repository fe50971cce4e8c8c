/*
 * Checks how a title and a file extension become a path in the exports folder, what is offered
 * when that path is taken, and which paths count as PDF files.
 */
#include "library/export_target.hpp"

#include <gtest/gtest.h>

#include "library/file_manager.hpp"
#include "scratch_folder.hpp"

namespace brevane::host {
namespace {

namespace fs = std::filesystem;

TEST(ExportTarget, NamesExtensionsAndFreeAlternatives) {
  testing::ScratchFolder scratch;
  // Only the two base folders are given, so exports are expected in Exports below the documents
  // folder.
  const StorageRoots roots{scratch / "app", scratch / "Documents" / "Brevane"};
  const fs::path exports = roots.documents_dir / "Exports";

  // A title with no usable character falls back to the untitled name, and "con" gains an
  // underscore because Windows reserves it as a device name. The extension keeps its letter case,
  // but a dot, a space or no text at all in it is refused.
  struct Case {
    const char* name;
    const char* extension;
    const char* file;  // nullptr: refused
  } cases[] = {
      {"", "pdf", "Untitled Screenplay.pdf"},
      {" ?* ", "pdf", "Untitled Screenplay.pdf"},
      {"con", "pdf", "con_.pdf"},
      {"Pilot", "FDX", "Pilot.FDX"},
      {"Pilot", "tar.gz", nullptr},
      {"Pilot", ".pdf", nullptr},
      {"Pilot", "", nullptr},
      {"Pilot", "p f", nullptr},
  };
  for (const Case& c : cases) {
    auto target = choose_export_target(roots, c.name, c.extension);
    if (c.file == nullptr) {
      ASSERT_FALSE(target.ok()) << c.extension;
      EXPECT_EQ(target.error(), "invalid export file type");
      continue;
    }
    ASSERT_TRUE(target.ok()) << c.name;
    EXPECT_EQ(target->path, exports / c.file);
    EXPECT_FALSE(target->exists);
    // With nothing in the way, the alternative is the path itself.
    EXPECT_EQ(target->alternative, target->path);
  }

  testing::write_text(exports / "Pilot.fdx", "x");
  // A taken path is still returned, marked as existing, and the free name beside it starts
  // counting at 2.
  const ExportTarget taken = choose_export_target(roots, "Pilot", "fdx").value();
  EXPECT_TRUE(taken.exists);
  EXPECT_EQ(taken.alternative, exports / "Pilot (2).fdx");
  // The text is compared whole, so the order of the keys matters.
  EXPECT_EQ(export_target_to_json(taken).value(),
            R"({"path":")" + (exports / "Pilot.fdx").string() +
                R"(","exists":true,"alternative":")" + (exports / "Pilot (2).fdx").string() +
                R"("})");
}

// Only the last extension counts, in either letter case. A name that is just ".pdf" has no
// extension by the rules of std::filesystem.
TEST(FileManager, PdfExtensions) {
  struct Case {
    const char* path;
    bool pdf;
  } cases[] = {
      {"a.pdf", true},  {"/x/A.PdF", true}, {"a.b.pdf", true},    {".pdf", false},
      {"a.txt", false}, {"pdf", false},     {"a.pdf.bak", false}, {"..", false},
  };
  for (const Case& c : cases) EXPECT_EQ(has_pdf_extension(c.path), c.pdf) << c.path;
}

}  // namespace
}  // namespace brevane::host
