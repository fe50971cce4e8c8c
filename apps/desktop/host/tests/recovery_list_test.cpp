/*
 * Checks how the two recovery folders become one list of entries and how that list is written as
 * JSON. The fixture's tests put files straight into the folders, or go through
 * `store_recovery_copy`, then scan as the run `self`. Entries come newest first, with equal times
 * in key order. Unsaved copies take their time from their own JSON, or from the file's last write
 * when that is unusable; numbered versions take it from their file name.
 */
#include "recovery/recovery_list.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "brevane/format/document_json.hpp"
#include "brevane/json/json_parse.hpp"
#include "recovery/recovery_copies.hpp"
#include "scratch_folder.hpp"

namespace brevane::host {
namespace {

namespace fs = std::filesystem;
using testing::sample_document;
using testing::write_text;

const std::string id = "abcdef00-0000-4000-8000-00000000000a";

struct RecoveryListTest : ::testing::Test {
  testing::ScratchFolder scratch;
  RecoveryFolders folders = recovery_folders_in(scratch / "app");

  std::string screenplay_file(const std::string& title) {
    return format::save_document_json(sample_document(title)).value();
  }
  // `members` is pasted straight after the document, so it must start with a comma or be empty.
  std::string copy_with(const std::string& members) {
    return R"({"document":)" + format::document_to_json(sample_document("Draft")) + members + "}";
  }
  // Sets a file's last-write time to `ms` after 1970.
  void set_time(const fs::path& path, long ms) {
    // The first pair is the access time and the second the last write. For 1,500 ms each holds 1
    // second and 500,000,000 nanoseconds.
    const ::timespec times[2] = {{ms / 1000, (ms % 1000) * 1'000'000},
                                 {ms / 1000, (ms % 1000) * 1'000'000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  }
  std::string listed() { return recovery_entries_to_json(scan_recovery_folders(folders, "self")); }
};

TEST_F(RecoveryListTest, OwnRunIsLeftOutAndOtherRunsAreOffered) {
  ASSERT_TRUE(store_recovery_copy(folders, "self", sample_document("Mine"), {}, {}, 7).ok());
  EXPECT_EQ(listed(), "[]");
  ASSERT_TRUE(
      store_recovery_copy(folders, "other", sample_document("Theirs"), "/s/T.brevane", "T", 9)
          .ok());
  // A sound entry without a view has no `view` or `damaged` member at all, whereas an absent path
  // or name is written as null.
  EXPECT_EQ(listed(), R"([{"key":"unsaved:other_)" + id +
                          R"(.json","kind":"unsaved","screenplayId":")" + id +
                          R"(","title":"Theirs","time":9,"path":"/s/T.brevane","name":"T"}])");
}

TEST_F(RecoveryListTest, UnsavedCopyNamesAndTimes) {
  const fs::path dir = folders.recovery_dir;
  // Neither this name, which has no underscore, nor `r_x.JSON`, whose extension is in capitals, is
  // listed. The id is what follows the first underscore: `r_a_b.json` gives `a_b`, and `r_.json`
  // an empty id.
  write_text(dir / "nounderscore.json", copy_with(R"(,"time":1)"));
  write_text(dir / "r_a_b.json", copy_with(R"(,"time":2)"));
  write_text(dir / "r_.json", copy_with(R"(,"time":3)"));
  write_text(dir / "r_x.JSON", copy_with(R"(,"time":4)"));
  write_text(dir / "r_nodoc.json", R"({"time":5})");
  write_text(dir / "r_negative.json", copy_with(R"(,"time":-1)"));
  write_text(dir / "r_fraction.json", copy_with(R"(,"time":1.5)"));
  // A time in quotes is no number, so the file's last write of 100 is used; a path of 7 and a null
  // name count as absent, and the copy is still listed as sound.
  write_text(dir / "r_text.json", copy_with(R"(,"time":"6","path":7,"name":null)"));
  for (const char* name : {"r_negative.json", "r_fraction.json", "r_text.json"}) {
    set_time(dir / name, 100);
  }

  // Differs from the 5 inside the file, so the expected 5 shows that a readable time wins even
  // when the copy has no document.
  set_time(dir / "r_nodoc.json", 50);

  std::vector<std::string> seen;
  for (const RecoveryEntry& entry : scan_recovery_folders(folders, "self")) {
    seen.push_back(entry.key + " " + entry.screenplay_id + " " + std::to_string(entry.time) +
                   (entry.path || entry.name ? " with path or name" : "") +
                   (entry.damaged ? " damaged" : ""));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "unsaved:r_fraction.json fraction 100",
                      "unsaved:r_negative.json negative 100",
                      "unsaved:r_text.json text 100",
                      "unsaved:r_nodoc.json nodoc 5 damaged",
                      "unsaved:r_.json  3",
                      "unsaved:r_a_b.json a_b 2",
                  }));
}

