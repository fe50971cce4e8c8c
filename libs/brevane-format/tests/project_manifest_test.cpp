/*
 * Checks the project manifest first as text, by parsing and encoding strings in memory, then on
 * disk, by writing, reading and listing folders. Most text tests compare whole error messages, and
 * inputs with two faults pin which fault is reported. The folder tests work inside `dir_`, which
 * their fixture inherits, and expect a refused or failed write to leave the earlier manifest
 * untouched. To make a write fail at a chosen step, a test passes in a `FileSystem` with some of
 * its functions replaced.
 */
#include <brevane/format/project_manifest.hpp>

#include <brevane/json/json_parse.hpp>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "temporary_folder.hpp"

namespace brevane::format {
namespace {

namespace fs = std::filesystem;
using core::fail;
using core::Result;

// Lower case, with hyphens and without braces: the form in which ids are written, so output can be
// compared with it directly.
constexpr std::string_view project_id = "6f1c3b0a-9d2e-4c7b-8a55-0123456789ab";

// A manifest text with `members` after the format marker and an id.
std::string manifest_with(const std::string& members) {
  // The raw string stops just inside the id's opening quote, so the closing quote is added by
  // hand. The comma depends on `members`, because JSON allows none before the closing brace;
  // callers therefore pass members without a leading comma.
  return R"({"format":"Brevane Project","id":")" + std::string(project_id) + "\"" +
         (members.empty() ? "" : ",") + members + "}";
}

// Gives "" for a manifest that reads, so one expected text per case covers both success and
// failure.
std::string parse_message(std::string_view bytes) {
  auto parsed = parse_project_manifest(bytes);
  return parsed.ok() ? std::string() : message(parsed.error());
}

TEST(ProjectManifest, ParseCases) {
  // Marks failures met while reading the JSON: bad syntax, a value of the wrong type or range, a
  // missing key. Faults found by judging values that did read carry no such prefix.
  const std::string json = "the project file is not valid JSON: ";
  const std::string not_a_project = "this is not a Brevane project file";
  const std::string bad_last =
      "the project's last screenplay must be a file name inside the project folder";
  // Together with the marker and id from `manifest_with` this makes a complete manifest, so
  // whatever a case appends, starting with a comma, is its only possible fault.
  const std::string v1_title = R"("format_version":1,"title":"Pilot")";
  struct Case {
    const char* id;
    std::string bytes;
    std::string message;  // "" = reads
  };
  // Cases with several faults fix the order of checks: the marker, then values of the wrong kind,
  // then missing keys, then version, title and last screenplay. For example, version 2 with
  // `created_at` -1 gives the JSON message and not the one about a newer version, since the whole
  // record is read before any value is judged.
  const Case cases[] = {
      {"minimal", manifest_with(v1_title), ""},
      {"nulls count as absent",
       manifest_with(v1_title + R"(,"created_at":null,"last_screenplay":null)"), ""},
      {"newer version", manifest_with(R"("format_version":2,"title":"Pilot")"),
       "this project was made by a newer Brevane (project version 2); update Brevane to open it"},
      {"version 0 is not called newer", manifest_with(R"("format_version":0,"title":"Pilot")"),
       "project version 0 is invalid"},
      {"top level not an object", "[]", not_a_project},
      {"no format", R"({"format_version":1,"title":"Pilot"})", not_a_project},
      {"screenplay marker", R"({"format":"Brevane","format_version":1})", not_a_project},
      {"marker of the wrong kind", R"({"format":5})", not_a_project},
      {"marker checked before other fields", R"({"format":"brevane project","id":1})",
       not_a_project},
      {"blank title", manifest_with(R"("format_version":1,"title":" \t ")"),
       "the project title is empty"},
      {"Unicode blank title", manifest_with(R"("format_version":1,"title":"\u3000\u00a0")"),
       "the project title is empty"},
      {"plain last screenplay",
       manifest_with(v1_title + R"(,"last_screenplay":"My Draft.brevane")"), ""},
      {"last screenplay in a sub-folder",
       manifest_with(v1_title + R"(,"last_screenplay":"sub\\Draft.brevane")"), bad_last},
      {"last screenplay in the parent",
       manifest_with(v1_title + R"(,"last_screenplay":"../Draft.brevane")"), bad_last},
      {"last screenplay on a drive",
       manifest_with(v1_title + R"(,"last_screenplay":"C:\\Draft.brevane")"), bad_last},
      {"last screenplay is the folder", manifest_with(v1_title + R"(,"last_screenplay":".")"),
       bad_last},
      {"last screenplay empty", manifest_with(v1_title + R"(,"last_screenplay":"")"), bad_last},
      {"negative creation time", manifest_with(v1_title + R"(,"created_at":-1)"),
       json + "invalid value: integer `-1`, expected u64"},
      {"version as text", manifest_with(R"("format_version":"1","title":"Pilot")"),
       json + "invalid type: string \"1\", expected u32"},
      {"last screenplay not text", manifest_with(v1_title + R"(,"last_screenplay":3)"),
       json + "invalid type: integer `3`, expected a string"},
      {"missing title", manifest_with(R"("format_version":1)"), json + "missing field `title`"},
      {"missing id and title", R"({"format":"Brevane Project","format_version":1})",
       json + "missing field `id`"},
      {"bad value before missing key",
       R"({"format":"Brevane Project","created_at":1.5,"format_version":1})",
       json + "invalid type: floating point `1.5`, expected u64"},
      {"reading before checking", manifest_with(R"("format_version":2,"created_at":-1)"),
       json + "invalid value: integer `-1`, expected u64"},
      {"version before title", manifest_with(R"("format_version":2,"title":"")"),
       "this project was made by a newer Brevane (project version 2); update Brevane to open it"},
      {"title before last screenplay",
       manifest_with(R"("format_version":1,"title":"","last_screenplay":"..")"),
       "the project title is empty"},
  };
  for (const Case& c : cases) {
    // All cases share one comparison, so the trace is what names the failing one.
    SCOPED_TRACE(c.id);
    EXPECT_EQ(parse_message(c.bytes), c.message);
  }

  // The text breaks off after a comma. The expected wording is taken from `parse_json` itself, so
  // this holds only the prefix and the unchanged passing on of the parser's message, whatever that
  // message says.
  const std::string broken = R"({"format":"Brevane Project",)";
  EXPECT_EQ(parse_message(broken), json + parse_json(broken).error());
}

TEST(ProjectManifest, ReadsAndWritesBackByteForByte) {
  // Undeclared keys come after the declared ones, sorted, nested ones too;
  // null optional keys are dropped; the id is written in its canonical form.
  const std::string input = R"({"zeta":[1,{"b":2,"a":null}],"title":"Pilot",
      "last_screenplay":null,"id":"{6F1C3B0A-9D2E-4C7B-8A55-0123456789AB}",
      "format_version":1,"created_at":1700000000000,"alpha":"kept","format":"Brevane Project"})";
  auto manifest = parse_project_manifest(input);
  ASSERT_TRUE(manifest.ok()) << message(manifest.error());
  // The input has this id in braces and capitals; both spellings must parse to the same value.
  EXPECT_EQ(core::format_uuid(manifest->id), project_id);
  EXPECT_EQ(manifest->created_at, 1700000000000u);
  EXPECT_FALSE(manifest->last_screenplay.has_value());

  auto bytes = project_manifest_to_json(*manifest);
  ASSERT_TRUE(bytes.ok());
  // The input starts with `zeta` and ends with `format`, so these bytes come out only if the
  // writer sets its own order. The null inside `zeta` stays, because nulls are dropped only for
  // declared optional keys.
  EXPECT_EQ(*bytes,
            "{\n"
            "  \"format\": \"Brevane Project\",\n"
            "  \"format_version\": 1,\n"
            "  \"id\": \"6f1c3b0a-9d2e-4c7b-8a55-0123456789ab\",\n"
            "  \"title\": \"Pilot\",\n"
            "  \"created_at\": 1700000000000,\n"
            "  \"alpha\": \"kept\",\n"
            "  \"zeta\": [\n"
            "    1,\n"
            "    {\n"
            "      \"a\": null,\n"
            "      \"b\": 2\n"
            "    }\n"
            "  ]\n"
            "}\n");
  auto again = parse_project_manifest(*bytes);
  ASSERT_TRUE(again.ok());
  // Compares records, not text: reading the output must give back an equal manifest, kept keys and
  // all that equality covers.
  EXPECT_EQ(*again, *manifest);
}

