/*
 * Runs the library snapshot against real files in a scratch folder and checks both the entries it
 * returns and what it leaves on disk. State passes between steps only through files: snapshot()
 * stores items in library.json under app_data_dir, library() reads them back, and the next
 * snapshot starts from them. The order of writes and snapshots inside a test therefore matters,
 * and tests edit the stored library between two snapshots to set up a case. File times are set by
 * hand from one base moment, because the order of screenplays and the reuse of cached summaries
 * depend on them.
 */
#include "library/library_snapshot.hpp"

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "library/library_commands.hpp"
#include "saved_scripts.hpp"

namespace brevane::host {
namespace {

struct SnapshotTest : ::testing::Test {
  testing::ScratchFolder scratch;
  // Built from scratch, as projects is from this. Members are initialised in the order they are
  // declared, so these three must keep theirs.
  StorageRoots roots{scratch / "app", scratch / "Documents" / "Brevane"};
  fs::path projects = roots.documents_dir / "Projects";
  // One moment for every file a test writes, so files given the same age
  // have exactly the same modification time however slowly the test runs.
  const fs::file_time_type base = fs::file_time_type::clock::now() - std::chrono::hours(5);

  // Takes the id before the title, while write_project_folder wants the title first. Id 1 here
  // matches testing::test_uuid(1) in a library item.
  fs::path make_project(const fs::path& folder, std::uint8_t id, const std::string& title) {
    return testing::write_project_folder(folder, title, id);
  }
  // The age is added to base, so a larger one means a newer file: 0 leaves the file five hours
  // old, 60 minutes makes it four hours old.
  void write_script(const fs::path& path, const std::string& title,
                    std::chrono::minutes age = std::chrono::minutes(0)) {
    fs::last_write_time(testing::write_saved_script(path, title), base + age);
  }
  LibrarySnapshot snapshot() { return build_library_snapshot(roots).value(); }
  Library library() { return read_library(roots.app_data_dir); }
};

TEST_F(SnapshotTest, EmptyLibraryWritesTheFileButNoCache) {
  const LibrarySnapshot first = snapshot();
  EXPECT_TRUE(first.entries.empty());
  // The fixture makes neither folder nor file, so Projects and library.json can only come from the
  // snapshot itself.
  EXPECT_EQ(first.storage.projects_dir, projects);
  EXPECT_TRUE(fs::is_directory(projects));
  EXPECT_TRUE(fs::exists(roots.app_data_dir / "library.json"));
  EXPECT_FALSE(fs::exists(roots.app_data_dir / "preview-cache.json"));
  // Compares the whole text, so key order counts too. With no preference stored, the folders in
  // use equal the defaults. The paths are pasted in unescaped, which holds as long as the scratch
  // path has no quote or backslash.
  EXPECT_EQ(library_snapshot_to_json(first).value(),
            R"({"storage":{"projectsDir":")" + projects.string() + R"(","exportsDir":")" +
                (roots.documents_dir / "Exports").string() + R"(","defaultProjectsDir":")" +
                projects.string() + R"(","defaultExportsDir":")" +
                (roots.documents_dir / "Exports").string() + R"("},"entries":[]})");
}

// A pid that no process has now.
long ended_pid() {
  for (long pid = 4'000'000; pid > 2; --pid) {
    // Signal 0 sends nothing and only asks whether the pid exists. ESRCH means it does not; EPERM
    // would mean a process of another user, so checking for failure alone would take a running one
    // for ended.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return pid;
  }
  return 0;
}

