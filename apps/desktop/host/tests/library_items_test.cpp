/*
 * Runs the actions on library items against real files: renaming, duplicating, deleting through a
 * given trash function, adding, locating, marking as favourite and removing. Each test has its own
 * scratch folder holding both the app data and the scripts. The actions take the storage roots and
 * save their changes to library.json, so a Library read before an action is out of date after it
 * and has to be read again.
 */
#include "library/library_items.hpp"

#include <gtest/gtest.h>

#include <string>

#include "brevane/format/document_file.hpp"
#include "library/library_file.hpp"
#include "library/preview_cache.hpp"
#include "saved_scripts.hpp"

namespace brevane::host {
namespace {

struct LibraryItemsTest : ::testing::Test {
  testing::ScratchFolder scratch;
  // Built from scratch, so it must stay declared after it: members are initialised in the order of
  // their declaration.
  StorageRoots roots{scratch / "app", scratch / "Documents" / "Brevane"};

  fs::path write_script(const fs::path& path, const std::string& title = "S",
                        std::uint8_t id = 0x0a) {
    return testing::write_saved_script(path, title, id);
  }
  // The id byte tells projects apart, so a test with two projects has to pass a different one for
  // the second.
  fs::path make_project(const fs::path& folder, std::uint8_t id = 1) {
    return testing::write_project_folder(folder, "Heist", id);
  }
  // Reads from disk at each call, so it shows what an action really saved.
  Library library() { return read_library(roots.app_data_dir); }
};

TEST_F(LibraryItemsTest, RenameNeverWritesOverAnotherFile) {
  const fs::path pilot = write_script(scratch / "Pilot.brevane", "Pilot");
  // A second file only where the file system tells letter case apart.
  const fs::path other = write_script(scratch / "pilot.brevane", "Other");
  write_script(scratch / "X.brevane", "X");

  struct Case {
    const char* name;
    const char* message;
  } refused[] = {
      {"pilot", "\"pilot.brevane\" already exists there."},  // another file, one letter case off
      {"X", "\"X.brevane\" already exists there."},
      {"?*", "Type a name with letters or numbers."},
  };
  for (const Case& c : refused) {
    auto renamed = rename_screenplay_file(roots, pilot, c.name);
    ASSERT_FALSE(renamed.ok()) << c.name;
    EXPECT_EQ(renamed.error(), c.message);
  }
  // After the refusals both files must still hold their own content.
  EXPECT_EQ(format::load_document_file(other).value().project.metadata.title, "Other");
  EXPECT_EQ(format::load_document_file(pilot).value().project.metadata.title, "Pilot");
  // A file's present name is not treated as taken, so renaming to it succeeds and changes nothing.
  EXPECT_EQ(rename_screenplay_file(roots, pilot, "Pilot").value(), pilot);
  EXPECT_EQ(rename_screenplay_file(roots, scratch / "none.brevane", "a").error(),
            "Only screenplay files can be renamed here.");

  // Two names of one file (a hard link) differ only in letter case: the
  // rename goes through a temporary name, fails on the second step, and puts
  // the file back.
  fs::remove(other);
  fs::create_hard_link(pilot, scratch / "PILOT.brevane");
  // Both names lead to one file, so the clash is not refused up front as it was for two separate
  // files.
  auto linked = rename_screenplay_file(roots, pilot, "PILOT");
  ASSERT_FALSE(linked.ok());
  EXPECT_EQ(linked.error(), "File exists (os error 17)");
  EXPECT_TRUE(fs::exists(pilot));
  // A leftover temporary name would mean that the screenplay was not put back.
  for (const auto& entry : fs::directory_iterator(scratch.path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".brevane-rename-"));
}

TEST_F(LibraryItemsTest, RenameCarriesLibraryManifestAndCache) {
  const fs::path project = make_project(scratch / "Heist");
  const fs::path pilot = write_script(project / "Pilot.brevane", "Pilot");
  Library before;
  before.recent.push_back(RecentFile{pilot, 7});
  ASSERT_TRUE(write_library(roots.app_data_dir, before).ok());
  auto manifest = format::read_project_manifest(project).value();
  manifest.last_screenplay = "Pilot.brevane";
  ASSERT_TRUE(format::write_project_manifest(project, manifest).ok());
  store_preview_summary(roots.app_data_dir, pilot, sample_document("Pilot"));

  // Differs from the old name in letter case alone, the kind of rename that is easily mistaken for
  // no change.
  const fs::path renamed = rename_screenplay_file(roots, pilot, "pilot").value();
  EXPECT_EQ(renamed, project / "pilot.brevane");
  EXPECT_FALSE(fs::exists(pilot));
  EXPECT_EQ(library().recent[0].path, renamed);
  // The manifest holds the bare file name, so without this update it would point to a file that is
  // gone.
  EXPECT_EQ(format::read_project_manifest(project).value().last_screenplay, "pilot.brevane");
  const PreviewCache cache = read_preview_cache(roots.app_data_dir);
  EXPECT_NE(cache.find(renamed), nullptr);
  // Previews are found by path; the entry has to move, not be copied.
  EXPECT_EQ(cache.find(pilot), nullptr);
}

TEST_F(LibraryItemsTest, DuplicateGetsAFreeNameAndANewId) {
  const fs::path pilot = write_script(scratch / "Pilot.brevane", "Pilot", 0x31);
  write_script(scratch / "Pilot (2).brevane");
  const fs::path copy = duplicate_screenplay_file(roots, pilot).value();
  // The number 2 is taken, so the copy gets the next free one.
  EXPECT_EQ(copy, scratch / "Pilot (3).brevane");
  // With the old id, two separate documents would pass for one.
  EXPECT_NE(format::load_document_file(copy).value().project.id, testing::test_uuid(0x31));
  EXPECT_EQ(library().items.back().path, copy);
  EXPECT_NE(read_preview_cache(roots.app_data_dir).find(copy), nullptr);

  write_text(scratch / "Bad.brevane", "{");
  auto bad = duplicate_screenplay_file(roots, scratch / "Bad.brevane");
  ASSERT_FALSE(bad.ok());
  // The source cannot be read as a document, and the failure must not leave a copy behind.
  EXPECT_FALSE(fs::exists(scratch / "Bad (2).brevane"));
}

TEST_F(LibraryItemsTest, DeleteGoesThroughTheTrashOrChangesNothing) {
  const fs::path project = make_project(scratch / "Heist");
  const fs::path inside = write_script(project / "A.brevane");
  const fs::path loose = write_script(scratch / "Loose.brevane");
  ASSERT_TRUE(add_path_to_library(roots, project).ok());
  ASSERT_TRUE(add_path_to_library(roots, inside).ok());
  ASSERT_TRUE(add_path_to_library(roots, loose).ok());
  // Kept as raw text, so that even a small change to the file would show.
  const std::string before = read_text(roots.app_data_dir / "library.json");

  auto refusing = [](const fs::path&) -> core::Result<void> {
    return core::fail(std::string("no trash"));
  };
  auto kept = delete_to_recycle_bin(roots, project, refusing);
  // The reason given by the trash function is added to the end of the message.
  EXPECT_EQ(kept.error(), "could not move it to the recycle bin, so nothing was deleted: no trash");
  EXPECT_TRUE(fs::exists(inside));
  EXPECT_EQ(read_text(roots.app_data_dir / "library.json"), before);
  fs::create_directories(scratch / "plain");
  // The kind of path is checked before the trash is tried, or the message would end in "no trash".
  EXPECT_EQ(delete_to_recycle_bin(roots, scratch / "plain", refusing).error(),
            "Only screenplay files and project folders can be deleted here.");
  // Real screenplays and projects the library does not list are left alone.
  auto never = [](const fs::path& path) -> core::Result<void> {
    ADD_FAILURE() << "trashed " << path;
    return {};
  };
  const fs::path stranger = write_script(scratch / "elsewhere" / "Stranger.brevane");
  const fs::path other_project = make_project(scratch / "Other", 2);
  const fs::path in_other = write_script(other_project / "B.brevane");
  const fs::path deeper = write_script(project / "drafts" / "C.brevane");
  // A loose script, a whole project, a script inside that project, and a script in a subfolder of
  // a listed project: being listed covers scripts directly in the project folder, not deeper ones.
  for (const fs::path& unlisted : {stranger, other_project, in_other, deeper}) {
    EXPECT_EQ(delete_to_recycle_bin(roots, unlisted, never).error(), not_listed_message)
        << unlisted;
    EXPECT_TRUE(fs::exists(unlisted));
  }
  EXPECT_EQ(read_text(roots.app_data_dir / "library.json"), before);

  const fs::path bin = scratch / "bin";
  fs::create_directories(bin);
  // Really moves the path away, as a working trash would.
  auto to_bin = [&](const fs::path& path) -> core::Result<void> {
    fs::rename(path, bin / path.filename());
    return {};
  };
  ASSERT_TRUE(delete_to_recycle_bin(roots, project, to_bin).ok());
  const Library after = library();
  ASSERT_EQ(after.items.size(), 1u);
  EXPECT_EQ(after.items[0].path, loose);
  // Deleting the project also drops the recent entry of the script inside it, so only the loose
  // one remains.
  ASSERT_EQ(after.recent.size(), 1u);
  EXPECT_EQ(after.recent[0].path, loose);
}

TEST_F(LibraryItemsTest, AddLocateFavouriteAndRemove) {
  const fs::path project = make_project(scratch / "Heist");
  // A project may be given by its manifest file. It has no screenplay yet, so there is none to
  // return.
  EXPECT_EQ(add_path_to_library(roots, project / "project.bvproject").value(), std::nullopt);
  const fs::path a = write_script(project / "A.brevane");
  const fs::path b = write_script(project / "B.brevane");
  Library opened = library();
  // Both get the same opening time to see which one wins the tie.
  opened.recent = {RecentFile{a, 9}, RecentFile{b, 9}};
  ASSERT_TRUE(write_library(roots.app_data_dir, opened).ok());
  EXPECT_EQ(add_path_to_library(roots, project).value(), b);  // equal times: the later one
  EXPECT_EQ(add_path_to_library(roots, scratch.path()).error(),
            "That folder is not a Brevane project.");
  EXPECT_EQ(add_path_to_library(roots, scratch / "Project.bvproject").error(),
            "Choose a Brevane screenplay or project.");

  const fs::path one = write_script(scratch / "One.brevane");
  const fs::path two = write_script(scratch / "Two.brevane");
  ASSERT_TRUE(add_path_to_library(roots, one).ok());
  ASSERT_TRUE(add_path_to_library(roots, two).ok());
  Library listed = library();
  // The project and the two loose scripts, in the order they were added; scripts inside the
  // project get no items of their own. The indexes below rely on that order.
  ASSERT_EQ(listed.items.size(), 3u);
  const core::Uuid one_id = listed.items[1].id;
  const core::Uuid two_id = listed.items[2].id;
  // Two items must not share a path, so a path that another item holds is refused.
  EXPECT_EQ(locate_library_item(roots, one_id, two).error(),
            "That one is already on the Home Screen.");
  EXPECT_EQ(locate_library_item(roots, testing::test_uuid(0x77), two).error(),
            "That item is no longer on the Home Screen.");

  ASSERT_TRUE(set_item_favorite(roots, two_id, true).ok());
  ASSERT_TRUE(remove_library_item(roots, two_id).ok());
  listed = library();
  // Removing keeps the entry but marks it as removed and clears the favourite mark.
  EXPECT_TRUE(listed.items[2].removed);
  EXPECT_FALSE(listed.items[2].favorite);
  // The same call as before now succeeds, because a removed item no longer holds its path. That
  // item is dropped, taking the list from three to two, and the first one keeps its id.
  ASSERT_TRUE(locate_library_item(roots, one_id, two).ok());
  listed = library();
  ASSERT_EQ(listed.items.size(), 2u);
  EXPECT_EQ(listed.items[1].id, one_id);
  EXPECT_EQ(listed.items[1].path, two);

  ASSERT_TRUE(locate_library_item(roots, listed.items[0].id, project / "project.bvproject").ok());
  // Located by its manifest, the project is stored under its folder.
  EXPECT_EQ(library().items[0].path, project);
}

}  // namespace
}  // namespace brevane::host