// Only the id and title are set, so `format` and `format_version` come from the defaults of
// `ProjectManifest`. The unset optional keys must be missing from the text, not written as null.
TEST(ProjectManifest, MinimalManifestWritesItsFourKeys) {
  ProjectManifest manifest;
  manifest.id = *core::parse_uuid(project_id);
  manifest.title = "Pilot";
  auto bytes = project_manifest_to_json(manifest);
  ASSERT_TRUE(bytes.ok());
  EXPECT_EQ(*bytes,
            "{\n  \"format\": \"Brevane Project\",\n  \"format_version\": 1,\n  \"id\": \"" +
                std::string(project_id) + "\",\n  \"title\": \"Pilot\"\n}\n");

  manifest.last_screenplay = "Pilot.brevane";
  bytes = project_manifest_to_json(manifest);
  ASSERT_TRUE(bytes.ok());
  // Looks at the ending alone, which shows that the optional key follows the title and takes no
  // trailing comma.
  EXPECT_TRUE(bytes->ends_with("  \"last_screenplay\": \"Pilot.brevane\"\n}\n"));
}

// Encoding applies the same rules as parsing, so a manifest built in code cannot be written in a
// form that would be refused on reading.
TEST(ProjectManifest, EncodingRefusesInvalidManifests) {
  struct Case {
    const char* id;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*change)(ProjectManifest&);
    ProjectErrorKind kind;
  };
  const Case cases[] = {
      {"format", [](ProjectManifest& m) { m.format = "Brevane"; }, ProjectErrorKind::NotAProject},
      {"newer", [](ProjectManifest& m) { m.format_version = 7; }, ProjectErrorKind::NewerVersion},
      {"zero", [](ProjectManifest& m) { m.format_version = 0; }, ProjectErrorKind::ZeroVersion},
      {"title", [](ProjectManifest& m) { m.title = "\t\n"; }, ProjectErrorKind::EmptyTitle},
      {"last", [](ProjectManifest& m) { m.last_screenplay = "a/b.brevane"; },
       ProjectErrorKind::BadLastScreenplay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // A fresh manifest for each case keeps one case's change out of the next. The id stays at its
    // default, which must not hide the expected error.
    ProjectManifest manifest;
    manifest.title = "Pilot";
    c.change(manifest);
    auto bytes = project_manifest_to_json(manifest);
    ASSERT_FALSE(bytes.ok());
    EXPECT_EQ(bytes.error().kind, c.kind);
  }
}