// Copies and issues cut off by a kill leave hidden partial folders; a
// snapshot removes those of ended processes wherever the library's copies
// and issues go, and keeps those of running ones.
TEST_F(SnapshotTest, PartialFoldersOfEndedProcessesAreRemovedWhereTheyLie) {
  const fs::path elsewhere = scratch / "Elsewhere";
  make_project(elsewhere / "Heist", 1, "The Heist");
  // Heist lies outside the Projects folder, so this item is what ties Elsewhere to the library. It
  // has to be stored before the snapshot runs.
  Library known;
  LibraryItem heist;
  heist.id = testing::test_uuid(1);
  heist.kind = LibraryItemKind::project;
  heist.path = elsewhere / "Heist";
  known.items.push_back(heist);
  ASSERT_TRUE(write_library(roots.app_data_dir, known));

  const std::string ended = ".brevane-partial-" + std::to_string(ended_pid()) + "-0a0b0c0d";
  const fs::path issues = roots.documents_dir / "Exports" / "Pilot Issues";
  // Four places: the projects folder, the folder around a known project, one title's issues
  // folder, and the exports folder itself.
  const fs::path left[] = {projects / ended, elsewhere / ended, issues / ended,
                           roots.documents_dir / "Exports" / ended};
  // The file inside makes each folder non-empty, so removing it has to be recursive.
  for (const fs::path& folder : left) write_text(folder / "half.pdf", "half");
  const fs::path running = elsewhere / ".brevane-partial-1-0a0b0c0d";  // init never ends
  fs::create_directories(running);

  snapshot();
  for (const fs::path& folder : left) EXPECT_FALSE(fs::exists(folder)) << folder;
  EXPECT_TRUE(fs::exists(running));
  EXPECT_TRUE(fs::exists(elsewhere / "Heist" / "project.bvproject"));
}

TEST_F(SnapshotTest, ProjectFoldersAreAdoptedOnceAndRemovedOnesStayRemoved) {
  // Of the five folders made here only Heist counts. Loose has no manifest, Broken has one that
  // does not parse, Link leads to Heist a second time, and the last is hidden.
  make_project(projects / "Heist", 1, "The Heist");
  write_text(projects / "Loose" / "a.brevane", "not a project");
  make_project(projects / "Broken", 3, "x");
  write_text(projects / "Broken" / "project.bvproject", "{");
  fs::create_directory_symlink(projects / "Heist", projects / "Link");
  // A copy still being made sits in a hidden folder: never listed.
  make_project(projects / ".brevane-partial-1-0a0b0c0d", 4, "Half a copy");

  const LibrarySnapshot first = snapshot();
  ASSERT_EQ(first.entries.size(), 1u);
  EXPECT_EQ(first.entries[0].kind, LibraryItemKind::project);
  EXPECT_EQ(first.entries[0].title, "The Heist");
  // The project holds no screenplay, so there is nothing to open.
  EXPECT_FALSE(first.entries[0].open_path.has_value());
  ASSERT_EQ(snapshot().entries.size(), 1u);
  // The first snapshot stored the item, so later ones find it by its id and do not adopt the
  // folder again under a new one.
  EXPECT_EQ(snapshot().entries[0].id, first.entries[0].id);

  // Removed from the home screen: neither it nor a copy of it comes back.
  Library removed = library();
  // The item stays in the library with this flag set. Were it erased instead, the folder still on
  // disk would look new and be adopted again.
  removed.items[0].removed = true;
  ASSERT_TRUE(write_library(roots.app_data_dir, removed).ok());
  // The manifest is copied along, so the copy carries the same project id as the removed item.
  fs::copy(projects / "Heist", projects / "Heist copy");
  EXPECT_TRUE(snapshot().entries.empty());

  // Moved away from its old folder: the old item follows and shows again.
  fs::remove_all(projects / "Heist copy");
  // With the copy deleted first, this is the only folder left with that id, and the stored path no
  // longer exists. That is what lets the item take the new path, keep its id and lose its removed
  // state.
  fs::rename(projects / "Heist", projects / "Heist moved");
  const LibrarySnapshot moved = snapshot();
  ASSERT_EQ(moved.entries.size(), 1u);
  EXPECT_EQ(moved.entries[0].id, first.entries[0].id);
  EXPECT_EQ(moved.entries[0].path, projects / "Heist moved");
}

