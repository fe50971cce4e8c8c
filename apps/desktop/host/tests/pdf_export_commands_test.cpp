// The export request reader, its conversion, issue_revision and the licence
// list.
#include <gtest/gtest.h>

#include "brevane/json/json_parse.hpp"
#include "export/export_request.hpp"
#include "export/issue_revision_command.hpp"
#include "export/third_party_licences_command.hpp"
#include "scratch_folder.hpp"

namespace brevane::host {
namespace {

using testing::ScratchFolder;
namespace fs = std::filesystem;

// The text must be valid JSON, since the parse result is unwrapped here. Errors that reach the
// caller are thus the reader's own.
core::Result<ExportRequest> request_of(std::string_view text) {
  return export_request_from_value(json::parse_json(text).value());
}

TEST(ExportRequest, ReaderMessages) {
  struct Case {
    const char* json;
    const char* message;
  };
  // A request may be an object or an array of up to nine values in field order. The number in
  // "invalid length" is not always the length of the array given: an empty index card reports 1
  // and an empty breakdown 2, while an empty request reports 0. Null is no substitute for leaving
  // a field out, as titlePage and indexCards show.
  const std::vector<Case> cases = {
      {"[]", "invalid length 0, expected struct ExportRequest with 9 elements"},
      {R"(["script",false,false,false,false,false,[],null,null,1])",
       "invalid length 10, expected fewer elements in array"},
      {R"({"content":"Script"})",
       "unknown variant `Script`, expected one of `script`, `title_page`, `index_cards`, "
       "`beat_board`, `cast_list`, `report`, `breakdown`"},
      {R"({"content":{}})", "invalid value: map, expected map with a single key"},
      {R"({"content":{"report":1}})", "invalid type: integer `1`, expected unit"},
      {R"({"titlePage":true})", "missing field `content`"},
      {R"({"content":"script","titlePage":null})", "invalid type: null, expected a boolean"},
      {R"({"content":"script","indexCards":null})", "invalid type: null, expected a sequence"},
      {R"({"content":"index_cards","indexCards":[[]]})",
       "invalid length 1, expected struct IndexCardRequest with 6 elements"},
      {R"({"content":"report","report":{"title":"T","columns":[{"label":"A","width":"1"}],"sections":[]}})",
       "invalid type: string \"1\", expected f32"},
      {R"({"content":"breakdown","breakdown":[]})",
       "invalid length 2, expected struct BreakdownRequest with 3 elements"},
      {R"({"content":"breakdown","breakdown":{"sheets":[{"boxes":[{}]}]}})",
       "missing field `name`"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    auto request = request_of(c.json);
    ASSERT_FALSE(request);
    EXPECT_EQ(request.error(), c.message);
  }
}

TEST(ExportRequest, ShapesDefaultsAndConversion) {
  // One value is enough: the eight after content fall back to their defaults, and the title page
  // is then off. default_export_request() differs here, as it turns the title page on.
  auto from_array = request_of(R"(["script"])");
  ASSERT_TRUE(from_array);
  auto options = pdf_options_from_request(*from_array);
  ASSERT_TRUE(std::holds_alternative<pdf::kind::Script>(options.kind));
  EXPECT_FALSE(std::get<pdf::kind::Script>(options.kind).include_title_page);
  EXPECT_TRUE(std::get<pdf::kind::Script>(pdf_options_from_request(default_export_request()).kind)
                  .include_title_page);

  // Content can also be written as a map with a single key and null. It alone picks the kind, so
  // the breakdown sent along is ignored, and the null report becomes one without columns.
  auto report = request_of(
      R"({"content":{"report":null},"titlePage":true,"watermark":true,"format":"x","report":null,
          "breakdown":{"sheets":[{}, {"boxes":[{"name":"Props","mark":"circle"}]}]}})");
  ASSERT_TRUE(report);
  options = pdf_options_from_request(*report);
  EXPECT_TRUE(options.watermark);
  ASSERT_TRUE(std::holds_alternative<pdf::kind::Report>(options.kind));
  EXPECT_TRUE(std::get<pdf::kind::Report>(options.kind).report.columns.empty());

  auto breakdown = request_of(
      R"({"content":"breakdown","breakdown":{"sheets":[{}, {"boxes":[{"name":"Props","mark":"circle"}]}]}})");
  ASSERT_TRUE(breakdown);
  options = pdf_options_from_request(*breakdown);
  const auto& sheets = std::get<pdf::kind::Breakdown>(options.kind).breakdown.sheets;
  // The empty object counts as a sheet of its own, so the Props box is found at index 1.
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[1].boxes[0].mark, core::TagMarkShape::circle);
}

// The sample document has no revision marks, so a request for revised pages only is sure to fail
// with it.
IssueFile issue_file(std::string name, ExportRequest options = default_export_request()) {
  return IssueFile{std::move(name), testing::sample_document("Pilot"), std::move(options)};
}

TEST(IssueRevision, NamesThatCannotNameAFile) {
  // Covers blank names, both kinds of slash, the two dot names and control characters. The last
  // one needs its length of 5 given: built from the literal alone, the string would end at the NUL
  // and be just "nul".
  const std::vector<std::string> refused = {"",  "  ", "a/b.pdf",   "a\\b.pdf",
                                            ".", "..", "tab\there", std::string("nul\0x", 5)};
  for (const std::string& name : refused) EXPECT_FALSE(is_issue_file_name(name)) << name;
  EXPECT_TRUE(is_issue_file_name("Blue pages 12.pdf"));
  // Only the exact names "." and ".." are refused, not names that begin with dots.
  EXPECT_TRUE(is_issue_file_name("..pdf"));
  EXPECT_EQ(issue_file_path("/x/Issue 1", "a.pdf"), "/x/Issue 1/a.pdf");
  EXPECT_EQ(issue_file_path("/x/Issue 1/", "a.pdf"), "/x/Issue 1/a.pdf");
}

TEST(IssueRevision, NothingIsWrittenUnlessEveryFileRenders) {
  ScratchFolder scratch;
  const std::string folder = (scratch / "Pilot Issues/Issue 1").string();
  ExportRequest revised = default_export_request();
  revised.revised_only = true;

  std::vector<IssueFile> failing;
  // The file that renders comes first, so writing each one as soon as it is ready would leave
  // script.pdf behind and fail the check below.
  failing.push_back(issue_file("script.pdf"));
  failing.push_back(issue_file("revised.pdf", revised));
  auto refused = write_issue_files(folder, std::move(failing));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(),
            "revised.pdf: the screenplay has no revision marks, so there are no revised pages");
  // Even the parent folder must be absent, so rendering has to finish before any folder is made.
  EXPECT_FALSE(std::filesystem::exists(scratch / "Pilot Issues"));