// A copy that does not open is the writer's to delete: it is listed with
// why, and with whatever of its own members could still be read.
TEST_F(RecoveryListTest, DamagedCopiesAreListedWithWhy) {
  const fs::path dir = folders.recovery_dir;
  struct Case {
    std::string file;
    std::string text;
    std::string damaged;
    std::optional<std::string> path;
  };
  // Only `r_other.json` parses as an object, so it alone can give a path. `r_cut.json` ends after
  // 26 characters, inside a string, which is the column in its message.
  const Case cases[] = {
      {"r_cut.json", R"({"document":{"format":"Bre)",
       "EOF while parsing a string at line 1 column 26", std::nullopt},
      {"r_array.json", R"([1])", "The recovery copy holds no screenplay.", std::nullopt},
      {"r_other.json", R"({"document":{"format":"Other"},"path":"/s/O.brevane","time":4})",
       "unsupported document format 'Other'; expected 'Brevane'", "/s/O.brevane"},
      {"r_empty.json", "", "EOF while parsing a value at line 1 column 0", std::nullopt},
  };
  for (const Case& c : cases) {
    write_text(dir / c.file, c.text);
    set_time(dir / c.file, 4);
  }
  const std::vector<RecoveryEntry> entries = scan_recovery_folders(folders, "self");
  ASSERT_EQ(entries.size(), std::size(cases));
  for (const Case& c : cases) {
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const RecoveryEntry& e) {
      return e.key == "unsaved:" + c.file;
    });
    ASSERT_NE(found, entries.end()) << c.file;
    EXPECT_EQ(found->damaged, c.damaged) << c.file;
    EXPECT_EQ(found->path, c.path) << c.file;
    EXPECT_EQ(found->time, 4u) << c.file;
    EXPECT_EQ(found->title, "") << c.file;
  }
  EXPECT_NE(recovery_entries_to_json(entries).find(
                R"("path":"/s/O.brevane","name":null,"damaged":"unsupported document format)"),
            std::string::npos);
  for (const Case& c : cases) EXPECT_TRUE(fs::exists(dir / c.file)) << "listing deletes nothing";
}

// The caret and scroll go into the copy and come back with its entry; a
// view of another shape is dropped, not the copy.
TEST_F(RecoveryListTest, CopiesCarryTheirView) {
  const RecoveryView view{.anchor = 41, .head = 45, .scroll_top = 1830};
  ASSERT_TRUE(
      store_recovery_copy(folders, "other", sample_document("Placed"), {}, {}, 9, view).ok());
  const std::string file = "other_" + id + ".json";
  EXPECT_NE(testing::read_text(folders.recovery_dir / file)
                .find(R"("time":9,"view":{"anchor":41,"head":45,"scrollTop":1830}})"),
            std::string::npos);
  // A negative anchor, with head and scroll missing: the entry must stay, undamaged and without a
  // view. Its time of 1 puts it after the stored copy at 9.
  write_text(folders.recovery_dir / "r_bent.json", copy_with(R"(,"time":1,"view":{"anchor":-1})"));
  const std::vector<RecoveryEntry> entries = scan_recovery_folders(folders, "self");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].view, view);
  EXPECT_EQ(entries[1].view, std::nullopt);
  EXPECT_EQ(entries[1].damaged, std::nullopt);
  EXPECT_NE(recovery_entries_to_json(entries).find(
                R"("name":null,"view":{"anchor":41,"head":45,"scrollTop":1830}},)"),
            std::string::npos);
}

