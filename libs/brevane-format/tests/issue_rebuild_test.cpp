/*
 * Tests rebuilding a script as it stood at a chosen issue, from the snapshots the issues carry.
 * The first test is driven by a fixture table and covers the bare rebuilt version along with its
 * failures; the second builds its issues in code and covers the form that returns a whole
 * document. The small helpers turn fixture values into typed ones and record a test failure on bad
 * data while still returning a value.
 */
#include "brevane/format/issue_rebuild.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brevane/format/issues_json.hpp"
#include "brevane/format/settings_json.hpp"
#include "fixture_table.hpp"

namespace brevane::format {
namespace {

const JsonValue& member(const JsonValue& object, std::string_view key) {
  static const JsonValue null;
  const JsonValue* found = object.as_object() ? object.as_object()->find(key) : nullptr;
  if (found == nullptr) ADD_FAILURE() << "missing \"" << key << "\"";
  return found ? *found : null;
}

// A value of another type becomes a fixed marker text, so a comparison fails visibly and no null
// pointer is followed.
std::string text(const JsonValue& value) {
  return value.as_string() ? value.as_string()->str() : std::string("(not a string)");
}

// On a bad id the failure is recorded and a default id returned, since a function with a return
// value cannot use the fatal ASSERT macros.
core::Uuid uuid(const JsonValue& value) {
  core::Result<core::Uuid> parsed = core::parse_uuid(text(value));
  EXPECT_TRUE(parsed.ok()) << text(value);
  return parsed ? *parsed : core::Uuid{};
}

IssueRebuildFailure failure_named(const std::string& name) {
  if (name == "missing_element") return IssueRebuildFailure::missing_element;
  if (name == "missing_title_page_or_settings") {
    return IssueRebuildFailure::missing_title_page_or_settings;
  }
  // Reached for any other name, so a misspelt failure in the fixture is recorded here even though
  // a kind is still returned.
  EXPECT_EQ(name, "no_such_issue");
  return IssueRebuildFailure::no_such_issue;
}

// Each chain of issues is read from its file form, then rebuilt at each
// issue listed, comparing element texts, title and page size, or the failure.
TEST(IssueRebuild, ReplaysTheSnapshotsUpToTheIssue) {
  const JsonValue table = test_support::load_fixture("format/issue_rebuild.json");
  const JsonArray* chains = member(table, "chains").as_array();
  // Fatal, because the loop below dereferences the pointer.
  ASSERT_NE(chains, nullptr);
  for (const JsonValue& chain : *chains) {
    SCOPED_TRACE(text(member(chain, "id")));
    core::Result<std::vector<core::Issue>> issues = issues_from_value(member(chain, "issues"));
    ASSERT_TRUE(issues.ok()) << issues.error();
    for (const JsonValue& rebuild : *member(chain, "rebuilds").as_array()) {
      SCOPED_TRACE(text(member(rebuild, "issue")));
      core::Result<IssuedVersion, IssueRebuildError> version =
          rebuild_issued_version(*issues, uuid(member(rebuild, "issue")));
      // Looked up directly and not through member, which would record a failure for each rebuild
      // that is meant to succeed.
      if (const JsonValue* error = rebuild.as_object()->find("error")) {
        ASSERT_FALSE(version.ok());
        // Both ids start at their defaults and are filled only for a missing element. The whole
        // error is compared, so the other kinds must leave the ids at their defaults as well.
        IssueRebuildError expected{failure_named(text(*error)), {}, {}};
        if (expected.kind == IssueRebuildFailure::missing_element) {
          expected.issue_id = uuid(member(rebuild, "failed_issue"));
          expected.element_id = uuid(member(rebuild, "element"));
        }
        EXPECT_EQ(version.error(), expected);
        // A failed rebuild holds no version, so the comparisons below must be skipped.
        continue;
      }
      ASSERT_TRUE(version.ok()) << static_cast<int>(version.error().kind);
      // Collected first so that one comparison covers the count, the order and the texts, and a
      // mismatch prints both lists.
      std::vector<std::string> texts;
      for (const core::ScreenplayElement& element : version->elements) {
        texts.push_back(element.text);
      }
      std::vector<std::string> expected;
      for (const JsonValue& item : *member(rebuild, "elements").as_array()) {
        expected.push_back(text(item));
      }
      EXPECT_EQ(texts, expected);
      EXPECT_EQ(version->title_page.title, text(member(rebuild, "title")));
      EXPECT_EQ(wire_name(page_size_wire_names, version->settings.page_size),
                text(member(rebuild, "page_size")));
    }
  }
}

// A document with the members the rebuild replaces and one it must keep.
struct Document {
  std::string name;
  std::vector<core::ScreenplayElement> elements;
  core::TitlePage title_page;
  core::DocumentSettings settings;
  // Read by the rebuild to find the target, and carried into the result in full.
  std::vector<core::Issue> issues;
};

TEST(IssueRebuild, ReplacesOnlyElementsTitlePageAndSettings) {
  Document now;
  now.name = "today";
  now.title_page.title = "Today's title";
  // Three elements against one in each snapshot, so the sizes checked below tell the current
  // script from a rebuilt one.
  now.elements.resize(3);
  // Each issue has one new element under a fresh id, listed in both the order and the elements.
  // Rebuilding at the first issue must give "issue 1" and "Title 1"; taking in the second snapshot
  // would show its text or title.
  for (int i = 0; i < 2; ++i) {
    core::Issue issue;
    issue.id = core::new_uuid_v4();
    core::ScreenplayElement element;
    element.id = core::new_uuid_v4();
    element.text = "issue " + std::to_string(i + 1);
    issue.snapshot.order = {element.id};
    issue.snapshot.elements = {element};
    issue.snapshot.title_page = core::TitlePage{};
    issue.snapshot.title_page->title = "Title " + std::to_string(i + 1);
    issue.snapshot.settings = core::DocumentSettings{};
    now.issues.push_back(issue);
  }
  core::Result<Document, IssueRebuildError> then = rebuild_issued_document(now, now.issues[0].id);
  ASSERT_TRUE(then.ok());
  EXPECT_EQ(then->name, "today");
  ASSERT_EQ(then->elements.size(), 1u);
  EXPECT_EQ(then->elements[0].text, "issue 1");
  EXPECT_EQ(then->title_page.title, "Title 1");
  EXPECT_EQ(then->issues.size(), 2u);  // issues after the target stay
  EXPECT_EQ(now.elements.size(), 3u);  // the input is untouched

  // A default id matches neither issue, as theirs were freshly generated.
  core::Result<Document, IssueRebuildError> none = rebuild_issued_document(now, core::Uuid{});
  ASSERT_FALSE(none.ok());
  EXPECT_EQ(none.error().kind, IssueRebuildFailure::no_such_issue);
}

}  // namespace
}  // namespace brevane::format