  std::vector<IssueFile> good;
  good.push_back(issue_file("script.pdf"));
  // A repeated name is no error: its path is returned twice, and one file is on disk.
  good.push_back(issue_file("script.pdf"));
  auto written = write_issue_files(folder, std::move(good));
  ASSERT_TRUE(written) << written.error();
  EXPECT_EQ(*written, (std::vector<std::string>{folder + "/script.pdf", folder + "/script.pdf"}));
  EXPECT_EQ(testing::read_text(folder + "/script.pdf").substr(0, 5), "%PDF-");

  // The folder's place is taken by a file: the folder cannot be made.
  testing::write_text(scratch / "blocked", "x");
  std::vector<IssueFile> blocked;
  blocked.push_back(issue_file("a.pdf"));
  auto no_folder = write_issue_files((scratch / "blocked/Issue").string(), std::move(blocked));
  ASSERT_FALSE(no_folder);
  EXPECT_TRUE(no_folder.error().starts_with("could not make the folder for the issue: "));
}

// The writer's own entries in an issue folder are kept by hard links
// without following a link anywhere: one to an outside folder, a loop and a
// dangling one stay links, no outside file gains a link, and every later
// issue into the folder works.
TEST(IssueRevision, KeptEntriesNeverFollowLinks) {
  ScratchFolder scratch;
  const fs::path outside = scratch / "outside";
  testing::write_text(outside / "secret.txt", "secret");
  const fs::path folder = scratch / "Pilot Issues/Issue 1";
  testing::write_text(folder / "notes/n.txt", "notes");
  // The four links are an outside folder, a link to itself, a target that does not exist, and the
  // folder that holds the link. Following the last would descend into notes without end.
  fs::create_symlink(outside, folder / "notes/away");
  fs::create_symlink("loop", folder / "notes/loop");
  fs::create_symlink("missing", folder / "notes/gone");
  fs::create_symlink(folder / "notes", folder / "notes/up");

  // The second round has to carry over what the first one left, links included, so a folder that
  // can be replaced only once fails here.
  for (int round = 0; round < 2; ++round) {
    std::vector<IssueFile> files;
    files.push_back(issue_file("script.pdf"));
    auto written = write_issue_files(folder.string(), std::move(files));
    ASSERT_TRUE(written) << round << ": " << written.error();
    EXPECT_EQ(testing::read_text(folder / "script.pdf").substr(0, 5), "%PDF-");
    EXPECT_EQ(testing::read_text(folder / "notes/n.txt"), "notes");
    EXPECT_EQ(fs::read_symlink(folder / "notes/away"), outside);
    EXPECT_EQ(fs::read_symlink(folder / "notes/loop"), "loop");
    EXPECT_EQ(fs::read_symlink(folder / "notes/gone"), "missing");
    // Had the link been followed, the secret would have been hard-linked into the new folder and
    // its count would be 2.
    EXPECT_EQ(fs::hard_link_count(outside / "secret.txt"), 1u);
    EXPECT_EQ(fs::hard_link_count(folder / "notes/n.txt"), 1u);  // the old issue is gone
  }
}

TEST(ThirdPartyLicences, ReadSortedAndSkipped) {
  ScratchFolder scratch;
  // No folder at all, and a folder without pdfium/licenses, both give an empty list, not an error.
  EXPECT_TRUE(list_third_party_licences(std::nullopt).empty());
  EXPECT_TRUE(list_third_party_licences(scratch.path()).empty());
  const auto licences = scratch / "pdfium/licenses";
  testing::write_text(licences / "zlib.txt", "z");
  testing::write_text(licences / "abseil.txt", "a");
  testing::write_text(licences / "ICU.txt", "i");
  testing::write_text(licences / ".hidden", "h");
  // The lone byte 0xE9 is not valid UTF-8, so this file is left out, as is the folder below
  // despite its .txt name.
  testing::write_text(licences / "latin1.txt", "caf\xe9");
  std::filesystem::create_directories(licences / "folder.txt");
  // Sorted by byte value, so the dot comes before capitals and capitals before small letters: ICU
  // stands ahead of abseil. The .txt ending is dropped, while .hidden keeps its full name.
  const std::vector<ThirdPartyLicence> expected = {
      {".hidden", "h"}, {"ICU", "i"}, {"abseil", "a"}, {"zlib", "z"}};
  EXPECT_EQ(list_third_party_licences(scratch.path()), expected);
}

}  // namespace
}  // namespace brevane::host
