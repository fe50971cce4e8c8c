/*
 * Checks how titles are turned into file names and how paths and names are judged. Tables cover
 * the cleaning and shortening of titles, the document extension, and names that must not lead out
 * of a folder. Tests in a temporary folder then check what only a file system can show: that the
 * longest names can really be saved and backed up, and that taken names are skipped by counting
 * up.
 */
#include <brevane/format/file_names.hpp>

#include <brevane/core/unicode_text.hpp>
#include <brevane/format/safe_write.hpp>
#include <brevane/format/utf8.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "temporary_folder.hpp"

namespace brevane::format {
namespace {

namespace fs = std::filesystem;

// Counts pieces, not bytes: a three-byte character repeated 100 times gives 300 bytes.
std::string repeat(std::string_view piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(SanitizeFileName, Cases) {
  // The texts are std::string and not C strings because one title contains a NUL, which would
  // otherwise cut it short.
  struct Case {
    const char* id;
    std::string title;
    std::string name;
  };
  // The order of the steps shows in the results. In "a : b" the colon goes and the spaces around
  // it join into one; 77 x's followed by " .. tail" are cut to 80 characters, then lose " .." and
  // end at 77. The mark for a reserved name goes before the first point, so com1.draft becomes
  // com1_.draft.
  const Case cases[] = {
      {"doubled spaces, colon, question mark", "  My:  Film?  ", "My Film"},
      {"tab and line feed separate", "Act\tOne\nDraft", "Act One Draft"},
      {"every white space is a space, runs one", "a\u00a0\u3000\u2028 b\u0085c", "a b c"},
      {"a dropped character does not end a run", "a : b", "a b"},
      {"forbidden characters dropped", "\"q\"*<a>|\\/b", "qab"},
      {"controls dropped", std::string("a\u0001\u001fb\u007f\u009fc\0d", 10), "abcd"},
      {"points and spaces trimmed at both ends", " ..Draft 2.. ", "Draft 2"},
      {"inner points kept", "v1.2 final", "v1.2 final"},
      {"three points give nothing", "...", ""},
      {"nothing usable", " ?:* \t", ""},
      {"empty", "", ""},
      {"malformed byte becomes U+FFFD", "a\xff-b", "a\xef\xbf\xbd-b"},
      {"reserved name", "CON", "CON_"},
      {"reserved name before an extension", "com1.draft", "com1_.draft"},
      {"reserved name, mixed case", "Aux.notes", "Aux_.notes"},
      {"reserved name after trimming", " lpt9. ", "lpt9_"},
      {"not reserved: digit added", "CON1", "CON1"},
      {"not reserved: two digits", "COM10", "COM10"},
      {"not reserved: longer word", "Con Air", "Con Air"},
      {"100 characters keep 80", repeat("a", 100), repeat("a", 80)},
      {"cut at 80, then trailing points and spaces go", repeat("x", 77) + " .. tail",
       repeat("x", 77)},
      {"the cap counts after trimming", "  " + repeat("y", 80) + "z", repeat("y", 80)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(sanitize_file_name(c.title), c.name);
  }
}

// Long titles in scripts of multi-byte characters are cut by bytes before 80
// characters, never inside a character, so the longest name our writers
// derive from them still fits Linux's 255-byte limit.
TEST(SanitizeFileName, CapsBytesOnCharacterBoundaries) {
  struct Case {
    const char* id;
    std::string title;
    std::size_t characters;
  };
  // The expected counts follow from the byte cap by whole division. For two-byte characters, 80
  // characters are 1 + 79 * 2 = 159 bytes, so the character cap applies first. In the last row 4
  // stands for "nul.", the division for the three-byte characters that fit after it, and 1 for the
  // added underscore.
  const Case cases[] = {
      {"three-byte characters", repeat("\u6f22", 100), max_sanitized_name_bytes / 3},
      {"four-byte characters", repeat("\U0001f3ac", 100), max_sanitized_name_bytes / 4},
      {"two-byte characters stop at 80 first", "a" + repeat("\u00e9", 100), 80},
      {"reserved mark fits too", "nul." + repeat("\u6f22", 100),
       4 + (max_sanitized_name_bytes - 4) / 3 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const std::string name = sanitize_file_name(c.title);
    // A cut inside a character would leave invalid UTF-8, which this catches.
    EXPECT_TRUE(validate_utf8(name).ok());
    EXPECT_EQ(core::code_point_count(name), c.characters);
    EXPECT_LE(name.size() + longest_name_tail, max_file_name_bytes);
  }
}

// Gives each test the temporary folder `dir_` from its base class, so names can be taken without
// touching other files.
class FileNamesOnDisk : public test_support::TemporaryFolderTest {
 protected:
  void touch(const std::string& name) const { std::ofstream(dir_ / name) << "x"; }
};

TEST_F(FileNamesOnDisk, LongSanitizedTitleSavesWithCounterAndBackup) {
  // 120 characters of three bytes each, 360 bytes in all, so the byte cap has to shorten it.
  const std::string stem = sanitize_file_name(repeat("\u5287\u672c", 60));
  // The counter is the largest 64-bit number, 20 digits long, which makes this the longest counter
  // such a name can carry.
  const fs::path target = dir_ / (stem + " (18446744073709551615).brevane");
  ASSERT_TRUE(write_file_atomically(target, "first", "save").ok());
  const auto backed_up = copy_file_atomically(target, backup_path(target));
  ASSERT_TRUE(backed_up.ok()) << message(backed_up.error());
}

TEST_F(FileNamesOnDisk, UniqueFilePathSkipsTakenNamesIgnoringCase) {
  touch("Pilot.brevane");
  // Only picks a path and creates nothing, so the next name must be touched before the count moves
  // on. The result keeps the case that was asked for, "pilot", although the file found is "Pilot".
  EXPECT_EQ(unique_file_path(dir_, "pilot", "brevane"), dir_ / "pilot (2).brevane");
  touch("PILOT (2).Brevane");
  EXPECT_EQ(unique_file_path(dir_, "pilot", "brevane"), dir_ / "pilot (3).brevane");
  // Full Unicode case mapping, not only ASCII.
  touch("\u00c9T\u00c9.pdf");
  EXPECT_EQ(unique_file_path(dir_, "\u00e9t\u00e9", "pdf"), dir_ / "\u00e9t\u00e9 (2).pdf");
  EXPECT_EQ(unique_file_path(dir_, "Other", "brevane"), dir_ / "Other.brevane");
}

TEST_F(FileNamesOnDisk, UniqueFilePathWithoutExtensionAndForAnyEntry) {
  // A folder takes the name as much as a file does, and together with "Pilot (2)" it pushes the
  // result to 3.
  fs::create_directory(dir_ / "Pilot");
  touch("Pilot (2)");
  EXPECT_EQ(unique_file_path(dir_, "Pilot", std::nullopt), dir_ / "Pilot (3)");
  // Any entry blocks a name, a dangling link too.
  fs::create_symlink(dir_ / "missing", dir_ / "Draft.txt");
  // A check that follows links would report this name as free, because the link's target does not
  // exist.
  EXPECT_EQ(unique_file_path(dir_, "Draft", "txt"), dir_ / "Draft (2).txt");
}

TEST_F(FileNamesOnDisk, UniqueFilePathInAFolderThatCannotBeListed) {
  const fs::path missing = dir_ / "not here";
  // With no listing to compare against, the plain name comes back and no error is raised.
  EXPECT_EQ(unique_file_path(missing, "Pilot", "brevane"), missing / "Pilot.brevane");
}

TEST(HasDocumentExtension, Cases) {
  struct Case {
    const char* path;
    bool expected;
  };
  // The extension is compared without case and must follow a name: ".brevane" is a bare name
  // starting with a point, and "dir/a.brevane/" ends in a separator, so its last part is empty.
  const Case cases[] = {
      {"a.brevane", true},
      {"a.BREVANE", true},
      {"dir/x.y.BreVane", true},
      {".x.brevane", true},
      {".brevane", false},
      {"brevane", false},
      {"a.brevane.bak", false},
      {"a.brevan", false},
      {"a.brevanee", false},
      {"a.", false},
      {".", false},
      {"..", false},
      {"dir/a.brevane/", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(has_document_extension(c.path), c.expected);
  }
}

TEST(IsPlainFileName, Cases) {
  struct Case {
    std::string name;
    bool expected;
  };
  // Backslashes and drive prefixes are refused on every platform, not only where they separate
  // paths. Points at the start are fine as long as the name is not just "." or "..". The last name
  // is given its length, 14, so that the NUL inside it reaches the check.
  const Case cases[] = {
      {"Draft.brevane", true},
      {"My Draft (2).brevane", true},
      {"..Draft.brevane", true},
      {"", false},
      {".", false},
      {"..", false},
      {"../Draft.brevane", false},
      {"sub\\Draft.brevane", false},
      {"sub/Draft.brevane", false},
      {"/Draft.brevane", false},
      {"C:\\Draft.brevane", false},
      {"c:Draft.brevane", false},
      {std::string("Draft\0.brevane", 14), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(is_plain_file_name(c.name), c.expected);
  }
}

}  // namespace
}  // namespace brevane::format
