// open_pdf opens only the regular PDF files of issued revisions: what a
// document names is refused before anything is started when it is not one.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "library/file_manager.hpp"
#include "scratch_folder.hpp"

namespace brevane::host {
namespace {

namespace fs = std::filesystem;

TEST(OpenIssuedPdf, RefusesWhatIsNotAnIssuedPdf) {
  testing::ScratchFolder scratch;
  const fs::path exports = scratch / "Exports";
  const fs::path issue = exports / "Pilot Issues" / "Pilot - Blue Rev. 03-05-2026";
  testing::write_text(issue / "Pilot - Revised Pages.pdf", "%PDF-1.7");
  testing::write_text(exports / "Pilot.pdf", "%PDF-1.7");
  testing::write_text(exports / "Issues" / "a.pdf", "%PDF-1.7");
  testing::write_text(scratch / "elsewhere" / "a.pdf", "%PDF-1.7");
  testing::write_text(scratch / "tool", "#!/bin/sh\n");
  fs::create_directories(issue / "folder.pdf");
  ASSERT_EQ(::mkfifo((issue / "pipe.pdf").c_str(), 0600), 0);
  fs::create_symlink(scratch / "tool", issue / "tool.pdf");
  fs::create_symlink(scratch / "elsewhere" / "a.pdf", issue / "away.pdf");

  const std::string not_pdf = "Only PDF files can be opened this way.";
  const std::string gone = "It is no longer there.";
  const std::string not_issued = "Only issued revisions can be opened this way.";
  struct Case {
    fs::path path;
    const std::string& message;
  } cases[] = {
      {issue / "notes.txt", not_pdf},
      {issue / "missing.pdf", gone},
      {issue / "folder.pdf", gone},
      {issue / "pipe.pdf", gone},
      {issue / "tool.pdf", not_issued},  // a link to a program
      {issue / "away.pdf", not_issued},  // a link out of the issues folder
      {exports / "Pilot.pdf", not_issued},
      {exports / "Issues" / "a.pdf", not_issued},  // not "<title> Issues"
      {scratch / "elsewhere" / "a.pdf", not_issued},
      {exports / "Pilot Issues" / ".." / "Pilot.pdf", not_issued},
  };
  for (const Case& c : cases) {
    auto opened = open_pdf_in_viewer(c.path, exports);
    ASSERT_FALSE(opened) << c.path;
    EXPECT_EQ(opened.error(), c.message) << c.path;
  }
}

}  // namespace
}  // namespace brevane::host
