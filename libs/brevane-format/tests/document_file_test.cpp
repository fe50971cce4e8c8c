/*
 * Tests loading and saving of whole documents, first on bytes in memory and then on real files.
 * The loading table shows which step speaks first when input is bad, and the fixtures show that
 * saving gives one canonical form. The file tests work in a temporary folder and replace single
 * operations of a `FileSystem` to make a save fail at a chosen point or to watch it. After each
 * such failure they check the file, its backup and the folder listing, so that no half-finished
 * save goes unnoticed.
 */
#include "brevane/format/document_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "brevane/format/document_json.hpp"
#include "fixture_table.hpp"
#include "temporary_folder.hpp"

namespace brevane::format {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing file shows up as a mismatch
// in the caller and not as an error here.
std::string read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the next
// line can already read the file. Existing content is replaced.
void write_bytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string fixture(const std::string& name) {
  return read_bytes(test_support::fixture_path("format/documents/" + name));
}

// The message of loading `bytes`, or "" when they load.
std::string load_message(const std::string& bytes) {
  auto loaded = load_document_json(bytes);
  return loaded ? "" : message(loaded.error());
}

std::string envelope(const std::string& members) {
  return "{" + members + "}";
}

// The order is UTF-8, JSON syntax, format marker, version, project shape, validation. Version 2
// without a project is thus refused for its version, and the missing project is reported only once
// the version is 1.
TEST(DocumentFile, LoadingReportsTheFirstFailingStep) {
  const std::string minimal = fixture("minimal.brevane");
  // Runs from the key to the end of the file, so it brings the document's closing brace along.
  // Rows that use it write only the opening brace and the keys before it.
  const std::string project = minimal.substr(minimal.find("\"project\""));
  // These two sit on either side of the nesting limit: 127 levels parse and then fail as a
  // document without a marker, while the 128th bracket is refused at column 128.
  const std::string nested_127 = std::string(127, '[') + std::string(127, ']');
  const std::string nested_128 = std::string(128, '[') + std::string(128, ']');
  const std::string zero = "format version 0 is invalid";
  const std::string no_marker = "unsupported document format ''; expected 'Brevane'";
  struct Case {
    const char* id;
    std::string bytes;
    std::string expected;
  };
  // Positions in the messages can be counted by hand. The byte FF comes after the 14 bytes of
  // `{"format":"Bre`, so its index is 14, counted from zero; columns count from one, so the second
  // value in `{} {}` is at column 4. A version that is missing, negative, fractional or a string
  // reads as 0. The last row sets 1001 pages, one above the limit, in an otherwise valid project.
  const std::vector<Case> cases = {
      {"minimal document", minimal, ""},
      {"byte-order mark", "\xEF\xBB\xBF" + minimal,
       "document is not valid Brevane JSON: expected value at line 1 column 1"},
      {"invalid UTF-8 inside a string",
       R"({"format":"Bre)"
       "\xFF"
       R"(vane"})",
       "document is not valid UTF-8: invalid utf-8 sequence of 1 bytes from index 14"},
      {"UTF-8 cut short", "{\"a\":\"\xE2\x82",
       "document is not valid UTF-8: incomplete utf-8 byte "
       "sequence from index 6"},
      {"empty file", "",
       "document is not valid Brevane JSON: EOF while parsing a value at line 1 column 0"},
      {"a second value", "{} {}",
       "document is not valid Brevane JSON: trailing characters at line 1 column 4"},
      {"nesting 128 deep", nested_128,
       "document is not valid Brevane JSON: recursion limit exceeded at line 1 column 128"},
      {"nesting 127 deep parses, then is no document", nested_127, no_marker},
      {"an empty array", "[]", no_marker},
      {"no marker", envelope(R"("format_version":1)"), no_marker},
      {"a marker that is no string", envelope(R"("format":1)"), no_marker},
      {"the marker in another case", envelope(R"("format":"brevane")"),
       "unsupported document format 'brevane'; expected 'Brevane'"},
      {"version 2", envelope(R"("format":"Brevane","format_version":2)"),
       "unsupported format version 2; this build supports up to version 1"},
      {"a version beyond u32",
       envelope(R"("format":"Brevane","format_version":18446744073709551615)"),
       "unsupported format version 18446744073709551615; this build supports up to version 1"},
      {"version 0", envelope(R"("format":"Brevane","format_version":0)"), zero},
      {"version as a string", envelope(R"("format":"Brevane","format_version":"1")"), zero},
      {"version 1.0", envelope(R"("format":"Brevane","format_version":1.0)"), zero},
      {"version -1", envelope(R"("format":"Brevane","format_version":-1)"), zero},
      {"no version", envelope(R"("format":"Brevane")"), zero},
      {"no project", envelope(R"("format":"Brevane","format_version":1)"),
       "document is not valid Brevane JSON: missing field `project`"},
      {"a shape error in the project has no position",
       envelope(R"("format":"Brevane","format_version":1,"project":{"id":5})"),
       "document is not valid Brevane JSON: invalid type: integer `5`, expected a formatted UUID "
       "string"},
      {"a repeated key keeps its last value",
       R"({"format":"Other","format":"Brevane","format_version":1,)" + project, ""},
      {"validation runs last",
       R"({"format":"Brevane","format_version":1,)" +
           std::regex_replace(project, std::regex("\"settings\": \\{"),
                              "\"settings\": {\"target_pages\": 1001,"),
       "the target script length must be 1 to 1000 pages"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(load_message(c.bytes), c.expected);
  }
}

