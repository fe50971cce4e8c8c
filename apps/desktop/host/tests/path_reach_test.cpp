// The bridge's reach: which paths a bounded page may use, for one command
// that writes and one that only reads.

#include "commands/path_reach.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "bounded_home.hpp"
#include "brevane/format/document_file.hpp"
#include "brevane/format/document_json.hpp"
#include "library/library_file.hpp"
#include "scratch_folder.hpp"

namespace brevane::host {
namespace {

namespace fs = std::filesystem;

using PathReachTest = testing::BoundedHomeTest;

TEST_F(PathReachTest, OwnFoldersPickedPathsAndTheLibraryOnly) {
  // The check reads the library from this folder under the test's home, so library.json has to be
  // written here to have an effect.
  const fs::path app = home / ".local/share/app.brevane.desktop";
  const fs::path brevane = home / "Documents/Brevane";
  Library library;
  LibraryItem loose;
  loose.id = testing::test_uuid(1);
  loose.path = home / "lib/Loose.brevane";
  // Copied from loose, then given its own id, kind and path. The kind decides the reach: a loose
  // screenplay opens only its own path, so lib/Other.brevane is refused, while a project opens its
  // whole folder, so Heist/Part 2.brevane passes.
  LibraryItem project = loose;
  project.id = testing::test_uuid(2);
  project.kind = LibraryItemKind::project;
  project.path = home / "lib/Heist";
  library.items = {loose, project};
  library.recent.push_back({home / "recent/Old.brevane", 1});
  library.storage.exports_dir = home / "Out";
  ASSERT_TRUE(write_library(app, library));
  // This pick is a real folder and covers what lies below it. The pick of picked/Pilot.brevane
  // covers that one path, not its neighbour Other.brevane.
  fs::create_directories(home / "picked folder/sub");
  note_chosen_path((home / "picked/Pilot.brevane").string());
  note_chosen_path((home / "picked folder").string());
  fs::create_directories(brevane / "Projects");
  // Both links sit in a folder within reach but lead out of it, one to a file and one to a whole
  // folder, so a check of the path's text alone would let them through.
  fs::create_symlink(home / ".profile", brevane / "Projects/profile.brevane");
  fs::create_symlink("/etc", brevane / "Projects/etc");
  // A link between two files in reach is still no path to use: by the time
  // the file is opened it may point anywhere.
  fs::create_symlink(brevane / "Projects/Heist/A.brevane", brevane / "Projects/alias.brevane");

  struct Case {
    std::string path;
    bool writes, reads;
  };
  const std::string h = home.string();
  // Paths are judged by where they lead, not how they begin: from Projects, three steps up pass
  // Brevane and Documents and end at home, so the last of them names home's .bashrc. A relative
  // path is refused even if its folders look right. In the app folder, recovery files are in reach
  // while the library's own two files are not.
  const Case cases[] = {
      {h + "/.local/share/app.brevane.desktop/recovery/x.json", true, true},
      {h + "/.local/share/app.brevane.desktop/library.json", false, false},
      {h + "/.local/share/app.brevane.desktop/preview-cache.json", false, false},
      {h + "/Documents/Brevane/Projects/Heist/A.brevane", true, true},
      {h + "/Out/Pilot.pdf", true, true},
      {h + "/picked/Pilot.brevane", true, true},
      {h + "/picked/Other.brevane", false, false},
      {h + "/picked folder/sub/Pilot.fdx", true, true},
      {h + "/picked folder/../picked/Other.brevane", false, false},
      {h + "/lib/Loose.brevane", true, true},
      {h + "/lib/Other.brevane", false, false},
      {h + "/lib/Heist/Part 2.brevane", true, true},
      {h + "/recent/Old.brevane", true, true},
      {h + "/.profile", false, false},
      {h + "/Documents/Brevane/Projects/profile.brevane", false, false},
      {h + "/Documents/Brevane/Projects/etc/passwd", false, false},
      {h + "/Documents/Brevane/Projects/alias.brevane", false, false},
      {h + "/Documents/Brevane/Projects/alias.brevane/", false, false},
      {h + "/Documents/Brevane/Projects/../../../.bashrc", false, false},
      {"/etc/passwd", false, false},
      {"Documents/Brevane/Projects/A.brevane", false, false},
  };
  // The two answers agree in every row above; they part only once the home folder itself has been
  // picked, further down.
  for (const Case& c : cases) {
    EXPECT_EQ(check_path_reach("save_document", c.path).ok(), c.writes) << c.path;
    EXPECT_EQ(check_path_reach("read_document", c.path).ok(), c.reads) << c.path;
  }
  EXPECT_EQ(check_path_reach("delete_from_disk", h + "/.profile").error(), outside_reach_message);
  // Showing the link in its folder is allowed, although reading or saving through the same link is
  // refused above.
  EXPECT_TRUE(check_path_reach("reveal_path", h + "/Documents/Brevane/Projects/alias.brevane"));

  // A picked home folder lets files in it be read, never its dotfiles or
  // the library's own files written.
  note_chosen_path(h);
  // The second path has its dot in a folder name, not in the file name, and counts as a dotfile
  // all the same.
  for (const std::string& dotfile : {h + "/.profile", h + "/.config/autostart/x.desktop"}) {
    EXPECT_FALSE(check_path_reach("export_text", dotfile)) << dotfile;
    EXPECT_TRUE(check_path_reach("read_document", dotfile)) << dotfile;
  }
  EXPECT_TRUE(check_path_reach("export_text", h + "/Desktop/Pilot.txt"));
  EXPECT_FALSE(check_path_reach("export_text", (app / "library.json").string()));

  // Comes last because it lifts the bound for the checks that follow: the same save to .profile
  // was refused in the table.
  set_path_reach_bounded(false);
  EXPECT_TRUE(check_path_reach("save_document", h + "/.profile"));
}

}  // namespace
}  // namespace brevane::host

