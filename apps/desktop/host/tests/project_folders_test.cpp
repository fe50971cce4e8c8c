/*
 * Runs the project folder operations on real files: checking names, creating, renaming and
 * duplicating projects, and putting screenplays into them. The fixture's `roots` point into a
 * scratch folder, one for the app's data and one for the documents with `Projects` below it. A
 * test sets up folders by hand, calls one operation, and then reads back the disk, the project's
 * manifest and the library file, because an operation has to keep these in step. Refusals are
 * compared by their exact message.
 */
#include "library/project_folders.hpp"

#include <gtest/gtest.h>

#include <string>

#include "brevane/format/document_file.hpp"
#include "library/library_file.hpp"
#include "saved_scripts.hpp"

namespace brevane::host {
namespace {

struct ProjectFoldersTest : ::testing::Test {
  testing::ScratchFolder scratch;
  StorageRoots roots{scratch / "app", scratch / "Documents" / "Brevane"};
  fs::path projects = roots.documents_dir / "Projects";

  fs::path make_project(const fs::path& folder, const std::string& title, std::uint8_t id = 1) {
    return testing::write_project_folder(folder, title, id);
  }
  // The id goes into the saved document, so a test can tell later whether a file kept its identity
  // or got a new one.
  void write_script(const fs::path& path, std::uint8_t id = 0x0a) {
    testing::write_saved_script(path, "S", id);
  }
  // Read from disk at each call, so it shows what the last operation really wrote.
  Library library() { return read_library(roots.app_data_dir); }
};

TEST_F(ProjectFoldersTest, NameChecksAndCreationRefusals) {
  fs::create_directories(projects / "Pilot");
  fs::create_directories(projects / "pilot (2)");
  // The spaces around the title are trimmed. "Pilot" is taken, and so is "Pilot (2)" through the
  // lower-case folder, which leaves 3.
  const ProjectNameCheck taken = check_new_project_name(roots, " Pilot ");
  EXPECT_TRUE(taken.exists);
  EXPECT_EQ(taken.suggestion, "Pilot (3)");  // taken names compare case-blind
  // None of these characters can be kept, so the folder name is empty, the path is just `Projects`
  // with a trailing slash, and there is nothing to suggest.
  const ProjectNameCheck empty = check_new_project_name(roots, "/:*?");
  EXPECT_EQ(project_name_check_to_json(empty).value(),
            R"({"folderName":"","folder":")" + (projects / "").string() +
                R"(","exists":false,"suggestion":null})");

  // A blank title and one that loses every character get different messages, so the user knows
  // which it was.
  struct Case {
    const char* title;
    std::string message;
  } cases[] = {
      {"  \t", "Give the project a title."},
      {"/:*?", "The title has no characters that can be used in a folder name."},
      {"Pilot", "A folder named \"Pilot\" already exists in " + projects.string() + "."},
  };
  for (const Case& c : cases) {
    auto made = create_project_folder(roots, c.title, sample_document("x"));
    ASSERT_FALSE(made.ok()) << c.title;
    EXPECT_EQ(made.error(), c.message);
  }
  // A document without elements is refused, and the refusal must not leave a "Heist" folder behind
  // to block the next attempt.
  core::BrevaneDocument no_elements = sample_document("x");
  no_elements.project.elements.clear();
  auto invalid = create_project_folder(roots, "Heist", no_elements);
  ASSERT_FALSE(invalid.ok());
  EXPECT_FALSE(fs::exists(projects / "Heist"));
}

