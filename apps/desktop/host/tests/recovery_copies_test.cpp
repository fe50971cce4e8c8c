/*
 * Checks the life of a recovery copy on disk: a document is encoded to JSON with its path, name
 * and time, stored under a run and a screenplay id, read back by key, then cleared or deleted. The
 * tests work in folders inside their own scratch folder, so they share no files. Keys start with
 * `unsaved:` for a run's copy and `saved:` for an earlier version in the backups, and the failure
 * cases pin the exact message given.
 */
#include "recovery/recovery_copies.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "documents/document_commands.hpp"
#include "saved_scripts.hpp"

namespace brevane::host {
namespace {

// Equals the id `sample_document` gives by default, whose last byte is 0x0a, so file names built
// from it match what storing writes.
const std::string id = "abcdef00-0000-4000-8000-00000000000a";

struct RecoveryCopyTest : ::testing::Test {
  testing::ScratchFolder scratch;
  RecoveryFolders folders = recovery_folders_in(scratch / "app");

  // Gives the error text, or `(read)` on success, so a read that unexpectedly works shows up as a
  // plain mismatch.
  std::string read_error(std::string_view key) {
    auto read = read_recovery_copy(folders, key);
    return read ? std::string("(read)") : read.error();
  }
};

TEST_F(RecoveryCopyTest, CopyIsCompactWithEveryKeySorted) {
  // The absent name is written as null rather than left out, and members sort at each level, so
  // `document` comes first and `time` last.
  auto text = encode_recovery_copy(sample_document("Pilot"), "/s/Pilot.brevane", std::nullopt, 5);
  ASSERT_TRUE(text.ok());
  EXPECT_EQ(*text,
            R"({"document":{"format":"Brevane","format_version":1,"project":{"elements":[{"id":)"
            R"("abcdef00-0000-4000-8000-0000000000e1","text":"Rain.","type":"action"}],"id":")" +
                id +
                R"(","metadata":{"author":"","contact":"","notes":"","title":"Pilot"},)"
                R"("settings":{"language":"en","page_size":"letter"},"title_page":{"authors":[],)"
                R"("contact":"","credit":"","date":"","source":"","title":""}}},"format":1,)"
                R"("name":null,"path":"/s/Pilot.brevane","time":5})");
}

// An imported script's kept FDX paragraphs, held in memory as a plain mark,
// are written whole in the copy, as a save writes them.
TEST_F(RecoveryCopyTest, CopyWritesKeptParagraphsWhole) {
  auto document = read_document_file(std::filesystem::path(BREVANE_FIXTURES_DIR) / ".." / "fdx" /
                                     "kept-paragraphs-saved-plain.brevane");
  ASSERT_TRUE(document);
  auto text = encode_recovery_copy(*document, std::nullopt, std::nullopt, 5);
  ASSERT_TRUE(text.ok());
  EXPECT_EQ(text->find("\"plain\""), std::string::npos);
  EXPECT_NE(text->find("\"xml\":\"<Paragraph"), std::string::npos);
}

TEST_F(RecoveryCopyTest, StoreReplacesTheRunsCopyAndReadsBack) {
  ASSERT_TRUE(store_recovery_copy(folders, "run", sample_document("One"), {}, {}, 1).ok());
  ASSERT_TRUE(store_recovery_copy(folders, "run", sample_document("Two"), {}, {}, 2).ok());
  // The mask keeps the permission bits and drops the set-id and sticky bits, so this compares with
  // 0700; the copy itself must be 0600.
  EXPECT_EQ(fs::status(folders.app_data).permissions() & fs::perms::all, fs::perms::owner_all);
  const std::string key = "unsaved:run_" + id + ".json";
  EXPECT_EQ(
      fs::status(folders.recovery_dir / ("run_" + id + ".json")).permissions() & fs::perms::all,
      fs::perms::owner_read | fs::perms::owner_write);
  auto read = read_recovery_copy(folders, key);
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(format::document_to_json(*read), format::document_to_json(sample_document("Two")));

  // With its elements removed the document fails validation; the refused store must leave the
  // previous copy, `Two`, readable.
  core::BrevaneDocument invalid = sample_document("Bad");
  invalid.project.elements.clear();
  auto stored = store_recovery_copy(folders, "run", invalid, {}, {}, 3);
  ASSERT_FALSE(stored.ok());
  EXPECT_EQ(stored.error(), "screenplay must contain at least one element");
  EXPECT_EQ(read_recovery_copy(folders, key).value().project.metadata.title, "Two");
}

