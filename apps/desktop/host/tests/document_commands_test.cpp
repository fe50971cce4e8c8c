/*
 * Tests saving and reading a screenplay file on disk, in a scratch folder. A save first keeps the
 * old bytes as a version, then replaces the file, then asks the library which project owns it, and
 * the tests break that chain at each step. Failures are injected through SaveServices, which
 * carries pointers to a version store and a file system as well as a library callback. After each
 * failed save the script must still hold its old bytes. The reading tests check which message a
 * file that does not load gets.
 */
#include "documents/document_commands.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "brevane/format/document_json.hpp"

#include "saved_scripts.hpp"

namespace brevane::host {
namespace {

// Every save here gets this same time, so it cannot be the source of a kept version's number,
// which the first test expects to be the old file's write time.
constexpr std::uint64_t now = 1'700'000'000'000;

struct SaveTest : ::testing::Test {
  testing::ScratchFolder scratch;
  RecoveryFolders folders = recovery_folders_in(scratch / "app");
  fs::path script = scratch / "Pilot.brevane";
  // Where the versions of sample_document are expected, whatever its title: the saves of "One" and
  // "Two" share this folder.
  fs::path versions = folders.backups_dir / "abcdef00-0000-4000-8000-00000000000a";

  // A save that succeeds against expectation yields "(saved)", so the comparison fails with
  // readable text and error() is not called on a success.
  std::string error_of(const core::Result<ProjectRef>& saved) {
    return saved ? std::string("(saved)") : saved.error();
  }
};

TEST_F(SaveTest, FirstSaveKeepsNoVersionSecondKeepsTheOldBytes) {
  ASSERT_TRUE(save_document_file(folders, script, sample_document("One"), now).ok());
  // With no earlier file there is nothing to keep, so even the app's data folder must not be
  // created yet.
  EXPECT_FALSE(fs::exists(folders.app_data));
  // The bytes and the write time are taken before the second save, which changes both.
  const std::string first = read_text(script);
  const auto first_time = last_write_ms(script);

  ASSERT_TRUE(save_document_file(folders, script, sample_document("Two"), now).ok());
  const auto kept = list_snapshots(versions);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(read_text(kept[0].path), first);
  EXPECT_EQ(kept[0].number, first_time);
  // The mask drops the set-id and sticky bits. What remains must be 0700 for the folder and 0600
  // for the version below, so other users cannot read kept scripts.
  EXPECT_EQ(fs::status(folders.app_data).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::status(kept[0].path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(read_document_file(script).value().project.metadata.title, "Two");
}

TEST_F(SaveTest, InvalidDocumentKeepsTheVersionButNeverTouchesTheFile) {
  write_text(script, "the old file");
  core::BrevaneDocument invalid = sample_document("Bad");
  // A document without elements is refused, but only after the earlier version was stored, as the
  // single snapshot below shows.
  invalid.project.elements.clear();
  EXPECT_EQ(error_of(save_document_file(folders, script, invalid, now)),
            "screenplay must contain at least one element");
  EXPECT_EQ(read_text(script), "the old file");
  // The old file is not a document at all and is still kept in this folder, so the folder follows
  // from the document being saved and not from the bytes on disk.
  ASSERT_EQ(list_snapshots(versions).size(), 1u);
  EXPECT_EQ(read_text(list_snapshots(versions)[0].path), "the old file");
}

TEST_F(SaveTest, FailedVersionWriteStopsTheSave) {
  write_text(script, "the old file");
  // A copy of the real store with only `write` replaced, so the other operations still work. The
  // services hold its address, so it must outlive the save.
  VersionStore store = real_version_store();
  store.write = [](const fs::path&, std::string_view) -> core::Result<void, format::OsError> {
    return core::fail(format::OsError{EROFS});
  };
  bool library_called = false;
  SaveServices services{.versions = &store,
                        .library = [&](const fs::path&, const core::BrevaneDocument&) {
                          // Stays false because the library is asked only after the file was
                          // replaced, and a failed version write ends the save before that.
                          library_called = true;
                          return core::Result<ProjectRef>(ProjectRef{});
                        }};
  EXPECT_EQ(error_of(save_document_file(folders, script, sample_document("New"), now, services)),
            "could not keep the earlier version: Read-only file system (os error 30)");
  EXPECT_EQ(read_text(script), "the old file");
  EXPECT_FALSE(library_called);
}

// Failures of the file system after the earlier version was kept: the
// exact message, the old bytes, and nothing left beside the file.
TEST_F(SaveTest, FailedReplaceLeavesTheFile) {
  using format::FileHandle;
  using format::OsError;
  // `inject` changes one operation on a copy of the default file system, so the save runs for real
  // up to that step.
  struct Case {
    const char* step;
    std::function<void(format::FileSystem&)> inject;
    const char* message;
  };
  const Case cases[] = {
      {"disk full half way",
       [](format::FileSystem& files) {
         // Half of the bytes really are written before the error, so a partial temporary exists
         // and has to be removed by the save.
         files.write_all = [](FileHandle file,
                              std::string_view bytes) -> core::Result<void, OsError> {
           (void)format::default_file_system().write_all(file, bytes.substr(0, bytes.size() / 2));
           return core::fail(OsError{ENOSPC});
         };
       },
       "could not replace screenplay file: No space left on device (os error 28)"},
      {"move across devices",
       [](format::FileSystem& files) {
         // Here the new content was written in full and only the last step fails, so the finished
         // temporary must be cleaned up too.
         files.rename = [](const fs::path&, const fs::path&) -> core::Result<void, OsError> {
           return core::fail(OsError{EXDEV});
         };
       },
       "could not replace screenplay file: Invalid cross-device link (os error 18)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    write_text(script, "the old file");
    format::FileSystem files = format::default_file_system();
    c.inject(files);
    SaveServices services{.files = &files};
    EXPECT_EQ(error_of(save_document_file(folders, script, sample_document("New"), now, services)),
              c.message);
    EXPECT_EQ(read_text(script), "the old file");
    // The two entries are the script and the "app" folder, which exists because the old file was
    // kept as a version first. A forgotten temporary would make three.
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch.path()), fs::directory_iterator()), 2)
        << "no temporary is left beside the file";
  }
}

// The library's answer only decides what the reply says about the project. When it fails, the file
// has already been replaced, so the save still counts as done and the reply carries a null
// project.
TEST_F(SaveTest, LibraryAnswerIsTheReplyAndItsFailureIsNoProject) {
  OwningProject project{testing::test_uuid(0x42), "Season One", scratch / "Season One"};
  SaveServices answering{.library = [&](const fs::path& path, const core::BrevaneDocument&) {
    EXPECT_EQ(path, script);
    return core::Result<ProjectRef>(ProjectRef{project});
  }};
  auto saved = save_document_file(folders, script, sample_document("One"), now, answering);
  ASSERT_TRUE(saved.ok());
  const Reply reply = reply_project_ref(*saved);
  EXPECT_EQ(std::get<JsonReply>(reply).text,
            R"({"project":{"id":"abcdef00-0000-4000-8000-000000000042","title":"Season One",)"
            R"("folder":")" +
                (scratch / "Season One").string() + R"("}})");

  SaveServices failing{.library = [](const fs::path&, const core::BrevaneDocument&) {
    return core::Result<ProjectRef>(core::fail("could not save the Home Screen library: x"));
  }};
  saved = save_document_file(folders, script, sample_document("Two"), now, failing);
  ASSERT_TRUE(saved.ok());
  EXPECT_EQ(std::get<JsonReply>(reply_project_ref(*saved)).text, R"({"project":null})");
  // Shows that the second save reached the disk although the library failed.
  EXPECT_EQ(read_document_file(script).value().project.metadata.title, "Two");
}