TEST(RecoveryView, ReadsOnlyItsShape) {
  struct Case {
    const char* text;
    std::optional<RecoveryView> view;
  };
  // `max_view_position` is 1099511627776, or 2 to the power 40, and is itself allowed. A
  // fractional scroll is cut down, 99.75 to 99, but a fractional anchor is refused. The sign is
  // judged before the cut, as -0.5 would otherwise become 0. An unknown member is ignored.
  const Case cases[] = {
      {R"({"anchor":3,"head":7,"scrollTop":120})", RecoveryView{3, 7, 120}},
      {R"({"anchor":0,"head":0,"scrollTop":99.75,"more":1})", RecoveryView{0, 0, 99}},
      {R"({"anchor":1099511627776,"head":0,"scrollTop":0})", RecoveryView{max_view_position, 0, 0}},
      {R"({"anchor":1099511627777,"head":0,"scrollTop":0})", std::nullopt},
      {R"({"anchor":1.5,"head":0,"scrollTop":0})", std::nullopt},
      {R"({"anchor":1,"head":-2,"scrollTop":0})", std::nullopt},
      {R"({"anchor":1,"head":2,"scrollTop":-0.5})", std::nullopt},
      {R"({"anchor":1,"head":2,"scrollTop":1e300})", std::nullopt},
      {R"({"anchor":1,"head":2})", std::nullopt},
      {R"({"anchor":"1","head":2,"scrollTop":0})", std::nullopt},
      {R"([1,2,3])", std::nullopt},
      {R"(null)", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read_recovery_view(json::parse_json(c.text).value()), c.view) << c.text;
  }
}

TEST_F(RecoveryListTest, EarlierVersionsAreTitledByTheNewest) {
  const fs::path versions = folders.backups_dir / id;
  // The number in the name is the version's time, and both versions take the title of the newest,
  // `New`.
  write_text(versions / "100.brevane", screenplay_file("Old"));
  write_text(versions / "200.brevane", screenplay_file("New"));
  write_text(versions / "notes.txt", "x");
  const fs::path damaged = folders.backups_dir / "abcdef00-0000-4000-8000-00000000000b";
  write_text(damaged / "100.brevane", screenplay_file("Sound"));
  // The newest version cannot be read, so it yields no title, and neither version in this folder
  // is listed, not even the sound one.
  write_text(damaged / "300.brevane", "{");
  // A folder name that is no screenplay id, and a numbered version lying loose outside a folder,
  // are passed over.
  write_text(folders.backups_dir / "a b" / "1.brevane", screenplay_file("Spaced"));
  write_text(folders.backups_dir / "5.brevane", screenplay_file("Loose"));
  write_text(folders.backups_dir / "Pilot.brevane.bak", screenplay_file("Bak"));
  // A `.bak` name holds no number, so its time is the last write. At 200 it ties with version 200
  // and comes first because `P` sorts before `a`.
  set_time(folders.backups_dir / "Pilot.brevane.bak", 200);

  EXPECT_EQ(listed(), R"([{"key":"saved:Pilot.brevane.bak","kind":"saved","screenplayId":"Pilot",)"
                      R"("title":"Bak","time":200,"path":null,"name":null},)"
                      R"({"key":"saved:)" +
                          id + R"(/200.brevane","kind":"saved","screenplayId":")" + id +
                          R"(","title":"New","time":200,"path":null,"name":null},)"
                          R"({"key":"saved:)" +
                          id + R"(/100.brevane","kind":"saved","screenplayId":")" + id +
                          R"(","title":"New","time":100,"path":null,"name":null}])");
}

TEST_F(RecoveryListTest, EqualTimesComeInKeyOrder) {
  // This 50 comes from the file name and the other from the copy's JSON; on the tie `saved:` sorts
  // before `unsaved:`.
  write_text(folders.backups_dir / id / "50.brevane", screenplay_file("Saved"));
  write_text(folders.recovery_dir / ("r_" + id + ".json"), copy_with(R"(,"time":50)"));
  auto entries = scan_recovery_folders(folders, "self");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].kind, RecoveryKind::saved);
  EXPECT_EQ(entries[1].kind, RecoveryKind::unsaved);
}

}  // namespace
}  // namespace brevane::host