TEST_F(RecoveryCopyTest, ReadFailures) {
  const fs::path dir = folders.recovery_dir;
  write_text(dir / "r_nodoc.json", R"({"format":1})");
  write_text(dir / "r_array.json", R"([{"document":{}}])");
  write_text(dir / "r_broken.json", R"({"document":)");
  write_text(dir / "r_invalid.json", R"({"document":{"format":"Other"}})");
  write_text(folders.backups_dir / id / "12.brevane", "not json");
  // Opening a FIFO for reading normally waits for a writer, so a reader that did not check the
  // file type first could hang here instead of giving its message.
  ASSERT_EQ(::mkfifo((dir / "r_fifo.json").c_str(), 0600), 0);
  struct Case {
    std::string key;
    std::string message;
  };
  // Columns come from the parser: `{"document":` is 12 characters, so the value is missed at
  // column 12, and in `not json` the `o` at column 2 breaks the literal `null` begun by `n`.
  const Case cases[] = {
      {"unsaved:r_nodoc.json", "The recovery copy holds no screenplay."},
      {"unsaved:r_array.json", "The recovery copy holds no screenplay."},
      {"unsaved:r_broken.json", "EOF while parsing a value at line 1 column 12"},
      {"unsaved:r_invalid.json", "unsupported document format 'Other'; expected 'Brevane'"},
      {"unsaved:r_missing.json", "No such file or directory (os error 2)"},
      {"unsaved:r_fifo.json", "not a regular file"},
      {"saved:" + id + "/12.brevane",
       "document is not valid Brevane JSON: expected ident at line 1 column 2"},
      {"saved:" + id + "/13.brevane",
       "could not read Brevane document: No such file or directory (os error 2)"},
      {"unsaved:../x", "That copy is not one Recover keeps."},
  };
  for (const Case& c : cases) EXPECT_EQ(read_error(c.key), c.message) << c.key;
}

TEST_F(RecoveryCopyTest, ClearTouchesOnlyThisRunsCopy) {
  ASSERT_TRUE(store_recovery_copy(folders, "mine", sample_document("A"), {}, {}, 1).ok());
  ASSERT_TRUE(store_recovery_copy(folders, "theirs", sample_document("A"), {}, {}, 1).ok());
  EXPECT_TRUE(clear_recovery_copy(folders, "mine", id).ok());
  // Clearing again succeeds with the file already gone, and so does an id such as `a b` that
  // cannot name a copy.
  EXPECT_TRUE(clear_recovery_copy(folders, "mine", id).ok());
  EXPECT_TRUE(clear_recovery_copy(folders, "mine", "a b").ok());
  EXPECT_FALSE(fs::exists(folders.recovery_dir / ("mine_" + id + ".json")));
  EXPECT_TRUE(fs::exists(folders.recovery_dir / ("theirs_" + id + ".json")));
}

TEST_F(RecoveryCopyTest, DeletingTheLastVersionRemovesItsFolder) {
  const fs::path versions = folders.backups_dir / id;
  write_text(versions / "1.brevane", "a");
  write_text(versions / "2.brevane", "b");
  const std::string key = "saved:" + id + "/1.brevane";
  ASSERT_TRUE(delete_recovery_copy(folders, key).ok());
  EXPECT_TRUE(fs::exists(versions));
  // Unlike clearing, deleting a copy that is gone is an error. The folder still holds version 2
  // here; deleting that one empties the folder and removes it, but not the backups folder above.
  auto again = delete_recovery_copy(folders, key);
  ASSERT_FALSE(again.ok());
  EXPECT_EQ(again.error(), "No such file or directory (os error 2)");
  ASSERT_TRUE(delete_recovery_copy(folders, "saved:" + id + "/2.brevane").ok());
  EXPECT_FALSE(fs::exists(versions));
  EXPECT_TRUE(fs::exists(folders.backups_dir));

  write_text(folders.recovery_dir / "r_x.json", "{}");
  ASSERT_TRUE(delete_recovery_copy(folders, "unsaved:r_x.json").ok());
  EXPECT_TRUE(fs::exists(folders.recovery_dir)) << "the recovery folder itself stays";
  EXPECT_EQ(delete_recovery_copy(folders, "unsaved:a/b.json").error(),
            "That copy is not one Recover keeps.");
}

}  // namespace
}  // namespace brevane::host