TEST_F(SnapshotTest, ProjectScreenplaysNewestFirstAndTheOpenPath) {
  const fs::path folder = make_project(projects / "P", 1, "P");
  // B is written first but is the oldest. A and C share one time, base plus 60 minutes, so their
  // names decide between them and the order is A, C, B.
  write_script(folder / "B.brevane", "B", std::chrono::minutes(0));
  write_script(folder / "A.brevane", "A", std::chrono::minutes(60));
  write_script(folder / "C.brevane", "C", std::chrono::minutes(60));

  LibrarySnapshot first = snapshot();
  ASSERT_EQ(first.entries.size(), 1u);
  std::vector<std::string> names;
  for (const auto& s : first.entries[0].screenplays) names.push_back(s.name);
  EXPECT_EQ(names, (std::vector<std::string>{"A", "C", "B"}));
  EXPECT_EQ(first.entries[0].open_path, folder / "A.brevane");  // most recently modified
  EXPECT_FALSE(first.entries[0].opened_at.has_value());

  // The manifest's last screenplay wins while none was opened.
  auto manifest = format::read_project_manifest(folder).value();
  // B is the oldest of the three, so picking by date could not give this result.
  manifest.last_screenplay = "B.brevane";
  ASSERT_TRUE(format::write_project_manifest(folder, manifest).ok());
  EXPECT_EQ(snapshot().entries[0].open_path, folder / "B.brevane");

  // The manifest still names B, so the result below shows that a recorded open goes before the
  // manifest, which in turn goes before the newest file.
  ASSERT_TRUE(record_screenplay_open(roots, folder / "C.brevane").value().project.has_value());
  const LibrarySnapshot opened = snapshot();
  EXPECT_EQ(opened.entries[0].open_path, folder / "C.brevane");
  EXPECT_EQ(opened.entries[0].opened_at, library().recent[0].opened_at);
  // The manifest was rewritten just now, yet the project's time is that of its newest screenplay,
  // base plus 60 minutes.
  EXPECT_EQ(opened.entries[0].modified_at, opened.entries[0].screenplays[0].modified_at);
}

TEST_F(SnapshotTest, MissingScreenplaysAndCachePruning) {
  const fs::path kept = scratch / "Kept.brevane";
  const fs::path gone = scratch / "Gone.brevane";
  write_script(kept, "Kept");
  write_script(gone, "Gone");
  ASSERT_TRUE(record_screenplay_open(roots, kept).ok());
  ASSERT_TRUE(record_screenplay_open(roots, gone).ok());
  // Leaves a summary of both files in the cache, which the rest of the test relies on.
  ASSERT_EQ(snapshot().entries.size(), 2u);
  EXPECT_NE(read_preview_cache(roots.app_data_dir).find(gone), nullptr);

  // Every summary reused: the cache file is left exactly as it was.
  fs::remove(gone);
  Library library_now = library();
  // Replaces the second item by a new one with another id that names the deleted file. The cache
  // still holds a summary for that path.
  library_now.items.erase(library_now.items.begin() + 1);
  library_now.items.push_back(
      LibraryItem{core::new_uuid_v4(), LibraryItemKind::screenplay, gone, {}, false, false, 0});
  ASSERT_TRUE(write_library(roots.app_data_dir, library_now).ok());
  const std::string cache_before = read_text(roots.app_data_dir / "preview-cache.json");
  const LibrarySnapshot missing = snapshot();
  EXPECT_EQ(read_text(roots.app_data_dir / "preview-cache.json"), cache_before);
  const LibraryEntry& entry = missing.entries[1];
  EXPECT_TRUE(entry.missing);
  EXPECT_EQ(entry.title, "Gone");
  EXPECT_FALSE(entry.open_path.has_value());
  // A missing file keeps its one screenplay row, which carries the error, so the entry is not
  // empty.
  ASSERT_EQ(entry.screenplays.size(), 1u);
  EXPECT_TRUE(entry.screenplays[0].error.has_value());

  // A snapshot that makes a summary also drops entries of unknown files.
  library_now.items.pop_back();
  ASSERT_TRUE(write_library(roots.app_data_dir, library_now).ok());
  // One millisecond is enough to make the cached summary of Kept stale. Without this change every
  // summary would be reused, the cache file left alone, and Gone would stay in it.
  fs::last_write_time(kept, fs::last_write_time(kept) + std::chrono::milliseconds(1));
  snapshot();
  const PreviewCache pruned = read_preview_cache(roots.app_data_dir);
  EXPECT_NE(pruned.find(kept), nullptr);
  EXPECT_EQ(pruned.find(gone), nullptr);
}