// The wording and number after the prefix are the system's own for the code, such as 2 for ENOENT,
// so these texts are tied to the platform.
TEST(ProjectManifest, ErrorMessagesCarryTheirValues) {
  EXPECT_EQ(message(ProjectError::read(OsError{ENOENT})),
            "could not read the project: No such file or directory (os error 2)");
  EXPECT_EQ(message(ProjectError::save(OsError{ENOSPC})),
            "could not save the project: No space left on device (os error 28)");
  EXPECT_EQ(message(ProjectError::json("missing field `id`")),
            "the project file is not valid JSON: missing field `id`");
  // The largest 32-bit unsigned value; treated as signed it would print as -1.
  EXPECT_EQ(message(ProjectError::newer_version(4294967295u)),
            "this project was made by a newer Brevane (project version 4294967295); update "
            "Brevane to open it");
}

class ProjectFolder : public test_support::TemporaryFolderTest {
 protected:
  // An unreadable file gives a marker text instead of ending the test, so the fault shows up in
  // the caller's comparison.
  static std::string content(const fs::path& file) {
    auto bytes = default_file_system().read_file(file);
    return bytes.ok() ? *bytes : std::string("<unreadable>");
  }
  // Lists every entry, so leftover temporaries show too. The iterator's order is unspecified,
  // which does not matter to callers that expect a single name; a longer expected list would need
  // sorting first.
  std::vector<std::string> names(const fs::path& folder) const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
      found.push_back(entry.path().filename().string());
    }
    return found;
  }
  static ProjectManifest pilot() {
    ProjectManifest manifest;
    manifest.id = *core::parse_uuid(project_id);
    manifest.title = "Pilot";
    return manifest;
  }
};

TEST_F(ProjectFolder, WritesThenReadsTheManifest) {
  // The test creates neither `a` nor `a/Pilot`, so the write has to make both folders.
  const fs::path folder = dir_ / "a" / "Pilot";
  ProjectManifest manifest = pilot();
  manifest.created_at = 42;
  ASSERT_TRUE(write_project_manifest(folder, manifest).ok());
  EXPECT_EQ(names(folder), std::vector<std::string>{"project.bvproject"});
  EXPECT_TRUE(is_project_folder(folder));

  auto read = read_project_manifest(folder);
  ASSERT_TRUE(read.ok()) << message(read.error());
  EXPECT_EQ(*read, manifest);
}

TEST_F(ProjectFolder, ReadFailuresAreReadErrors) {
  auto missing = read_project_manifest(dir_);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(message(missing.error()),
            "could not read the project: No such file or directory (os error 2)");

  // A folder in the manifest's place exists but cannot be read as a file; the system's code for
  // that must come through as a read error.
  fs::create_directory(dir_ / "project.bvproject");
  auto folder = read_project_manifest(dir_);
  ASSERT_FALSE(folder.ok());
  EXPECT_EQ(folder.error(), ProjectError::read(OsError{EISDIR}));
}