TEST_F(ProjectFoldersTest, CreateWritesManifestScreenplayAndLibrary) {
  // CON is a reserved device name on Windows, so the folder and the file get an underscore while
  // the manifest keeps the trimmed title.
  const NewProject made = create_project_folder(roots, "  CON  ", sample_document("CON")).value();
  EXPECT_EQ(made.folder, projects / "CON_");
  EXPECT_EQ(made.screenplay, projects / "CON_" / "CON_.brevane");
  const auto manifest = format::read_project_manifest(made.folder).value();
  EXPECT_EQ(manifest.title, "CON");
  // The manifest holds a file name, not a full path, so it stays right when the folder is renamed.
  EXPECT_EQ(manifest.last_screenplay, "CON_.brevane");
  EXPECT_TRUE(format::load_document_file(made.screenplay).ok());
  const Library after = library();
  ASSERT_EQ(after.items.size(), 1u);
  // The library item carries the manifest's id, which ties the two records together.
  EXPECT_EQ(after.items[0].project_id, manifest.id);
  ASSERT_EQ(after.recent.size(), 1u);
  EXPECT_EQ(after.recent[0].path, made.screenplay);
}

TEST_F(ProjectFoldersTest, RenameKeepsOtherFoldersAndFollowsLetterCase) {
  const fs::path pilot = make_project(projects / "pilot", "pilot");
  fs::create_directories(projects / "Heist");
  auto taken = rename_project_folder(roots, pilot, "Heist");
  ASSERT_FALSE(taken.ok());
  EXPECT_EQ(taken.error(), "\"Heist\" already exists there.");
  // A refused rename must leave the project where it was.
  EXPECT_TRUE(fs::exists(pilot / "project.bvproject"));

  // Taken names compare case-blind, so the folder must not count as its own obstacle when only the
  // letter case changes.
  EXPECT_EQ(rename_project_folder(roots, pilot, "Pilot").value(), projects / "Pilot");
  EXPECT_EQ(format::read_project_manifest(projects / "Pilot").value().title, "Pilot");
  // Once trimmed, this is the name the folder already has; that succeeds and gives the same path.
  EXPECT_EQ(rename_project_folder(roots, projects / "Pilot", "Pilot ").value(), projects / "Pilot");
}

TEST_F(ProjectFoldersTest, DuplicateTakesTheNextFreeNameAndCopiesBytes) {
  const fs::path pilot = make_project(projects / "Pilot", "Pilot");
  write_script(pilot / "A.brevane");
  write_text(pilot / "notes" / "n.txt", "notes");
  fs::create_symlink("/etc/passwd", pilot / "link");
  // An empty folder is enough to take the name, so the copy becomes "Pilot (3)".
  fs::create_directories(projects / "Pilot (2)");

  const fs::path copy = duplicate_project_folder(roots, pilot).value();
  EXPECT_EQ(copy, projects / "Pilot (3)");
  const auto source = format::read_project_manifest(pilot).value();
  const auto copied = format::read_project_manifest(copy).value();
  EXPECT_EQ(copied.title, "Pilot (3)");
  // The copy needs an id of its own, while its title follows the new folder name.
  EXPECT_NE(copied.id, source.id);
  EXPECT_EQ(read_text(copy / "A.brevane"), read_text(pilot / "A.brevane"));
  EXPECT_EQ(read_text(copy / "notes" / "n.txt"), "notes");
  // `symlink_status` looks at the link itself. A plain `exists` follows links and would miss a
  // copied link whose target is gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(copy / "link")));
  EXPECT_EQ(library().items.back().path, copy);

  // Links deeper in the tree are never followed: one to an outside folder,
  // a loop and a dangling one are all left out, and nothing outside is read.
  write_text(scratch / "outside" / "secret.txt", "secret");
  fs::create_symlink(scratch / "outside", pilot / "notes" / "away");
  fs::create_symlink("loop", pilot / "notes" / "loop");
  fs::create_symlink("missing", pilot / "notes" / "gone");
  const fs::path second = duplicate_project_folder(roots, pilot).value();
  EXPECT_EQ(read_text(second / "notes" / "n.txt"), "notes");
  for (const char* name : {"away", "loop", "gone"})
    EXPECT_FALSE(fs::exists(fs::symlink_status(second / "notes" / name))) << name;

  // This folder exists but has no manifest, so reading the project fails with the system's reason.
  auto not_project = duplicate_project_folder(roots, projects / "Pilot (2)");
  ASSERT_FALSE(not_project.ok());
  EXPECT_EQ(not_project.error(),
            "could not read the project: No such file or directory (os error 2)");
}