// Content that holds no screenplay is named as such by the file's name; a
// damaged screenplay keeps the loader's precise message. Reading never
// changes the file.
TEST(ReadDocumentFile, NamesContentThatIsNoScreenplay) {
  testing::ScratchFolder scratch;
  const std::string saved = *format::save_document_json(sample_document("Pilot"));
  const std::string no_screenplay = "(no screenplay)";
  // An empty `expected` means the file loads, and a trailing space means only the start of the
  // message is compared.
  struct Case {
    const char* id;
    const char* name;
    std::string bytes;
    std::string expected;
  };
  // The cases mark where the general message ends. Plain text, blank files, a JSON list and a
  // whole object without a `format` key are no screenplay. An object that is cut short or has a
  // `format` key gets the loader's own message, and so does a screenplay behind a byte-order mark.
  const std::vector<Case> cases = {
      {"a Fountain script", "Pilot.fountain", "INT. HOUSE - DAY\n\nRain.\n", no_screenplay},
      {"Fountain saved as .brevane", "Pilot.brevane", "Title: Pilot\n\nEXT. ROAD\n", no_screenplay},
      {"a Fountain script with a name in other scripts", "Сценарий — 脚本.fountain",
       "INT. ДОМ - ДЕНЬ\n\n雨。\n", no_screenplay},
      {"an empty file", "Empty.brevane", "", no_screenplay},
      {"space only", "Blank.brevane", " \n\t", no_screenplay},
      {"a PDF", "Pilot.pdf", "%PDF-1.7\n\xFF\xFE binary", no_screenplay},
      {"a JSON list", "List.json", "[1, 2]", no_screenplay},
      {"another program's JSON", "package.json", R"({"name": "pilot", "version": "1.0.0"})",
       no_screenplay},
      {"a screenplay cut short", "Cut.brevane", saved.substr(0, saved.size() / 2),
       "document is not valid Brevane JSON: EOF while parsing "},
      {"an object cut short", "Open.brevane", "{",
       "document is not valid Brevane JSON: EOF "
       "while parsing an object at line 1 column 1"},
      {"a marker without a project", "Bare.brevane", R"({"format":"Brevane","format_version":1})",
       "document is not valid Brevane JSON: missing field `project`"},
      {"another format", "Other.brevane", R"({"format":"Other"})",
       "unsupported document format 'Other'; expected 'Brevane'"},
      {"a screenplay after a byte-order mark", "Marked.brevane", "\xEF\xBB\xBF" + saved,
       "document is not valid Brevane JSON: expected value at line 1 column 1"},
      {"a screenplay", "Pilot.brevane", saved, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const fs::path file = scratch / c.name;
    write_text(file, c.bytes);
    const auto read = read_document_file(file);
    const std::string expected =
        c.expected == no_screenplay
            ? std::string(c.name) +
                  " is not a Brevane screenplay. Brevane opens .brevane files; FDX files come in "
                  "through Import."
            : c.expected;
    // The parser's place in a cut-short file is not this test's business.
    const std::string got = read ? std::string() : read.error();
    // A file that loads gives an empty `got`, which equals the empty expectation of the last case.
    EXPECT_EQ(expected.ends_with(' ') ? got.substr(0, expected.size()) : got, expected);
    EXPECT_EQ(read_text(file), c.bytes);
  }
  // rfind with position 0 tests for a prefix. The system's reason after the colon is left open.
  EXPECT_EQ(
      read_document_file(scratch.path()).error().rfind("could not read Brevane document: ", 0), 0u)
      << "a folder is no file to read";
}

// Real scripts from other programs are no Brevane screenplays.
TEST(ReadDocumentFile, CorpusScriptsAreNoScreenplays) {
  const fs::path corpus(BREVANE_CORPUS_DIR);
  // The corpus may be absent on a machine, so the test is skipped there and does not fail.
  if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  int read = 0;
  for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
    if (!entry.is_regular_file()) continue;
    const auto loaded = read_document_file(entry.path());
    ASSERT_FALSE(loaded) << entry.path();
    EXPECT_EQ(loaded.error(), not_a_screenplay_message(entry.path())) << entry.path();
    ++read;
  }
  // Without this, a corpus folder holding no files would pass with nothing checked.
  EXPECT_GT(read, 0);
}

