/*
 * Exercises atomic file writing and copying in a real temporary folder, swapping single file
 * system steps to force failures, races or a log. A FileSystem is a table of callable steps; each
 * double built here starts as a copy of the real table and replaces only what a test needs, so the
 * other steps still act on the disk. The sequence under test fills a temporary beside the target,
 * flushes and closes it, renames it over the target and then flushes the folder. Afterwards the
 * tests read the target back through the real table and look for leftover temporaries.
 */
#include <brevane/format/safe_write.hpp>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "temporary_folder.hpp"

namespace brevane::format {
namespace {

namespace fs = std::filesystem;
using core::fail;
using core::Result;

const FileSystem& real() {
  return default_file_system();
}

// A copy of the real file system with one change applied.
FileSystem with(const std::function<void(FileSystem&)>& change) {
  FileSystem changed = real();
  change(changed);
  return changed;
}

// The real file system, logging the name of every step it takes.
FileSystem recording(std::vector<std::string>& log) {
  FileSystem sys = real();
  // `op` is taken by value, so each wrapper owns the original step; a reference to the member
  // would lead the wrapper back to itself once it is assigned there. `log` is held by reference
  // and must outlive the returned table.
  auto wrap = [&log](const char* name, auto op) {
    return [&log, name, op](auto&&... args) {
      log.push_back(name);
      return op(args...);
    };
  };
  // `read_file` and `file_mode` stay unwrapped, so the expected logs say nothing about calls to
  // them.
  sys.create_directories = wrap("create_directories", sys.create_directories);
  sys.create_new = wrap("create_new", sys.create_new);
  sys.open_existing = wrap("open_existing", sys.open_existing);
  sys.write_all = wrap("write_all", sys.write_all);
  sys.sync = wrap("sync", sys.sync);
  sys.close = wrap("close", sys.close);
  sys.rename = wrap("rename", sys.rename);
  sys.exists = wrap("exists", sys.exists);
  sys.remove = wrap("remove", sys.remove);
  sys.copy_file = wrap("copy_file", sys.copy_file);
  sys.sync_directory = wrap("sync_directory", sys.sync_directory);
  return sys;
}

class SafeWrite : public test_support::TemporaryFolderTest {
 protected:
  // Reads through the real table even when the write under test used an altered one. A failed read
  // is recorded as a test failure and gives an empty string, so the caller carries on to its other
  // checks.
  static std::string content(const fs::path& file) {
    auto bytes = real().read_file(file);
    EXPECT_TRUE(bytes.ok()) << file;
    return bytes.ok() ? *bytes : std::string();
  }
  // Names of the files in `folder` that end in ".tmp".
  static std::vector<std::string> temporaries(const fs::path& folder) {
    // Looks only at direct entries, so a test that writes into a subfolder has to ask for that
    // folder as well. A missing folder makes the iterator throw.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().extension() == ".tmp") names.push_back(entry.path().filename().string());
    }
    return names;
  }
};

// A version 4 UUID in lower case: the third group starts with 4 and the fourth with 8, 9, a or b.
// `469f-a165` in the middle fits, `169f-a165` does not.
const std::string uuid_pattern =
    "[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}";

TEST(SafeWritePaths, TemporaryBackupAndFolderNames) {
  struct Case {
    fs::path target;
    const char* purpose;
    fs::path folder;
    std::string name;  // pattern of the temporary's file name
  };
  // A bare name gives a temporary with an empty parent. For `dir/` the file name part is empty, so
  // the temporary's name starts at the dot before `write`, still inside `dir`.
  const Case cases[] = {
      {"dir/Pilot.brevane", "write", "dir", "Pilot\\.brevane\\.write\\." + uuid_pattern + "\\.tmp"},
      {"/a/b/library.json", "save", "/a/b", "library\\.json\\.save\\." + uuid_pattern + "\\.tmp"},
      {"Pilot.brevane", "backup", "", "Pilot\\.brevane\\.backup\\." + uuid_pattern + "\\.tmp"},
      {"dir/", "write", "dir", "\\.write\\." + uuid_pattern + "\\.tmp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    const fs::path temporary = temporary_path(c.target, c.purpose);
    EXPECT_EQ(temporary.parent_path(), c.folder);
    EXPECT_TRUE(std::regex_match(temporary.filename().string(), std::regex(c.name))) << temporary;
    EXPECT_NE(temporary_path(c.target, c.purpose), temporary);
  }

  EXPECT_EQ(backup_path("dir/Pilot.brevane"), fs::path("dir/Pilot.brevane.bak"));
  EXPECT_EQ(backup_path("Pilot.brevane"), fs::path("Pilot.brevane.bak"));
  EXPECT_EQ(parent_folder("Pilot.brevane"), fs::path("."));
  EXPECT_EQ(parent_folder("/Pilot.brevane"), fs::path("/"));
  EXPECT_EQ(parent_folder("a/b/Pilot.brevane"), fs::path("a/b"));
}

TEST_F(SafeWrite, CreatesMissingFoldersAndReplacesExistingFiles) {
  const fs::path target = dir_ / "a" / "b" / "c" / "Pilot.brevane";
  ASSERT_TRUE(write_file_atomically(target, "first version, longer").ok());
  EXPECT_EQ(content(target), "first version, longer");

  // Eleven bytes with the length given, since a string built from the bare literal would stop at
  // the leading NUL. It is shorter than the 21 bytes already there, so overwriting in place
  // without truncation would leave a visible tail.
  const std::string binary("\0\xff\n\r second", 11);
  ASSERT_TRUE(write_file_atomically(target, binary).ok());
  EXPECT_EQ(content(target), binary);

  const std::vector<std::uint8_t> bytes = {0x25, 0x50, 0x44, 0x46};
  ASSERT_TRUE(write_file_atomically(dir_ / "out.pdf", bytes).ok());
  EXPECT_EQ(content(dir_ / "out.pdf"), "%PDF");

  EXPECT_TRUE(temporaries(target.parent_path()).empty());
  EXPECT_TRUE(temporaries(dir_).empty());
}

TEST_F(SafeWrite, BareFileNameWritesInTheCurrentFolder) {
  const fs::path previous = fs::current_path();
  fs::current_path(dir_);
  // The current folder belongs to the whole process. The result is stored and the old folder
  // restored before the ASSERT, which returns from the test on failure and would otherwise leave
  // later tests in `dir_`.
  const auto written = write_file_atomically("Pilot.brevane", "bare");
  fs::current_path(previous);
  ASSERT_TRUE(written.ok()) << message(written.error());
  EXPECT_EQ(content(dir_ / "Pilot.brevane"), "bare");
  EXPECT_TRUE(temporaries(dir_).empty());
}

TEST_F(SafeWrite, DirectoryTargetFailsAndStaysUnchanged) {
  const fs::path target = dir_ / "Pilot.brevane";
  fs::create_directory(target);
  put(target / "inside.txt", "kept");

  const auto written = write_file_atomically(target, "new");
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.error(), OsError{EISDIR});
  EXPECT_TRUE(fs::is_directory(target));
  EXPECT_EQ(content(target / "inside.txt"), "kept");
  EXPECT_TRUE(temporaries(dir_).empty());
}

// A failure at any step keeps the old target byte for byte, removes the
// temporary, and hands back exactly the error that step reported.
TEST_F(SafeWrite, FailureAtEachStepLeavesTargetAndNoTemporary) {
  struct Case {
    const char* step;
    int code;
    std::function<void(FileSystem&)> inject;
  };
  const Case cases[] = {
      {"create folder", EROFS,
       [](FileSystem& sys) {
         sys.create_directories = [](auto&) { return fail(OsError{EROFS}); };
       }},
      {"create temporary", EACCES,
       [](FileSystem& sys) {
         sys.create_new = [](auto&) -> Result<FileHandle, OsError> {
           return fail(OsError{EACCES});
         };
       }},
      {"write half, then disk full", ENOSPC,
       [](FileSystem& sys) {
         // Half the bytes really land first: of the 11 in `new content`, 11 / 2 = 5 are written,
         // so the cleanup faces a partly filled temporary.
         sys.write_all = [](FileHandle file, std::string_view bytes) -> Result<void, OsError> {
           (void)real().write_all(file, bytes.substr(0, bytes.size() / 2));
           return fail(OsError{ENOSPC});
         };
       }},
      {"flush", EIO,
       [](FileSystem& sys) {
         sys.sync = [](FileHandle) -> Result<void, OsError> { return fail(OsError{EIO}); };
       }},
      {"close", EDQUOT,
       [](FileSystem& sys) {
         // The handle is really closed before the error is reported, so the test leaks no
         // descriptor while the caller still sees a failed close.
         sys.close = [](FileHandle file) -> Result<void, OsError> {
           (void)real().close(file);
           return fail(OsError{EDQUOT});
         };
       }},
      {"move", EBUSY,
       [](FileSystem& sys) {
         sys.rename = [](auto&, auto&) -> Result<void, OsError> { return fail(OsError{EBUSY}); };
       }},
  };
  const fs::path target = dir_ / "Pilot.brevane";
  const std::string old_bytes("old\0content", 11);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    put(target, old_bytes);
    const auto written = write_file_atomically(target, "new content", "write", with(c.inject));
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error(), OsError{c.code});
    EXPECT_EQ(content(target), old_bytes);
    EXPECT_TRUE(temporaries(dir_).empty());
  }
}

