// The pagination corpus: small screenplay files, each built around one rule,
// with the pages they must print as. The user interface's paginator is held
// to the same files, so any difference between the two fails both suites.
// Every case is also checked against invariants that hold for any script.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "brevane/json/json_write.hpp"
#include "brevane/pagination/paginate.hpp"
#include "brevane/pagination/pagination_dump.hpp"
#include "pagination_cases.hpp"

namespace brevane::pagination {
namespace {

using namespace cases;

std::string read_file(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

std::vector<std::filesystem::path> corpus_files() {
  std::vector<std::filesystem::path> files;
  const std::filesystem::path dir = test_support::fixture_path("pagination/corpus");
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() == ".brevane") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The first place where two dumps differ, or empty when they agree.
std::string first_difference(const JsonValue& expected, const JsonValue& actual) {
  if (at(expected, "rows_per_page") != at(actual, "rows_per_page")) return "rows per page";
  const JsonArray& want = items(at(expected, "pages"));
  const JsonArray& got = items(at(actual, "pages"));
  for (std::size_t p = 0; p < std::max(want.size(), got.size()); ++p) {
    const std::string page = "page " + std::to_string(p + 1);
    if (p >= want.size() || p >= got.size())
      return page + ": page count " + std::to_string(got.size());
    if (at(want[p], "label") != at(got[p], "label")) {
      return page + ": label " + text(at(got[p], "label"));
    }
    const JsonArray& want_lines = items(at(want[p], "lines"));
    const JsonArray& got_lines = items(at(got[p], "lines"));
    for (std::size_t i = 0; i < std::max(want_lines.size(), got_lines.size()); ++i) {
      const JsonValue none;
      const JsonValue& a = i < want_lines.size() ? want_lines[i] : none;
      const JsonValue& b = i < got_lines.size() ? got_lines[i] : none;
      if (a != b) {
        return page + " line " + std::to_string(i + 1) + "\n  expected " + json::write_json(a) +
               "\n  actual   " + json::write_json(b);
      }
    }
  }
  return {};
}

// Lines stay inside the page: content above the rows kept for CONTINUED,
// generated lines on their own rows, no two lines on one row and x, and no
// cue left at the foot of a page without its speech.
void check_invariants(const PaginatedScript& script, const CorpusDocument& document) {
  const std::uint32_t usable =
      usable_rows(script.rows_per_page, document.settings.continuations.split_scenes);
  for (std::size_t p = 0; p < script.pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    std::set<std::pair<std::uint32_t, float>> taken;
    const PageLine* last_content = nullptr;
    for (const PageLine& line : script.pages[p]) {
      switch (line.kind) {
        case PageLineKind::continued_foot:
          EXPECT_EQ(line.row, script.rows_per_page - 1);
          continue;
        case PageLineKind::continued_head:
          EXPECT_EQ(line.row, 0u);
          continue;
        default:
          EXPECT_LT(line.row, usable) << line.text;
      }
      EXPECT_TRUE(taken.insert({line.row, line.x}).second) << "two lines on row " << line.row;
      last_content = &line;
    }
    if (last_content && last_content->kind == PageLineKind::text && p + 1 < script.pages.size()) {
      const std::size_t e = last_content->element;
      const bool cue = document.elements[e].type == core::ElementType::character;
      const core::ElementType next = e + 1 < document.elements.size()
                                         ? document.elements[e + 1].type
                                         : core::ElementType::action;
      const bool speech_follows = next == core::ElementType::dialogue ||
                                  next == core::ElementType::parenthetical ||
                                  next == core::ElementType::lyrics;
      EXPECT_FALSE(cue && speech_follows) << "cue stranded at the foot of the page";
    }
  }
  EXPECT_EQ(script.pages.size(), script.labels.size());
}

TEST(PaginationCorpus, EveryCaseMatchesItsExpectedPages) {
  const std::vector<std::filesystem::path> files = corpus_files();
  ASSERT_GE(files.size(), 15u);
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::optional<CorpusDocument> document = read_corpus_document(read_file(file));
    ASSERT_TRUE(document);
    const PaginatedScript script = paginate(document->elements, document->settings);
    check_invariants(script, *document);

    std::filesystem::path expected_path = file;
    expected_path.replace_extension(".expected.json");
    auto expected = json::parse_json(read_file(expected_path));
    ASSERT_TRUE(expected) << expected_path << ": " << expected.error();
    auto actual = json::parse_json(pagination_dump(script));
    ASSERT_TRUE(actual) << actual.error();
    const std::string difference = first_difference(*expected, *actual);
    EXPECT_TRUE(difference.empty()) << difference;
  }
}

}  // namespace
}  // namespace brevane::pagination
