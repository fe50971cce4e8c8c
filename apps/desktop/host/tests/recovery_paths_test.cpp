/*
 * Checks the mapping from a copy's key to a path, and the naming of a run's copy. A key gives a
 * path only when its prefix, screenplay id and file name fit a strict shape; otherwise there is no
 * value. The paths under `/data` and `/r` are only compared, and the tests create no files there.
 */
#include "recovery/recovery_paths.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brevane::host {
namespace {

TEST(RecoveryPaths, KeysNameFilesOnlyInTheKeptFolders) {
  const RecoveryFolders folders = recovery_folders_in("/data");
  const std::string id = "abcdef00-0000-4000-8000-00000000000a";
  struct Case {
    std::string key;
    const char* path;  // nullptr: refused
  };
  // The explicit lengths, 17 and 16, carry the text past the embedded null, where a plain literal
  // would stop. Prefixes and extensions are matched by case, and an id of 65 characters is one too
  // long.
  const Case cases[] = {
      {"unsaved:run_" + id + ".json",
       "/data/recovery/run_abcdef00-0000-4000-8000-00000000000a.json"},
      {"unsaved:.json", "/data/recovery/.json"},
      {"saved:" + id + "/12.brevane",
       "/data/backups/abcdef00-0000-4000-8000-00000000000a/12.brevane"},
      {"saved:x.brevane.bak", "/data/backups/x.brevane.bak"},
      {"unsaved:../x", nullptr},
      {"unsaved:..", nullptr},
      {"unsaved:a/b.json", nullptr},
      {"unsaved:a\\b.json", nullptr},
      {"unsaved:c:b.json", nullptr},
      {std::string("unsaved:a\0/x.json", 17), nullptr},
      {std::string("unsaved:..\0.json", 16), nullptr},
      {"unsaved:a.JSON", nullptr},
      {"Unsaved:a.json", nullptr},
      {"unsaved", nullptr},
      {"saved:/12.brevane", nullptr},
      {"saved:../12.brevane", nullptr},
      {"saved:a b/12.brevane", nullptr},
      {"saved:" + std::string(65, 'a') + "/12.brevane", nullptr},
      {"saved:" + id + "/sub/12.brevane", nullptr},
      {"saved:" + id + "/..", nullptr},
      {"saved:" + id + "/12.json", nullptr},
      {"saved:12.brevane", nullptr},
      {"SAVED:x.brevane.bak", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    auto path = recovery_key_path(folders, c.key);
    if (c.path == nullptr) {
      EXPECT_FALSE(path.has_value()) << c.key << " -> " << path.value_or("").string();
    } else {
      // A refused key compares as `(refused)`, so the test reports a mismatch and goes on to the
      // next case.
      EXPECT_EQ(path.value_or("(refused)"), std::filesystem::path(c.path)) << c.key;
    }
  }
}

TEST(RecoveryPaths, CopyNamesNeedAScreenplayId) {
  EXPECT_EQ(recovery_copy_path("/r", "run", "Ab-9").value_or(""), "/r/run_Ab-9.json");
  EXPECT_TRUE(recovery_copy_path("/r", "run", std::string(64, 'a')).has_value());
  // `a_b` is refused as an id; an underscore already separates the run from the id in the file
  // name.
  for (const std::string& bad :
       std::vector<std::string>{"", "a b", "a!", "a_b", "../x", std::string(65, 'a')}) {
    EXPECT_FALSE(recovery_copy_path("/r", "run", bad).has_value()) << bad;
  }
}

}  // namespace
}  // namespace brevane::host
