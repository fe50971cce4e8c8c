/*
 * Checks the library file and the records in it: its exact JSON text, what the parser accepts, how
 * a damaged file is set aside, and how opened or moved paths change the items and the recent list.
 * The file tests write into a scratch folder and read back. Reading notes in the Library that the
 * file was damaged and writing acts on that note, so the Library that was read has to be the one
 * written. The last test takes the library lock over damaged lock files and writes while holding
 * it.
 */
#include "library/library_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "fixture_table.hpp"
#include "json_access.hpp"
#include "library/library_lock.hpp"
#include "library/library_paths.hpp"
#include "library/library_records.hpp"
#include "scratch_folder.hpp"

namespace brevane::host {
namespace {

namespace fs = std::filesystem;
using testing::read_text;
using testing::write_text;

// Indented by two spaces and without a final newline. Storage folders that are not set are left
// out, so storage is an empty object.
constexpr std::string_view empty_file =
    "{\n  \"version\": 1,\n  \"storage\": {},\n  \"items\": [],\n  \"recent\": []\n}";
constexpr std::string_view item_id = "0e0e0e0e-0000-4000-8000-000000000001";

TEST(LibraryFile, EmptyLibraryIsWrittenExactly) {
  EXPECT_EQ(library_to_json(Library{}).value(), empty_file);
  testing::ScratchFolder scratch;
  // A missing file reads as an empty library and is not taken for a damaged one.
  const Library missing = read_library(scratch / "app");
  EXPECT_TRUE(missing.items.empty());
  EXPECT_FALSE(missing.replaces_damaged_file);
  ASSERT_TRUE(write_library(scratch / "app", missing).ok());
  EXPECT_EQ(read_text(scratch / "app/library.json"), empty_file);
  // The folder did not exist before the write, which creates it open to its owner alone.
  EXPECT_EQ(fs::status(scratch / "app").permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST(LibraryFile, ReadingRules) {
  // The object is left open so that a case can add more keys before closing it.
  const std::string item =
      std::string(R"({"id":")") + std::string(item_id) + R"(","kind":"project","path":"/p")";
  struct Case {
    const char* name;
    std::string text;
    bool valid;
  };
  // In the array form the values go by position, id, kind and path for an item, and the missing
  // rest take their defaults. Unknown keys are skipped at both levels, but a known key given twice
  // makes the whole file invalid, as does one bad item.
  const Case cases[] = {
      {"newer version reads", R"({"version":7})", true},
      {"negative version", R"({"version":-1})", false},
      {"defaults of an item", R"({"items":[)" + item + "}]}", true},
      {"array form",
       R"({"items":[[")" + std::string(item_id) + R"(","screenplay","/s"]],"recent":[["/s",5]]})",
       true},
      {"null project id", R"({"items":[)" + item + R"(,"project_id":null}]})", true},
      {"unknown keys skipped", R"({"x":[1,{"y":2}],"items":[)" + item + R"(,"z":true}]})", true},
      {"missing id", R"({"items":[{"kind":"project","path":"/p"}]})", false},
      {"missing path", R"({"items":[{"id":")" + std::string(item_id) + R"(","kind":"project"}]})",
       false},
      {"unknown kind",
       R"({"items":[{"id":")" + std::string(item_id) + R"(","kind":"folder","path":"/p"}]})",
       false},
      {"id not a uuid", R"({"items":[{"id":"x","kind":"project","path":"/p"}]})", false},
      {"key given twice", R"({"version":1,"version":1})", false},
      {"key twice in an item", R"({"items":[)" + item + R"(,"path":"/q"}]})", false},
      {"recent without time", R"({"recent":[{"path":"/s"}]})", false},
      {"storage value not text", R"({"storage":{"projects_dir":5}})", false},
      {"trailing value", R"({} {})", false},
      {"not utf-8", "{\"storage\":{\"projects_dir\":\"\xff\"}}", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_library(c.text).ok(), c.valid) << c.name;
  }
  // A file of version 7 comes back as version 1, and the fields its item leaves out read as false,
  // false and 0.
  const Library read = parse_library(R"({"version":7,"items":[)" + item + "}]}").value();
  EXPECT_EQ(read.version, 1u);
  ASSERT_EQ(read.items.size(), 1u);
  EXPECT_FALSE(read.items[0].favorite);
  EXPECT_FALSE(read.items[0].removed);
  EXPECT_EQ(read.items[0].added_at, 0u);
}

TEST(LibraryFile, RoundTripKeepsEveryField) {
  Library library;
  library.storage.exports_dir = "/x/Exports";
  library.items.push_back(LibraryItem{core::parse_uuid(item_id).value(), LibraryItemKind::project,
                                      "/p", core::parse_uuid(item_id).value(), true, true, 42});
  // The quotes in the path have to be escaped on writing and restored on reading.
  library.recent.push_back(RecentFile{"/p/a \"b\".brevane", 7});
  const std::string text = library_to_json(library).value();
  const Library again = parse_library(text).value();
  EXPECT_EQ(again.storage, library.storage);
  EXPECT_EQ(again.items, library.items);
  EXPECT_EQ(again.recent, library.recent);
  // The folder that was not set must not appear in the text, not even as null.
  EXPECT_EQ(text.find("projects_dir"), std::string::npos);

  // A Linux path may hold any bytes, but JSON text must be UTF-8, so one such path makes the whole
  // conversion fail instead of being stored altered.
  library.recent.push_back(RecentFile{"/p/\xff.brevane", 8});
  EXPECT_EQ(library_to_json(library).error(), "path contains invalid UTF-8 characters");
}

TEST(LibraryFile, DamagedFileIsKeptAsideBeforeItIsReplaced) {
  testing::ScratchFolder scratch;
  const fs::path app = scratch / "app";
  write_text(app / "library.json", "{\"items\": [oops");
  Library library = read_library(app);
  // This mark tells the later write that there is something to set aside.
  EXPECT_TRUE(library.replaces_damaged_file);
  library.recent.push_back(RecentFile{"/a.brevane", 1});
  ASSERT_TRUE(write_library(app, library).ok());

  std::string aside;
  // Only the start of the name is known here, so the folder is searched for it.
  for (const auto& entry : fs::directory_iterator(app)) {
    const std::string name = entry.path().filename();
    if (name.starts_with("library.json.invalid-")) aside = name;
  }
  ASSERT_FALSE(aside.empty());
  EXPECT_EQ(read_text(app / aside), "{\"items\": [oops");
  EXPECT_EQ(read_library(app).recent.size(), 1u);
  // The new file is sound, so the mark is gone on the next read.
  EXPECT_FALSE(read_library(app).replaces_damaged_file);
}

// The one path rule of both sides, from the table the interface's tests
// read too.
TEST(SamePath, SharedTable) {
  const json::JsonValue table = test_support::load_fixture("model/same_paths.json");
  const json::JsonArray& rows = test_support::items(test_support::at(table, "same_paths"));
  // An empty or shortened table would otherwise let the loop pass with little or nothing checked.
  ASSERT_GE(rows.size(), 10u);
  for (const json::JsonValue& row : rows) {
    const std::string a = test_support::text(test_support::at(row, "a"));
    const std::string b = test_support::text(test_support::at(row, "b"));
    const bool same = test_support::flag(test_support::at(row, "same"));
    const std::string id = test_support::text(test_support::at(row, "id"));
    EXPECT_EQ(same_path(a, b), same) << id;
    // The rule must give the same answer in both directions.
    EXPECT_EQ(same_path(b, a), same) << id;
  }
}

// Needs a file system that tells letter case apart; elsewhere the second write would land in the
// first file.
TEST(SamePath, DistinctFilesDifferingInCaseAreNeverMerged) {
  testing::ScratchFolder scratch;
  write_text(scratch / "Pilot.brevane", "a");
  write_text(scratch / "pilot.brevane", "b");
  EXPECT_FALSE(same_file(scratch / "Pilot.brevane", scratch / "pilot.brevane"));
  EXPECT_TRUE(same_file(scratch / "Pilot.brevane", scratch.path() / "." / "Pilot.brevane"));
  // Alike as texts and one file on disk (a case-insensitive mount, here a
  // hard link standing in for it).
  fs::create_hard_link(scratch / "Pilot.brevane", scratch / "PILOT.brevane");
  EXPECT_TRUE(same_file(scratch / "Pilot.brevane", scratch / "PILOT.brevane"));

  Library library;
  record_recent_open(library, scratch / "Pilot.brevane", 1);
  record_recent_open(library, scratch / "pilot.brevane", 2);
  // Merging the two by their text would leave one entry here and lose a file from the list.
  EXPECT_EQ(library.recent.size(), 2u);
  EXPECT_EQ(library.items.size(), 2u);
}

TEST(LibraryRecords, RecentListKeepsTheNewestHundredOnceEach) {
  Library library;
  // The loop index is also the opening time, so 101 files go in and the oldest, number 0, drops
  // out of a list that runs from newest to oldest.
  for (int i = 0; i < 101; ++i)
    record_recent_open(library, "/s/" + std::to_string(i) + ".brevane", i);
  ASSERT_EQ(library.recent.size(), 100u);
  EXPECT_EQ(library.recent.front().path, "/s/100.brevane");
  EXPECT_EQ(library.recent.back().path, "/s/1.brevane");

  Library again;
  // Opened at 10, 11 and 12, the file keeps one entry with the latest time and one item.
  for (int i = 0; i < 3; ++i) record_recent_open(again, "/s/a.brevane", 10 + i);
  ASSERT_EQ(again.recent.size(), 1u);
  EXPECT_EQ(again.recent[0].opened_at, 12u);
  EXPECT_EQ(again.items.size(), 1u);
}

TEST(LibraryRecords, OpeningInAProjectFolderRecordsTheProject) {
  testing::ScratchFolder scratch;
  const fs::path folder = scratch / "Heist";
  format::ProjectManifest manifest;
  manifest.id = testing::test_uuid(0x51);
  manifest.title = "Heist";
  ASSERT_TRUE(format::write_project_manifest(folder, manifest).ok());
  // The script is never created: recording its opening needs only the path and the manifest in its
  // folder.
  const fs::path script = folder / "Draft.brevane";

  Library library;
  add_library_item(library.items, script, 1);  // once a standalone item
  const auto project = record_recent_open(library, script, 5);
  ASSERT_TRUE(project.has_value());
  EXPECT_EQ(project->id, manifest.id);
  EXPECT_EQ(project->title, "Heist");
  EXPECT_EQ(project->folder, folder);
  // The script's standalone item gives way to the project's, so the same work is not listed twice.
  ASSERT_EQ(library.items.size(), 1u);
  EXPECT_EQ(library.items[0].kind, LibraryItemKind::project);
  // Recording also writes to disk: the manifest now names the script, relative to its folder.
  EXPECT_EQ(format::read_project_manifest(folder).value().last_screenplay, "Draft.brevane");

  // Moved by hand: the old item follows; a copy left behind gets its own.
  fs::rename(folder, scratch / "Heist 2");
  // The manifest moved with the folder, so its id finds the old item, whose path is then updated.
  record_recent_open(library, scratch / "Heist 2" / "Draft.brevane", 6);
  ASSERT_EQ(library.items.size(), 1u);
  EXPECT_EQ(library.items[0].path, scratch / "Heist 2");
  // Now two folders carry the same id. The item's folder is still there, so it keeps its path and
  // the copy is added as a second item.
  fs::copy(scratch / "Heist 2", scratch / "Heist 3");
  record_recent_open(library, scratch / "Heist 3" / "Draft.brevane", 7);
  EXPECT_EQ(library.items.size(), 2u);
}

TEST(LibraryRecords, RepointingCarriesItemsAndRecentFilesDirectlyInside) {
  Library library;
  library.items = {
      LibraryItem{core::new_uuid_v4(), LibraryItemKind::project, "/A", {}, false, false, 0},
      LibraryItem{
          core::new_uuid_v4(), LibraryItemKind::screenplay, "/A/x.brevane", {}, false, false, 0}};
  library.recent = {{"/A", 1}, {"/A/x.brevane", 2}, {"/A/sub/y.brevane", 3}};
  // An item follows only if its path is exactly the old one, so "/A/x.brevane" stays among the
  // items. A recent file also follows when it lies directly in the folder; "/A/sub/y.brevane" is
  // one level too deep.
  repoint_library_paths(library, "/A", "/B");
  EXPECT_EQ(library.items[0].path, "/B");
  EXPECT_EQ(library.items[1].path, "/A/x.brevane");
  EXPECT_EQ(library.recent[0].path, "/B");
  EXPECT_EQ(library.recent[1].path, "/B/x.brevane");
  EXPECT_EQ(library.recent[2].path, "/A/sub/y.brevane");
}

}  // namespace
}  // namespace brevane::host

namespace brevane::host {
namespace {

// A lock file that is no regular file is replaced by a fresh one in its
// place, never followed, and the change goes on locked.
TEST(LibraryLockFile, DamagedLockFileIsReplaced) {
  struct Case {
    const char* id;
    // Puts something other than a regular file at the lock's path; outside lies beyond the app
    // folder, for links to point at.
    std::function<void(const fs::path& lock, const fs::path& outside)> damage;
  };
  // The fifo is a case of its own because a plain open of one can wait until another process opens
  // the other end.
  const Case cases[] = {
      {"dangling link",
       [](const fs::path& lock, const fs::path& outside) { fs::create_symlink(outside, lock); }},
      {"link to a file",
       [](const fs::path& lock, const fs::path& outside) {
         write_text(outside, "secret");
         fs::create_symlink(outside, lock);
       }},
      {"fifo", [](const fs::path& lock, const fs::path&) { ::mkfifo(lock.c_str(), 0600); }},
  };
  for (const Case& c : cases) {
    testing::ScratchFolder scratch;
    const fs::path app = scratch / "app";
    const fs::path lock = app / std::string(library_lock_file_name);
    const fs::path outside = scratch / "outside" / "target";
    fs::create_directories(app);
    // With this folder in place, creating a file through the dangling link would succeed, so
    // following the link would show up as a new file at outside.
    fs::create_directories(outside.parent_path());
    c.damage(lock, outside);
    // Taken after the damage, as only the link to a file creates its target.
    const bool outside_existed = fs::exists(outside);
    {
      // Held until the end of the block, so the write below happens under the lock.
      const LibraryLock hold(app);
      EXPECT_EQ(library_lock_failure(), 0) << c.id;
      // The status is read without following links; otherwise a link to a regular file would pass.
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(lock))) << c.id;
      EXPECT_TRUE(write_library(app, Library{})) << c.id;
    }
    EXPECT_EQ(fs::exists(outside), outside_existed) << c.id;
    if (outside_existed) {
      EXPECT_EQ(read_text(outside), "secret") << c.id;
    }
    // Nothing of the replacement is left beside it.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(app)) names.push_back(entry.path().filename());
    // A directory is read in no fixed order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"library.json", "library.json.lock"})) << c.id;
  }
}

}  // namespace
}  // namespace brevane::host
