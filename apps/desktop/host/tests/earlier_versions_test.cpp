/*
 * Checks the rules for keeping numbered copies of a document: which file names count as copies,
 * how they are listed, when a new copy is due and which old ones are then removed. Listing runs on
 * a real scratch folder, while the due and keep tests run on an in-memory folder reached through
 * the functions of a VersionStore. Times are milliseconds measured from one fixed moment that is
 * passed in, so these results do not depend on the real clock.
 */
#include "documents/earlier_versions.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "scratch_folder.hpp"

namespace brevane::host {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t minute = 60'000;
constexpr std::uint64_t now = 1'700'000'000'000;

TEST(EarlierVersions, SnapshotNames) {
  // The greatest 64-bit unsigned value. The case one above it must be refused rather than wrap
  // around to 0.
  constexpr std::uint64_t max = 18446744073709551615u;
  struct Case {
    const char* name;
    std::optional<std::uint64_t> number;
  };
  // Several names can carry one number: leading zeros and a single plus sign are accepted, so
  // three of these give 12. The ending is matched with its letter case, and nothing may follow it.
  const Case cases[] = {
      {"12.brevane", 12},
      {"0012.brevane", 12},
      {"+0012.brevane", 12},
      {"0.brevane", 0},
      {"18446744073709551615.brevane", max},
      {"18446744073709551616.brevane", std::nullopt},
      {"-12.brevane", std::nullopt},
      {"+.brevane", std::nullopt},
      {".brevane", std::nullopt},
      {"1.5.brevane", std::nullopt},
      {"12a.brevane", std::nullopt},
      {" 12.brevane", std::nullopt},
      {"12.BREVANE", std::nullopt},
      {"12.brevane.bak", std::nullopt},
      {"12", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_snapshot_name(c.name), c.number) << c.name;
}

TEST(EarlierVersions, ListsOnlyNumberedRegularFilesGreatestFirst) {
  testing::ScratchFolder folder;
  for (const char* name : {"7.brevane", "+12.brevane", "x.txt", "3.brevane", "12a.brevane"}) {
    testing::write_text(folder / name, "x");
  }
  // A folder is left out even with a well-formed name; otherwise 40 would head the list.
  fs::create_directory(folder / "40.brevane");
  // A link to a regular file is listed under its own number, 9, while the dangling link 50 below
  // is not.
  fs::create_symlink(folder / "3.brevane", folder / "9.brevane");
  fs::create_symlink(folder / "gone", folder / "50.brevane");

  std::vector<std::uint64_t> numbers;
  for (const SnapshotFile& file : list_snapshots(folder.path())) numbers.push_back(file.number);
  EXPECT_EQ(numbers, (std::vector<std::uint64_t>{12, 9, 7, 3}));
  // A folder that does not exist gives an empty list, not an error.
  EXPECT_TRUE(list_snapshots(folder / "missing").empty());
}

// An in-memory folder: file name -> last-write time (none: unreadable).
class FakeFolder {
 public:
  std::map<std::string, std::optional<std::uint64_t>> files;
  // Full paths in the order they were written, so a test can check the folder as well as the
  // chosen name.
  std::vector<std::string> written;
  // An errno value. While it is set, each write fails with it.
  std::optional<int> write_error;
  bool removals_fail = false;

  // The functions capture this object by pointer, so it must outlive the store and stay where it
  // is. In return, a field changed after the store was made still takes effect.
  VersionStore store() {
    return VersionStore{
        .list =
            [this](const fs::path& folder) {
              std::vector<SnapshotFile> listed;
              for (const auto& [name, time] : files) {
                if (auto number = parse_snapshot_name(name)) {
                  listed.push_back({*number, folder / name});
                }
              }
              // The map orders names as text, with "10.brevane" before "2.brevane", so the list
              // has to be sorted by number, greatest first, as list_snapshots returns it.
              std::stable_sort(listed.begin(), listed.end(),
                               [](auto& a, auto& b) { return a.number > b.number; });
              return listed;
            },
        .modified_ms = [this](const fs::path& file) { return files.at(file.filename().string()); },
        .write = [this](const fs::path& file,
                        std::string_view) -> core::Result<void, format::OsError> {
          // Failing before anything is recorded leaves both written and files as they were.
          if (write_error) return core::fail(format::OsError{*write_error});
          written.push_back(file.string());
          // The copy is stamped with the fixed present. Writing a name that is already there
          // replaces its entry, so the count does not grow.
          files[file.filename().string()] = now;
          return {};
        },
        .remove = [this](const fs::path& file) -> core::Result<void, format::OsError> {
          if (removals_fail) return core::fail(format::OsError{EACCES});
          files.erase(file.filename().string());
          return {};
        },
    };
  }

  // The names come in text order, so an expected list has to be sorted the same way.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& [name, time] : files) out.push_back(name);
    return out;
  }
};

TEST(EarlierVersions, DueOnceTheNewestCopyIsTenMinutesOld) {
  constexpr std::uint64_t year = 365 * 24 * 60 * minute;
  struct Case {
    const char* id;
    std::vector<std::optional<std::uint64_t>> times;
    bool due;
  };
  // Ten minutes are 600,000 ms: at 599,999 no copy is due, at exactly 600,000 one is. A time five
  // minutes ahead still holds a new copy back, but one a year ahead is ignored, so beside a copy
  // five minutes old that recent copy decides.
  const Case cases[] = {
      {"no copies", {}, true},
      {"only unreadable times", {std::nullopt}, true},
      {"newest 599,999 ms old", {now - 30 * minute, now - 599'999}, false},
      {"newest exactly 600,000 ms old", {now - 600'000, now - 30 * minute}, true},
      {"unreadable newest is skipped", {std::nullopt, now - 11 * minute}, true},
      {"made just now", {now}, false},
      {"a little ahead of now counts as just made", {now + 5 * minute}, false},
      {"far ahead: stamped before the clock was set back", {now + year}, true},
      {"far ahead beside a recent copy", {now + year, now - 5 * minute}, false},
  };
  for (const Case& c : cases) {
    FakeFolder folder;
    for (std::size_t i = 0; i < c.times.size(); ++i) {
      // The position in times gives the number, from 1 up, so the last time belongs to the copy
      // with the greatest number.
      folder.files[std::to_string(i + 1) + ".brevane"] = c.times[i];
    }
    VersionStore store = folder.store();
    EXPECT_EQ(earlier_version_due(store.list("f"), now, store), c.due) << c.id;
  }
}

TEST(EarlierVersions, KeepsTheNewestTwentyAndLeavesOtherFiles) {
  FakeFolder folder;
  // All copies are twenty minutes old, past the ten-minute limit, so a new one is due.
  for (int n = 1; n <= 25; ++n) folder.files[std::to_string(n) + ".brevane"] = now - 20 * minute;
  folder.files["x.txt"] = now - 20 * minute;
  folder.files["12a.brevane"] = now - 20 * minute;

  ASSERT_TRUE(keep_earlier_version("f", "old", 1000, now, folder.store()).ok());
  EXPECT_EQ(folder.written, std::vector<std::string>{"f/1000.brevane"});
  std::vector<std::string> expected = {"1000.brevane", "12a.brevane"};
  // The new copy 1000 and the nineteen greatest old numbers, 7 to 25, make twenty; 1 to 6 are
  // removed. The two files without a valid number are neither counted nor removed.
  for (int n = 7; n <= 25; ++n) expected.push_back(std::to_string(n) + ".brevane");
  expected.push_back("x.txt");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder.names(), expected);
}

TEST(EarlierVersions, NewCopyIsKeptEvenWhenOthersCarryGreaterNumbers) {
  FakeFolder folder;
  for (int n = 1; n <= 20; ++n) {
    // Each old number is greater than now, so by number alone the new copy would come last of 21
    // and be the one removed.
    folder.files[std::to_string(now * 2 + n) + ".brevane"] = now - 20 * minute;
  }
  // Without a number of its own, the copy is named after the present time.
  ASSERT_TRUE(keep_earlier_version("f", "old", std::nullopt, now, folder.store()).ok());
  EXPECT_EQ(folder.written, std::vector<std::string>{"f/" + std::to_string(now) + ".brevane"});
  EXPECT_EQ(folder.files.size(), 20u);
  EXPECT_TRUE(folder.files.contains(std::to_string(now) + ".brevane"));
  // The smallest of the old numbers makes room instead.
  EXPECT_FALSE(folder.files.contains(std::to_string(now * 2 + 1) + ".brevane"));
}

TEST(EarlierVersions, CopyOfTheSameNumberIsReplacedAndCountedOnce) {
  FakeFolder folder;
  for (int n = 1; n <= 20; ++n) folder.files[std::to_string(n) + ".brevane"] = now - 20 * minute;
  ASSERT_TRUE(keep_earlier_version("f", "old", 20, now, folder.store()).ok());
  EXPECT_EQ(folder.files.size(), 20u);
  // Number 20 was already there, so the folder still holds twenty. Counting the new copy beside
  // the one it replaced would give 21 and cost 1.brevane.
  EXPECT_TRUE(folder.files.contains("1.brevane"));
}

TEST(EarlierVersions, NoCopyWhenNotDueAndNoPruningAfterAFailedWrite) {
  FakeFolder folder;
  // Two more than the limit of twenty, so pruning at the wrong moment would show in the count.
  for (int n = 1; n <= 22; ++n) folder.files[std::to_string(n) + ".brevane"] = now - 20 * minute;
  folder.files["22.brevane"] = now - minute;
  // Not being due counts as success: nothing is written, and the surplus copies stay too.
  ASSERT_TRUE(keep_earlier_version("f", "old", 500, now, folder.store()).ok());
  EXPECT_TRUE(folder.written.empty());
  EXPECT_EQ(folder.files.size(), 22u);

  // With the recent copy aged, a new one is due and the write is really tried.
  folder.files["22.brevane"] = now - 20 * minute;
  folder.write_error = ENOSPC;
  auto kept = keep_earlier_version("f", "old", 500, now, folder.store());
  ASSERT_FALSE(kept.ok());
  EXPECT_EQ(kept.error(),
            "could not keep the earlier version: No space left on device (os error 28)");
  // Old copies are removed only after the new one is stored, so a full disk costs none of them.
  EXPECT_EQ(folder.files.size(), 22u);
}

TEST(EarlierVersions, FailedRemovalsDoNotFailTheCopy) {
  FakeFolder folder;
  for (int n = 1; n <= 20; ++n) folder.files[std::to_string(n) + ".brevane"] = now - 20 * minute;
  folder.removals_fail = true;
  EXPECT_TRUE(keep_earlier_version("f", "old", 500, now, folder.store()).ok());
  // The twenty old copies and the new one: the surplus copy stays, and the caller still gets
  // success.
  EXPECT_EQ(folder.files.size(), 21u);
}

}  // namespace
}  // namespace brevane::host