namespace brevane::host {
namespace {

// A screenplay the library holds records where its issues were written; an
// exports folder since given up still has them opened and shown, and
// nothing else of it is reached.
TEST_F(PathReachTest, IssueFilesTheLibraryRecordsCanBeOpenedAndShown) {
  const fs::path app = home / ".local/share/app.brevane.desktop";
  // Neither picked nor the library's exports folder, so only the record inside the screenplay can
  // bring it into reach.
  const fs::path old_issue = home / "Old Exports/Pilot Issues/Blue";
  testing::write_text(old_issue / "Pilot.pdf", "%PDF-1.7");
  auto loaded = format::load_document_file(fs::path(BREVANE_FIXTURES_DIR) /
                                           "format/documents/every_record.brevane");
  ASSERT_TRUE(loaded);
  core::BrevaneDocument document = std::move(loaded).value();
  // Guards back() below, which must not be called on an empty list.
  ASSERT_FALSE(document.project.issues.empty());
  document.project.issues.back().files = {(old_issue / "Pilot.pdf").string()};
  const fs::path script = home / "Documents/Brevane/Pilot.brevane";
  testing::write_text(script, format::save_document_json(document).value());
  Library library;
  // Completes the chain the check has to follow: the recent list names the script, the script's
  // last issue names the PDF.
  library.recent.push_back({script, 1});
  ASSERT_TRUE(write_library(app, library));

  const std::string pdf = (old_issue / "Pilot.pdf").string();
  EXPECT_TRUE(check_path_reach("open_pdf", pdf));
  EXPECT_TRUE(check_path_reach("reveal_path", pdf));
  EXPECT_TRUE(check_path_reach("reveal_path", old_issue.string()));
  for (const char* command : {"read_document", "save_document", "export_pdf"})
    EXPECT_FALSE(check_path_reach(command, pdf)) << command;
  // Lies in the same folder but is not recorded, so one recorded file does not open its
  // neighbours.
  EXPECT_FALSE(check_path_reach("open_pdf", (old_issue / "Other.pdf").string()));
  // Only the folder that directly holds the recorded file can be shown, not one further up.
  EXPECT_FALSE(check_path_reach("reveal_path", (home / "Old Exports").string()));
}

}  // namespace
}  // namespace brevane::host