TEST_F(ProjectFoldersTest, AddToProjectMovesOrCopiesUnderAFreeName) {
  const fs::path project = make_project(projects / "Heist", "Heist");
  // Takes the name "Scene.brevane" as well, because names compare case-blind; the first file added
  // becomes "Scene (2)".
  write_script(project / "scene.brevane");
  const fs::path loose = scratch / "Scene.brevane";
  write_script(loose, 0x21);

  const fs::path copied = add_screenplay_to_project(roots, loose, project, true).value();
  EXPECT_EQ(copied, project / "Scene (2).brevane");
  EXPECT_TRUE(fs::exists(loose));
  // A copy gets a new document id, so the two files are not taken for the same screenplay.
  EXPECT_NE(format::load_document_file(copied).value().project.id, testing::test_uuid(0x21));

  Library recorded = library();
  // Recorded under its old path so that the move has an entry to carry over.
  recorded.recent.push_back(RecentFile{loose, 5});
  ASSERT_TRUE(write_library(roots.app_data_dir, recorded).ok());
  // A move takes the next free name, 3, but keeps the id 0x21, and the recent entry follows the
  // file.
  const fs::path moved = add_screenplay_to_project(roots, loose, project, false).value();
  EXPECT_EQ(moved, project / "Scene (3).brevane");
  EXPECT_FALSE(fs::exists(loose));
  EXPECT_EQ(format::load_document_file(moved).value().project.id, testing::test_uuid(0x21));
  EXPECT_EQ(library().recent.back().path, moved);

  // Copying is refused just like moving when the file is already in the project.
  for (bool copy : {false, true}) {
    auto again = add_screenplay_to_project(roots, moved, project, copy);
    ASSERT_FALSE(again.ok());
    EXPECT_EQ(again.error(), "That screenplay is already in this project.");
  }
  auto not_project = add_screenplay_to_project(roots, moved, scratch.path(), false);
  EXPECT_EQ(not_project.error(), "That folder is not a Brevane project.");
  auto not_script = add_screenplay_to_project(roots, project / "project.bvproject", project, true);
  EXPECT_EQ(not_script.error(), "Only screenplay files can be added to a project.");
}

TEST_F(ProjectFoldersTest, NewScreenplaysInAProjectAreNumbered) {
  const fs::path project = make_project(projects / "Heist", "Heist");
  // A blank name falls back to "Untitled Screenplay", and the second one is numbered instead of
  // replacing the first.
  EXPECT_EQ(create_project_screenplay(roots, project, " ", sample_document("a")).value(),
            project / "Untitled Screenplay.brevane");
  EXPECT_EQ(create_project_screenplay(roots, project, "", sample_document("a")).value(),
            project / "Untitled Screenplay (2).brevane");
  // Each new screenplay becomes the manifest's last one.
  EXPECT_EQ(format::read_project_manifest(project).value().last_screenplay,
            "Untitled Screenplay (2).brevane");
  EXPECT_EQ(create_project_screenplay(roots, scratch.path(), "x", sample_document("a")).error(),
            "That folder is not a Brevane project.");
}

// A new screenplay in a project is written like every save: a document whose
// FDX paragraphs are kept as a `plain` mark gets each paragraph's `xml`.
TEST_F(ProjectFoldersTest, NewScreenplaysWriteKeptParagraphsWhole) {
  const fs::path project = make_project(projects / "Heist", "Heist");
  auto document = format::load_document_file(fs::path(BREVANE_FIXTURES_DIR) / ".." / "fdx" /
                                             "kept-paragraphs-saved-plain.brevane");
  ASSERT_TRUE(document);
  const auto path = create_project_screenplay(roots, project, "Imported", *document);
  ASSERT_TRUE(path);
  // Read as raw text, because the form the paragraphs have on disk is what matters here.
  const std::string saved = testing::read_text(*path);
  EXPECT_EQ(saved.find("\"plain\""), std::string::npos);
  EXPECT_NE(saved.find(R"("xml": "<Paragraph Type=\"Action\"><Text>)"), std::string::npos);
}

}  // namespace
}  // namespace brevane::host
