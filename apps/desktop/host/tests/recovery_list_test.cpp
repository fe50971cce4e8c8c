#include "recovery/recovery_list.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <string>

#include "brevane/format/document_json.hpp"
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
  std::string copy_with(const std::string& members) {
    return R"({"document":)" + format::document_to_json(sample_document("Draft")) + members + "}";
  }
  // Sets a file's last-write time to `ms` after 1970.
  void set_time(const fs::path& path, long ms) {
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
  EXPECT_EQ(listed(), R"([{"key":"unsaved:other_)" + id +
                          R"(.json","kind":"unsaved","screenplayId":")" + id +
                          R"(","title":"Theirs","time":9,"path":"/s/T.brevane","name":"T"}])");
}

TEST_F(RecoveryListTest, UnsavedCopyNamesAndTimes) {
  const fs::path dir = folders.recovery_dir;
  write_text(dir / "nounderscore.json", copy_with(R"(,"time":1)"));
  write_text(dir / "r_a_b.json", copy_with(R"(,"time":2)"));
  write_text(dir / "r_.json", copy_with(R"(,"time":3)"));
  write_text(dir / "r_x.JSON", copy_with(R"(,"time":4)"));
  write_text(dir / "r_nodoc.json", R"({"time":5})");
  write_text(dir / "r_negative.json", copy_with(R"(,"time":-1)"));
  write_text(dir / "r_fraction.json", copy_with(R"(,"time":1.5)"));
  write_text(dir / "r_text.json", copy_with(R"(,"time":"6","path":7,"name":null)"));
  for (const char* name : {"r_negative.json", "r_fraction.json", "r_text.json"}) {
    set_time(dir / name, 100);
  }

  std::vector<std::string> seen;
  for (const RecoveryEntry& entry : scan_recovery_folders(folders, "self")) {
    seen.push_back(entry.key + " " + entry.screenplay_id + " " + std::to_string(entry.time) +
                   (entry.path || entry.name ? " with path or name" : ""));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "unsaved:r_fraction.json fraction 100",
                      "unsaved:r_negative.json negative 100",
                      "unsaved:r_text.json text 100",
                      "unsaved:r_.json  3",
                      "unsaved:r_a_b.json a_b 2",
                  }));
}

TEST_F(RecoveryListTest, EarlierVersionsAreTitledByTheNewest) {
  const fs::path versions = folders.backups_dir / id;
  write_text(versions / "100.brevane", screenplay_file("Old"));
  write_text(versions / "200.brevane", screenplay_file("New"));
  write_text(versions / "notes.txt", "x");
  const fs::path damaged = folders.backups_dir / "abcdef00-0000-4000-8000-00000000000b";
  write_text(damaged / "100.brevane", screenplay_file("Sound"));
  write_text(damaged / "300.brevane", "{");
  write_text(folders.backups_dir / "a b" / "1.brevane", screenplay_file("Spaced"));
  write_text(folders.backups_dir / "5.brevane", screenplay_file("Loose"));
  write_text(folders.backups_dir / "Pilot.brevane.bak", screenplay_file("Bak"));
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
  write_text(folders.backups_dir / id / "50.brevane", screenplay_file("Saved"));
  write_text(folders.recovery_dir / ("r_" + id + ".json"), copy_with(R"(,"time":50)"));
  auto entries = scan_recovery_folders(folders, "self");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].kind, RecoveryKind::saved);
  EXPECT_EQ(entries[1].kind, RecoveryKind::unsaved);
}

}  // namespace
}  // namespace brevane::host