TEST_F(SnapshotTest, NoteSavedScreenplayRecordsAndCaches) {
  const fs::path folder = make_project(scratch / "Elsewhere", 9, "Elsewhere");
  write_script(folder / "One.brevane", "One");
  // No snapshot runs in this test, so the cache entry and the recent item checked below come from
  // this call. The outer result tells whether it worked, the inner optional whether the file lies
  // in a project.
  const auto project = note_saved_screenplay(roots, folder / "One.brevane", sample_document("One"));
  ASSERT_TRUE(project.ok());
  ASSERT_TRUE(project->has_value());
  EXPECT_EQ((*project)->title, "Elsewhere");
  EXPECT_NE(read_preview_cache(roots.app_data_dir).find(folder / "One.brevane"), nullptr);
  EXPECT_EQ(library().recent.size(), 1u);

  // Writing the library fails: the message comes back.
  write_text(scratch / "file", "");
  // The app folder would have to be made below a regular file, which cannot succeed.
  const StorageRoots blocked{scratch / "file" / "app", roots.documents_dir};
  EXPECT_TRUE(note_saved_screenplay(blocked, folder / "One.brevane", sample_document("One"))
                  .error()
                  .starts_with("could not save the Home Screen library: "));
}

TEST_F(SnapshotTest, StorageFolderChanges) {
  const fs::path chosen = scratch / "Mine" / "Exports";
  const StorageLocations set = change_storage_folder(roots, StorageKind::exports, chosen).value();
  EXPECT_EQ(set.exports_dir, chosen);
  EXPECT_TRUE(fs::is_directory(chosen));

  // The default written with a trailing separator clears the preference.
  const fs::path default_with_slash = (roots.documents_dir / "Projects").string() + "/";
  // Stores a preference that differs from the default, so that the next change has something to
  // clear.
  ASSERT_TRUE(change_storage_folder(roots, StorageKind::projects, "/elsewhere/p").ok());
  const StorageLocations cleared =
      change_storage_folder(roots, StorageKind::projects, default_with_slash).value();
  EXPECT_EQ(cleared.projects_dir, cleared.default_projects_dir);
  EXPECT_FALSE(library().storage.projects_dir.has_value());
  // Unlike the exports folder above, the projects folder is not made by the change; a snapshot
  // makes it, as the first test shows.
  EXPECT_FALSE(fs::exists(roots.documents_dir / "Projects"));

  // Another letter case is another folder.
  const fs::path other_case = scratch / "Documents" / "brevane" / "Projects";
  EXPECT_EQ(change_storage_folder(roots, StorageKind::projects, other_case).value().projects_dir,
            other_case);

  // A file in the way: the message, and nothing stored.
  const std::string before = read_text(roots.app_data_dir / "library.json");
  write_text(scratch / "taken", "");
  EXPECT_EQ(change_storage_folder(roots, StorageKind::exports, scratch / "taken").error(),
            "could not create the exports folder " + (scratch / "taken").string() +
                ": Not a directory (os error 20)");
  EXPECT_EQ(read_text(roots.app_data_dir / "library.json"), before);
  EXPECT_EQ(current_storage_locations(roots).value().exports_dir, chosen);
}

}  // namespace
}  // namespace brevane::host