TEST_F(ProjectFolder, FailedWritesKeepTheOldManifest) {
  const fs::path file = dir_ / "project.bvproject";
  ASSERT_TRUE(write_project_manifest(dir_, pilot()).ok());
  const std::string before = content(file);

  ProjectManifest blank = pilot();
  // A blank title is refused by validation and keeps its own kind, rather than being reported as a
  // failed save.
  blank.title = " ";
  auto refused = write_project_manifest(dir_, blank);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().kind, ProjectErrorKind::EmptyTitle);

  // The temporary is named for a general write and removed after the move
  // fails.
  std::vector<fs::path> created;
  // A copy, so replacing its functions leaves the default file system as it was.
  FileSystem failing = default_file_system();
  // Records each path, then really creates the file, so there is a temporary on disk that has to
  // be cleaned up.
  failing.create_new = [&created](const fs::path& path) {
    created.push_back(path);
    return default_file_system().create_new(path);
  };
  // Fails without moving anything, at the step that would have replaced the old manifest.
  failing.rename = [](const fs::path&, const fs::path&) -> Result<void, OsError> {
    return fail(OsError{EBUSY});
  };
  ProjectManifest renamed = pilot();
  renamed.title = "Renamed";
  auto failed = write_project_manifest(dir_, renamed, failing);
  ASSERT_FALSE(failed.ok());
  EXPECT_EQ(message(failed.error()),
            "could not save the project: Device or resource busy (os error 16)");
  // Stops the test unless there is exactly one path, which also guards the access to `created[0]`.
  ASSERT_EQ(created.size(), 1u);
  EXPECT_TRUE(created[0].filename().string().starts_with("project.bvproject.write."));

  // The old bytes must survive both failures, and the listing would show a second name if the
  // temporary had stayed.
  EXPECT_EQ(content(file), before);
  EXPECT_EQ(names(dir_), std::vector<std::string>{"project.bvproject"});
}

TEST_F(ProjectFolder, RecognisesProjectFolders) {
  EXPECT_FALSE(is_project_folder(dir_));
  EXPECT_FALSE(is_project_folder(dir_ / "missing"));

  // A folder bearing the manifest's name does not make its parent a project.
  fs::create_directories(dir_ / "folder" / "project.bvproject");
  EXPECT_FALSE(is_project_folder(dir_ / "folder"));

  fs::create_directory(dir_ / "linked");
  // `{}` is no valid manifest, so recognition goes by the file being there and not by its
  // contents. The link to it counts as well.
  put(dir_ / "real.bvproject", "{}");
  fs::create_symlink(dir_ / "real.bvproject", dir_ / "linked" / "project.bvproject");
  EXPECT_TRUE(is_project_folder(dir_ / "linked"));
}

TEST_F(ProjectFolder, LastScreenplayPathOnlyForPlainNames) {
  ProjectManifest manifest = pilot();
  EXPECT_EQ(last_screenplay_path(manifest, dir_), std::nullopt);
  manifest.last_screenplay = "Draft 2.brevane";
  EXPECT_EQ(last_screenplay_path(manifest, dir_), dir_ / "Draft 2.brevane");
  // This manifest is never encoded or parsed, so the refusal must come from `last_screenplay_path`
  // itself; joining the name would lead out of the folder.
  manifest.last_screenplay = "../Draft.brevane";
  EXPECT_EQ(last_screenplay_path(manifest, dir_), std::nullopt);
}

TEST_F(ProjectFolder, ListsScreenplaysByNameIgnoringCase) {
  // Left out are the hidden file, the two with other endings and the name holding byte 0xff, which
  // never occurs in UTF-8. The ending is matched in either case, so `draft 2.BREVANE` is listed.
  for (const char* name :
       {"b.brevane", "A.brevane", ".hidden.brevane", "notes.txt", "Draft 10.brevane",
        "draft 2.BREVANE", "\xc3\x89t\xc3\xa9.brevane", "zebra.brevane.bak", "bad\xff.brevane"}) {
    put(dir_ / name, "{}");
  }
  // A folder and a link with the right ending are left out too, unlike the linked manifest that
  // `is_project_folder` accepts.
  fs::create_directory(dir_ / "c.brevane");
  fs::create_symlink(dir_ / "b.brevane", dir_ / "linked.brevane");

  auto listed = list_project_screenplays(dir_);
  ASSERT_TRUE(listed.ok());
  std::vector<std::string> found;
  for (const fs::path& path : *listed) {
    EXPECT_EQ(path.parent_path(), dir_);
    found.push_back(path.filename().string());
  }
  // Plain byte order would put `Draft 10` before `b`. Digits are compared one by one, not as
  // numbers, so `Draft 10` comes before `draft 2`.
  EXPECT_EQ(found, (std::vector<std::string>{"A.brevane", "b.brevane", "Draft 10.brevane",
                                             "draft 2.BREVANE", "\xc3\x89t\xc3\xa9.brevane"}));

  // A missing folder is an error, not an empty list, and it arrives as a bare `OsError` without a
  // project error around it.
  auto missing = list_project_screenplays(dir_ / "missing");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), OsError{ENOENT});
}

}  // namespace
}  // namespace brevane::format
