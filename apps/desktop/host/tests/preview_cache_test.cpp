/*
 * Checks how script summaries are cached, reused and stored on disk. The fixture passes one script
 * path, one cache and one `changed` flag to `summarize_screenplay_file`, which reuses an entry
 * while the file's size and time match and otherwise reads the file again and sets the flag. The
 * flag is only ever seen to rise, so a test clears it before the call it wants to judge. Later
 * tests send the cache through its JSON file and check what the reader refuses.
 */
#include "library/preview_cache.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>

#include "saved_scripts.hpp"

namespace brevane::host {
namespace {

// `app` and `script` are built from `scratch`, so `scratch` has to stay declared before them.
struct PreviewCacheTest : ::testing::Test {
  testing::ScratchFolder scratch;
  fs::path app = scratch / "app";
  fs::path script = scratch / "Pilot.brevane";
  PreviewCache cache;
  bool changed = false;
  RecentTimes no_recent{{}};

  void save(const std::string& title) { testing::write_saved_script(script, title); }
  ProjectScreenplayEntry summarize(const RecentTimes& recent) {
    return summarize_screenplay_file(script, recent, cache, changed);
  }
  // Works from the file's present time, so a test can make a file look newer without sleeping.
  void shift_mtime(std::chrono::milliseconds by) {
    fs::last_write_time(script, fs::last_write_time(script) + by);
  }
};

TEST_F(PreviewCacheTest, OpeningTimeComesFromTheFirstRecentEntryForTheFile) {
  // "Drafts\\Pilot.brevane" is a file name of its own on Linux; a hard link
  // makes it one file with "Drafts/Pilot.brevane", so only `same_file`'s
  // case-blind branch joins them, and the earlier entry must still win.
  fs::create_directory(scratch / "Drafts");
  const fs::path nested = scratch / "Drafts" / "Pilot.brevane";
  const fs::path joined = scratch.path() / "Drafts\\Pilot.brevane";
  write_text(nested, "x");
  fs::create_hard_link(nested, joined);
  // Entry 5 is another file, 11 is the hard link, 22 has the exact spelling asked for, and 33
  // differs in letter case. The answer 11 shows that list order beats an exact match.
  const RecentTimes recent({RecentFile{scratch / "Other.brevane", 5}, RecentFile{joined, 11},
                            RecentFile{nested, 22},
                            RecentFile{scratch / "Drafts" / "pilot.brevane", 33}});
  EXPECT_EQ(recent.find(PathForms(nested)), 11u);
  EXPECT_EQ(recent.find(PathForms(scratch / "Drafts" / "." / "Pilot.brevane")), 11u);
  // Neither this name nor the entry with time 33 exists on disk, and a difference in letter case
  // alone joins nothing.
  EXPECT_EQ(recent.find(PathForms(scratch / "Drafts" / "PILOT.brevane")), std::nullopt);
}

TEST_F(PreviewCacheTest, UnchangedFilesAreReusedAndAMillisecondCounts) {
  save("One");
  // The `.` in the entry's path must not stop it from matching `script`.
  const RecentTimes recent({RecentFile{scratch.path() / "." / "Pilot.brevane", 77}});
  const ProjectScreenplayEntry first = summarize(recent);
  ASSERT_TRUE(first.summary.has_value());
  EXPECT_EQ(first.name, "Pilot");
  EXPECT_EQ(first.opened_at, 77u);
  EXPECT_TRUE(changed);

  // Same size and time: the cached summary stands, even for new content.
  const auto time = fs::last_write_time(script);
  // "Two" is as long as "One", so the file size stays the same and only the time, put back next,
  // could give the change away.
  save("Two");
  fs::last_write_time(script, time);
  changed = false;
  EXPECT_EQ(summarize(no_recent).summary->title, "One");
  EXPECT_FALSE(changed);

  // The size still matches here, so a single millisecond must be enough to have the file read
  // again.
  shift_mtime(std::chrono::milliseconds(1));
  EXPECT_EQ(summarize(no_recent).summary->title, "Two");
  EXPECT_TRUE(changed);
}

TEST_F(PreviewCacheTest, FailuresGiveTheirMessageAndLeaveTheCache) {
  const ProjectScreenplayEntry gone = summarize(no_recent);
  EXPECT_EQ(gone.error, "No such file or directory (os error 2)");
  EXPECT_FALSE(gone.modified_at.has_value());

  save("One");
  summarize(no_recent);
  // The new text has another size than the saved script, so the cached entry cannot answer and the
  // parser is reached.
  write_text(script, "{not json");
  changed = false;
  const ProjectScreenplayEntry bad = summarize(no_recent);
  EXPECT_TRUE(bad.modified_at.has_value());
  EXPECT_FALSE(bad.summary.has_value());
  EXPECT_TRUE(bad.error->starts_with("document is not valid Brevane JSON: ")) << *bad.error;
  EXPECT_FALSE(changed);
  // The entry of the last good read outlives the failure, and as `changed` stays false nothing
  // asks for the cache to be written again.
  EXPECT_NE(cache.find(script), nullptr);

  fs::remove(script);
  // A plain blocking open of a FIFO waits for a writer, so a reader that did not look at the file
  // type would hang here.
  ASSERT_EQ(::mkfifo(script.c_str(), 0600), 0);
  EXPECT_EQ(summarize(no_recent).error, "could not read Brevane document: not a regular file");
}

TEST_F(PreviewCacheTest, FileRoundTripAndWholeCacheDiscards) {
  save("One");
  summarize(no_recent);
  write_preview_cache(app, cache);
  const std::string text = read_text(app / "preview-cache.json");
  EXPECT_TRUE(text.starts_with(R"({"version":1,"entries":{")")) << text;
  const PreviewCache again = read_preview_cache(app);
  ASSERT_NE(again.find(script), nullptr);
  EXPECT_EQ(again.find(script)->summary.title, "One");

  // The text ends in four braces, closing the summary, the entry, `entries` and the whole.
  // Dropping the last two leaves one complete entry to put under another key.
  const std::string entry = text.substr(text.find(R"({"modified_at")"));
  const std::string entries =
      R"("entries":{"/a.brevane":)" + entry.substr(0, entry.size() - 2) + "}";
  // `usable` is about the whole text: one bad entry makes all of it unusable.
  struct Case {
    const char* name;
    std::string text;
    bool usable;
  };
  // The array form gives the fields in order, version first. The cut before `"size"` resumes at
  // `"summary"`, so that text is still valid JSON and fails for the missing field alone.
  const Case cases[] = {
      {"as written", text, true},
      {"version 2", R"({"version":2,)" + entries + "}", false},
      {"no version", "{" + entries + "}", false},
      {"array form", R"([1,{}])", true},
      {"entry without size",
       text.substr(0, text.find(R"("size")")) + text.substr(text.find(R"("summary")")), false},
      {"summary without empty", text.substr(0, text.rfind(R"(,"empty")")) + "}}}}", false},
      {"key twice", R"({"version":1,"version":1})", false},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_preview_cache(c.text).ok(), c.usable) << c.name;

  // Through the file reader a refused text is no error but an empty cache.
  write_text(app / "preview-cache.json", R"({"version":2,"entries":{}})");
  EXPECT_TRUE(read_preview_cache(app).entries.empty());
}

TEST_F(PreviewCacheTest, KeysAreLinuxPaths) {
  save("One");
  summarize(no_recent);
  // A `.` component is dropped from the key, while letter case counts, as it does for Linux file
  // names.
  EXPECT_NE(cache.find(scratch.path() / "." / "Pilot.brevane"), nullptr);
  EXPECT_EQ(cache.find(scratch / "pilot.brevane"), nullptr);
}

TEST_F(PreviewCacheTest, StoredSummaryIsReusedBySnapshots) {
  save("Saved");
  // The script must be saved first: the stored entry is reused only if it carries that file's size
  // and time.
  store_preview_summary(app, script, sample_document("Saved"));
  PreviewCache stored = read_preview_cache(app);
  changed = false;
  EXPECT_EQ(summarize_screenplay_file(script, no_recent, stored, changed).summary->title, "Saved");
  EXPECT_FALSE(changed);
}

}  // namespace
}  // namespace brevane::host