TEST_F(SafeWrite, ExistingTemporaryNameFailsWithoutRetry) {
  const fs::path target = dir_ / "Pilot.brevane";
  put(target, "old");
  int attempts = 0;
  fs::path taken;
  // Another file appears at the temporary's name just before it is created.
  const FileSystem racing = with([&](FileSystem& sys) {
    sys.create_new = [&](const fs::path& file) {
      ++attempts;
      taken = file;
      put(file, "someone else's");
      // The real create now meets an existing name and reports EEXIST, which the caller must hand
      // on after this single attempt.
      return real().create_new(file);
    };
  });

  const auto written = write_file_atomically(target, "new", "write", racing);
  ASSERT_FALSE(written.ok());
  EXPECT_EQ(written.error(), OsError{EEXIST});
  EXPECT_EQ(attempts, 1);
  EXPECT_EQ(content(target), "old");
  // The file we did not create is not ours to delete.
  EXPECT_EQ(content(taken), "someone else's");
}

// The order of the system steps is the durability promise: data flushed
// before close, close before the move, and the folder flushed after it.
TEST_F(SafeWrite, StepOrderOfWriteAndCopy) {
  const fs::path target = dir_ / "Pilot.brevane";
  // The flag only labels the pass. The first pass creates the target and thereby sets up the
  // second, so `false` has to come first.
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "existing target" : "new target");
    std::vector<std::string> log;
    ASSERT_TRUE(write_file_atomically(target, "text", "save", recording(log)).ok());
    // `exists` is asked before `rename`; afterwards the target would be there in both passes and a
    // replace could not be told from a creation.
    EXPECT_EQ(log,
              (std::vector<std::string>{"create_directories", "create_new", "write_all", "sync",
                                        "close", "exists", "rename", "sync_directory"}));
  }
  std::vector<std::string> log;
  ASSERT_TRUE(copy_file_atomically(target, backup_path(target), recording(log)).ok());
  // The copy is made by path, so the temporary is then opened to get a handle to flush. From
  // `sync` on, the steps match those of a write.
  EXPECT_EQ(log, (std::vector<std::string>{"create_directories", "copy_file", "open_existing",
                                           "sync", "close", "exists", "rename", "sync_directory"}));
}