// Canonical files must come back byte for byte. The unsorted fixture must give the same bytes as
// the sorted one, so the order in its input leaves no trace in the output.
TEST(DocumentFile, LoadAndSaveGiveTheCanonicalBytes) {
  struct Case {
    const char* input;
    const char* expected;
  };
  for (const Case& c : std::vector<Case>{
           {"minimal.brevane", "minimal.brevane"},
           {"every_record.brevane", "every_record.brevane"},
           {"every_record_unsorted.brevane", "every_record.brevane"},
       }) {
    SCOPED_TRACE(c.input);
    auto loaded = load_document_json(fixture(c.input));
    ASSERT_TRUE(loaded.ok()) << message(loaded.error());
    auto saved = save_document_json(*loaded);
    ASSERT_TRUE(saved.ok()) << message(saved.error());
    EXPECT_EQ(*saved, fixture(c.expected));
  }
}

// Gives each test a fresh folder, a valid document and the exact bytes that saving it must
// produce.
class SaveScreenplayFile : public test_support::TemporaryFolderTest {
 protected:
  void SetUp() override {
    test_support::TemporaryFolderTest::SetUp();
    // A fatal failure in the base set-up only returns from that function, so it has to be checked
    // here before going on.
    if (HasFatalFailure()) return;
    auto loaded = load_document_json(fixture("minimal.brevane"));
    ASSERT_TRUE(loaded.ok());
    document_ = *loaded;
    document_.project.metadata.title = "Second draft";
    // Taken after the title is changed; otherwise the expected bytes would not match the document
    // that the tests save.
    new_bytes_ = *save_document_json(document_);
  }
  // Every file name in the folder, sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      found.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order, so the names are sorted to be comparable with a
    // fixed list.
    std::sort(found.begin(), found.end());
    return found;
  }

  core::BrevaneDocument document_;
  std::string new_bytes_;
};

// Neither `a` nor `b` exists beforehand. With no earlier file there is nothing to back up, and the
// listing also shows that no temporary file is left behind.
TEST_F(SaveScreenplayFile, CreatesTheFileAndItsFoldersWithoutBackup) {
  const fs::path path = dir_ / "a" / "b" / "Pilot.brevane";
  auto saved = save_screenplay_file(path, document_);
  ASSERT_TRUE(saved.ok()) << message(saved.error());
  EXPECT_EQ(read_bytes(path), new_bytes_);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(path.parent_path())) {
    left.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(left, std::vector<std::string>{"Pilot.brevane"});
}

// One generation is kept: the file's former content takes the place of the older backup, whose
// bytes are gone afterwards.
TEST_F(SaveScreenplayFile, KeepsThePreviousContentAsBackup) {
  const fs::path path = dir_ / "Pilot.brevane";
  write_bytes(path, "old bytes");
  write_bytes(dir_ / "Pilot.brevane.bak", "older bytes");
  ASSERT_TRUE(save_screenplay_file(path, document_).ok());
  EXPECT_EQ(read_bytes(path), new_bytes_);
  EXPECT_EQ(read_bytes(dir_ / "Pilot.brevane.bak"), "old bytes");
  EXPECT_EQ(names(), (std::vector<std::string>{"Pilot.brevane", "Pilot.brevane.bak"}));
}