// A screenplay saved while FDX paragraphs were stored as a `plain` mark is
// written with every kept paragraph's `xml`, and opens to the same script.
TEST_F(SaveTest, PlainKeptParagraphsAreWrittenWhole) {
  const fs::path plain =
      fs::path(BREVANE_FIXTURES_DIR) / ".." / "fdx" / "kept-paragraphs-saved-plain.brevane";
  auto document = read_document_file(plain);
  ASSERT_TRUE(document);
  // Makes sure the fixture still holds the old mark; otherwise the check that it is gone after the
  // save would prove nothing.
  ASSERT_NE(read_text(plain).find("\"plain\": true"), std::string::npos);
  ASSERT_TRUE(save_document_file(folders, script, *document, now).ok());
  const std::string saved = read_text(script);
  EXPECT_EQ(saved.find("\"plain\""), std::string::npos);
  // Every element of the fixture came from the FDX file.
  std::size_t kept = 0;
  // Each search starts one character after the last hit, so every kept paragraph counts once. The
  // pattern includes the space after the colon and so depends on how the writer lays out its JSON.
  for (std::size_t at = saved.find("\"xml\": \"<Paragraph"); at != std::string::npos;
       at = saved.find("\"xml\": \"<Paragraph", at + 1)) {
    ++kept;
  }
  EXPECT_EQ(kept, document->project.elements.size());
  auto reopened = read_document_file(script);
  ASSERT_TRUE(reopened);
  // Asserted before the loop, which indexes both lists with the same i.
  ASSERT_EQ(reopened->project.elements.size(), document->project.elements.size());
  for (std::size_t i = 0; i < document->project.elements.size(); ++i) {
    EXPECT_EQ(reopened->project.elements[i].text, document->project.elements[i].text);
  }
}

// The byte 0xFF cannot occur in UTF-8, so the folder has no form as JSON text. The reply becomes
// an error and does not carry an altered path.
TEST(ProjectRefReply, FolderThatIsNotUnicodeFailsTheReply) {
  ProjectRef ref{OwningProject{testing::test_uuid(1), "T", fs::path("/tmp/\xff")}};
  EXPECT_EQ(std::get<ErrorReply>(reply_project_ref(ref)).message,
            "path contains invalid UTF-8 characters");
}

}  // namespace
}  // namespace brevane::host