// Hostile targets: a link is followed and kept, the replaced file keeps its
// permissions, private files are always 0600.
TEST_F(SafeWrite, LinksAreFollowedAndPermissionsKept) {
  fs::create_directory(dir_ / "real");
  put(dir_ / "real" / "Pilot.brevane", "old");
  fs::permissions(dir_ / "real" / "Pilot.brevane", fs::perms::owner_read | fs::perms::owner_write);
  struct Case {
    const char* name;
    fs::path link;     // written through
    fs::path points;   // what the link holds
    fs::path written;  // the file that must get the bytes
  };
  // A relative link is resolved from the folder that holds it, so `real/Pilot.brevane` lies under
  // `dir_`. The order counts: the link to a link goes through `rel.brevane`, made by the first
  // case. The dangling link's file does not exist until the write creates it.
  const Case cases[] = {
      {"relative link", dir_ / "rel.brevane", "real/Pilot.brevane", dir_ / "real/Pilot.brevane"},
      {"absolute link", dir_ / "abs.brevane", dir_ / "real/Pilot.brevane",
       dir_ / "real/Pilot.brevane"},
      {"link to a link", dir_ / "chain.brevane", "rel.brevane", dir_ / "real/Pilot.brevane"},
      {"dangling link", dir_ / "new.brevane", "real/New.brevane", dir_ / "real/New.brevane"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_symlink(c.points, c.link);
    // The text is the case's own name, so what an earlier case wrote to the same file cannot pass
    // for this one.
    ASSERT_TRUE(write_file_atomically(c.link, c.name).ok());
    EXPECT_TRUE(fs::is_symlink(c.link));
    EXPECT_EQ(fs::read_symlink(c.link), c.points);
    EXPECT_EQ(content(c.written), c.name);
    EXPECT_TRUE(temporaries(dir_).empty());
    EXPECT_TRUE(temporaries(dir_ / "real").empty());
  }
  EXPECT_EQ(fs::status(dir_ / "real" / "Pilot.brevane").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);

  fs::create_symlink("loop.brevane", dir_ / "loop.brevane");
  EXPECT_EQ(write_file_atomically(dir_ / "loop.brevane", "x").error(), OsError{ELOOP});

  const fs::path shared = dir_ / "shared.json";
  put(shared, "readable by all");
  // 0744 to start with. Where the ordinary write keeps a file's permissions, the private one must
  // narrow them to 0600.
  fs::permissions(shared, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  ASSERT_TRUE(write_private_file_atomically(shared, "private").ok());
  EXPECT_EQ(fs::status(shared).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(write_private_file_atomically(dir_ / "fresh.json", "private").ok());
  EXPECT_EQ(fs::status(dir_ / "fresh.json").permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
}

// Through `without_last_links` a link standing as the target is never
// followed: a write replaces the link itself, a read or a copy of it fails,
// and the file it names is left as it was.
TEST_F(SafeWrite, WithoutLastLinksALinkIsTheEntryItself) {
  const FileSystem here = without_last_links(real());
  put(dir_ / "outside.txt", "outside");
  ::mkfifo((dir_ / "pipe").c_str(), 0600);
  struct Case {
    const char* name;
    fs::path points;
  };
  // Each link is named after its case, such as `dangling.txt`. Opening a FIFO for reading can wait
  // for a writer, so that case also shows that the read fails instead of hanging.
  const Case cases[] = {
      {"to a file", dir_ / "outside.txt"},
      {"dangling", dir_ / "missing.txt"},
      {"loop", "self.txt"},
      {"to a fifo", dir_ / "pipe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path link = dir_ / (std::string(c.name) + ".txt");
    // The loop case points the link at its own name, `loop.txt` to `loop.txt`, so following it
    // could never end at a file.
    if (std::string_view(c.name) == "loop") {
      fs::create_symlink(link.filename(), link);
    } else {
      fs::create_symlink(c.points, link);
    }
    EXPECT_FALSE(here.read_file(link)) << "read";
    EXPECT_FALSE(here.copy_file(link, dir_ / "copy.txt")) << "copy";
    EXPECT_FALSE(fs::exists(fs::symlink_status(dir_ / "copy.txt")));
    EXPECT_FALSE(here.file_mode(link));
    EXPECT_TRUE(here.exists(link));
    ASSERT_TRUE(write_file_atomically(link, "written", "write", here).ok());
    // The write must have put a regular file in the link's place; `status` would follow a
    // surviving link and could hide it.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(link)));
    EXPECT_EQ(content(link), "written");
    EXPECT_EQ(content(dir_ / "outside.txt"), "outside");
    EXPECT_FALSE(fs::exists(dir_ / "missing.txt"));
    EXPECT_TRUE(temporaries(dir_).empty());
  }
  // A FIFO is not read through the seam either, and a plain file is.
  EXPECT_FALSE(here.read_file(dir_ / "pipe"));
  EXPECT_EQ(here.read_file(dir_ / "outside.txt").value(), "outside");
}

// A killed write leaves its temporary; the next write of the same file
// removes exactly those, never another file's nor one a writer still holds.
TEST_F(SafeWrite, NextWriteRemovesOnlyAbandonedTemporariesOfTheSameFile) {
  const std::string uuid = "0f8fad5b-d9cb-469f-a165-70867728950e";
  const std::string removed[] = {
      "Pilot.brevane.write." + uuid + ".tmp",
      "Pilot.brevane.save." + uuid + ".tmp",
  };
  // Near misses of the form target, purpose, UUID, `.tmp`. The `.bak.backup.` name shows that
  // starting with `Pilot.brevane.` is not enough, since it belongs to the target
  // `Pilot.brevane.bak`.
  const std::string kept[] = {
      "Pilot.brevane",
      "Pilot.brevane.bak.backup." + uuid + ".tmp",                     // another file's
      "Other.brevane.write." + uuid + ".tmp",                          // another file's
      "Pilot.brevane.write.0f8fad5b-d9cb-169f-a165-70867728950e.tmp",  // not version 4
      "Pilot.brevane.write.0F8FAD5B-D9CB-469F-A165-70867728950E.tmp",  // not our case
      "Pilot.brevane.Write." + uuid + ".tmp",                          // not our purpose word
      "Pilot.brevane.write." + uuid + ".tmp.keep",
      "Pilot.brevane..write." + uuid + ".tmp",
      "notes.txt",
  };
  for (const auto& name : removed) put(dir_ / name, "left by a killed write");
  for (const auto& name : kept) put(dir_ / name, "someone's");
  // A write in progress: its writer holds the lock `create_new` takes.
  const fs::path live = dir_ / ("Pilot.brevane.write.1b4e28ba-2fa1-41d2-883f-0016d3cca427.tmp");
  // The name fits the pattern in full, so the lock held by this open handle is what spares it. The
  // handle therefore stays open until the checks are done.
  auto holder = real().create_new(live);
  ASSERT_TRUE(holder.ok());

  ASSERT_TRUE(write_file_atomically(dir_ / "Pilot.brevane", "new").ok());
  for (const auto& name : removed) EXPECT_FALSE(fs::exists(dir_ / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir_ / name)) << name;
  EXPECT_TRUE(fs::exists(live));
  (void)real().close(*holder);
}

// Replacing an existing file must reach the disk before success is
// reported; creating a new one only has the ordinary rename's promise.
TEST_F(SafeWrite, FolderFlushFailureFailsOnlyAReplace) {
  const FileSystem unflushable = with([](FileSystem& sys) {
    sys.sync_directory = [](auto&) -> Result<void, OsError> { return fail(OsError{EIO}); };
  });
  const fs::path target = dir_ / "Pilot.brevane";
  // No target yet, so this is a creation and the failed folder flush is let pass. It also leaves
  // the file that turns the next write into a replace.
  EXPECT_TRUE(write_file_atomically(target, "one", "write", unflushable).ok());
  const auto replaced = write_file_atomically(target, "two", "write", unflushable);
  ASSERT_FALSE(replaced.ok());
  // The folder flush follows the rename, so here, unlike in the tests of earlier steps, nothing is
  // claimed about which content the target now holds.
  EXPECT_EQ(replaced.error(), OsError{EIO});
  EXPECT_TRUE(temporaries(dir_).empty());
}

TEST_F(SafeWrite, CopyReplacesDestinationWithExactCopy) {
  std::string source_bytes;
  // 7 and 256 share no factor, so each run of 256 bytes takes every byte value once, NUL and line
  // ends included: 0, 7, 14 and so on.
  for (int i = 0; i < 200000; ++i) source_bytes.push_back(static_cast<char>(i * 7 % 256));
  const fs::path source = dir_ / "Pilot.brevane";
  const fs::path backup = dir_ / "Pilot.brevane.bak";
  put(source, source_bytes);
  put(backup, "an older backup that is longer than nothing");

  ASSERT_TRUE(copy_file_atomically(source, backup).ok());
  EXPECT_EQ(content(backup), source_bytes);
  EXPECT_EQ(content(source), source_bytes);
  EXPECT_TRUE(temporaries(dir_).empty());

  ASSERT_TRUE(copy_file_atomically(source, dir_ / "new" / "folder" / "copy").ok());
  EXPECT_EQ(content(dir_ / "new" / "folder" / "copy"), source_bytes);
}

TEST_F(SafeWrite, CopyFailureLeavesDestinationAndNoTemporary) {
  struct Case {
    const char* step;
    const char* source;
    int code;
    std::function<void(FileSystem&)> inject;
  };
  const Case cases[] = {
      {"missing source", "missing.brevane", ENOENT, [](FileSystem&) {}},
      // Opens fine but fails on the first read, after the copy was created.
      {"source is a folder", "folder", EISDIR, [](FileSystem&) {}},
      {"reopen copy", "Pilot.brevane", EIO,
       [](FileSystem& sys) {
         // `copy_file` has already made the temporary when it is reopened, so this error leaves
         // something to clean up.
         sys.open_existing = [](auto&) -> Result<FileHandle, OsError> {
           return fail(OsError{EIO});
         };
       }},
      {"flush copy", "Pilot.brevane", ENOSPC,
       [](FileSystem& sys) {
         sys.sync = [](FileHandle) -> Result<void, OsError> { return fail(OsError{ENOSPC}); };
       }},
      {"move", "Pilot.brevane", EBUSY,
       [](FileSystem& sys) {
         sys.rename = [](auto&, auto&) -> Result<void, OsError> { return fail(OsError{EBUSY}); };
       }},
  };
  put(dir_ / "Pilot.brevane", "current");
  fs::create_directory(dir_ / "folder");
  const fs::path backup = dir_ / "Pilot.brevane.bak";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    put(backup, "previous");
    const auto copied = copy_file_atomically(dir_ / c.source, backup, with(c.inject));
    ASSERT_FALSE(copied.ok());
    EXPECT_EQ(copied.error(), OsError{c.code});
    EXPECT_EQ(content(backup), "previous");
    EXPECT_TRUE(temporaries(dir_).empty());
  }
}

}  // namespace
}  // namespace brevane::format