TEST_F(SaveScreenplayFile, FailuresLeaveTheFileAsItWas) {
  const fs::path path = dir_ / "Pilot.brevane";
  const std::string denied = "Permission denied (os error 13)";
  // Takes any arguments, so the same lambda can stand in for operations with different signatures.
  const auto refuse = [](auto&&...) { return core::fail(OsError{EACCES}); };
  struct Case {
    const char* id;
    std::function<void(FileSystem&)> change;
    bool valid;
    std::string expected;
    std::string backup;  // the backup's content afterwards
  };
  // The rows follow the order of a save. Up to the failed backup copy, the backup still holds
  // `older bytes`. When the final replacement fails, the backup has already been renewed, so it
  // holds `old bytes`, the same as the untouched file.
  const std::vector<Case> cases = {
      {"the document fails validation", [](FileSystem&) {}, false,
       "unsupported document format 'brevane'; expected 'Brevane'", "older bytes"},
      {"the folder cannot be made", [&](FileSystem& sys) { sys.create_directories = refuse; }, true,
       "could not save Brevane document: " + denied, "older bytes"},
      {"the backup cannot be copied", [&](FileSystem& sys) { sys.copy_file = refuse; }, true,
       "could not save Brevane document: could not update recovery backup: " + denied,
       "older bytes"},
      {"the file cannot be replaced",
       [&](FileSystem& sys) {
         // The original function is copied into the lambda before the member is overwritten;
         // calling `sys.rename` inside would call the lambda itself. Only a rename onto the
         // document fails, and others still take effect. The return type is spelled out because
         // the two returns differ in type.
         sys.rename = [path, rename = sys.rename](
                          const fs::path& from, const fs::path& to) -> core::Result<void, OsError> {
           if (to == path) return core::fail(OsError{EACCES});
           return rename(from, to);
         };
       },
       true, "could not save Brevane document: could not replace screenplay file: " + denied,
       "old bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Both files are written anew for each row, since a row may change the backup.
    write_bytes(path, "old bytes");
    write_bytes(dir_ / "Pilot.brevane.bak", "older bytes");
    FileSystem sys = default_file_system();
    c.change(sys);
    core::BrevaneDocument document = document_;
    if (!c.valid) document.format = "brevane";
    auto saved = save_screenplay_file(path, document, sys);
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(message(saved.error()), c.expected);
    EXPECT_EQ(read_bytes(path), "old bytes");
    EXPECT_EQ(read_bytes(dir_ / "Pilot.brevane.bak"), c.backup);
    // A leftover temporary file would appear here as a third name.
    EXPECT_EQ(names(), (std::vector<std::string>{"Pilot.brevane", "Pilot.brevane.bak"}));
  }
}

TEST_F(SaveScreenplayFile, WritesThroughATemporaryNamedForSaving) {
  const fs::path path = dir_ / "Pilot.brevane";
  std::vector<std::string> created;
  FileSystem sys = default_file_system();
  // Notes the name and then passes the call on to the real function, so the save itself runs as
  // usual.
  sys.create_new = [&created, create = sys.create_new](const fs::path& file) {
    created.push_back(file.filename().string());
    return create(file);
  };
  ASSERT_TRUE(save_screenplay_file(path, document_, sys).ok());
  // Fatal, because the next check reads the first entry. No earlier file exists, so the one file
  // created is the temporary for the document.
  ASSERT_EQ(created.size(), 1u);
  // The whole name has to match: the document's name, `.save.`, a lower-case UUID and `.tmp`.
  EXPECT_TRUE(std::regex_match(
      created[0],
      std::regex(R"(Pilot\.brevane\.save\.[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}\.tmp)")))
      << created[0];
}

// What is not a regular file, or is over the cap, is refused before a byte
// is read: a FIFO would block, a device could be endless.
TEST_F(SaveScreenplayFile, ReadRefusesWhatIsNotAPlainFileOfSaneSize) {
  // Nothing ever opens the other end, so a loader that waited for a writer would hang the test
  // instead of failing it.
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir_ / "folder");
  { std::ofstream(dir_ / "huge", std::ios::binary).put('{'); }
  // One byte over the cap, the smallest size that must be refused.
  fs::resize_file(dir_ / "huge", max_user_file_bytes + 1);  // sparse: no disk used
  struct Case {
    fs::path path;
    const char* message;
  };
  // A folder gives the system's own error, while the FIFO and the device give the loader's
  // wording.
  const Case cases[] = {
      {"/nonexistent-brevane-folder/Pilot.brevane", "No such file or directory (os error 2)"},
      {dir_ / "fifo", "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {dir_ / "folder", "Is a directory (os error 21)"},
      {dir_ / "huge", "file is larger than 256 MiB"},
  };
  for (const Case& c : cases) {
    auto loaded = load_document_file(c.path);
    ASSERT_FALSE(loaded.ok()) << c.path;
    EXPECT_EQ(message(loaded.error()), std::string("could not read Brevane document: ") + c.message)
        << c.path;
  }
}

}  // namespace
}  // namespace brevane::format
