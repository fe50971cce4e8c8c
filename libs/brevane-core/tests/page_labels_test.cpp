/*
 * Checks the page-label functions and the carrying over of page locks against rows of a JSON
 * fixture. The suite loads the table once, and each test walks one named group of it, so new cases
 * go into the fixture and need no new code. A row's case id is put in the trace, which tells
 * failures inside the loops apart.
 */
#include "brevane/core/page_labels.hpp"

#include "case_table.hpp"

namespace brevane::core {
namespace {

using namespace model_cases;

class PageLabelTable : public ::testing::Test {
 protected:
  // GoogleTest calls this once before the suite's first test, so the tests share table_ and must
  // only read it.
  static void SetUpTestSuite() { table_ = test_support::load_fixture("model/page_labels.json"); }
  static inline JsonValue table_;
};

TEST_F(PageLabelTable, Letters) {
  for (const JsonValue* row : cases(table_, "letters")) {
    SCOPED_TRACE(case_id(*row));
    EXPECT_EQ(letter_label(whole(at(*row, "n"))), text(at(*row, "expected")));
  }
}

TEST_F(PageLabelTable, PagesBeforeALabel) {
  for (const JsonValue* row : cases(table_, "letters_before")) {
    SCOPED_TRACE(case_id(*row));
    EXPECT_EQ(letters_before_label(text(at(*row, "label")), whole(at(*row, "n"))),
              text(at(*row, "expected")));
  }
}

TEST_F(PageLabelTable, PagesAfterALabel) {
  for (const JsonValue* row : cases(table_, "letters_after")) {
    SCOPED_TRACE(case_id(*row));
    const std::vector<std::string> used_list = texts(at(*row, "used"));
    // The set drops the order and any duplicates of the fixture's list; its transparent comparator
    // allows lookups without building a std::string.
    const std::set<std::string, std::less<>> used(used_list.begin(), used_list.end());
    EXPECT_EQ(letters_after_label(text(at(*row, "label")), whole(at(*row, "n")), used),
              text(at(*row, "expected")));
  }
}

TEST_F(PageLabelTable, MergedLabels) {
  for (const JsonValue* row : cases(table_, "merge")) {
    SCOPED_TRACE(case_id(*row));
    EXPECT_EQ(merge_page_labels(text(at(*row, "first")), text(at(*row, "second"))),
              text(at(*row, "expected")));
  }
}

TEST_F(PageLabelTable, LocksAtTheEndOfAnElementMoveOn) {
  for (const JsonValue* row : cases(table_, "carry_page_locks")) {
    SCOPED_TRACE(case_id(*row));
    const std::vector<ScreenplayElement> elements = elements_from(at(*row, "elements"));
    const auto carried = carry_page_locks(elements);
    const JsonValue& expected = at(*row, "expected");
    // A null "expected" means that the function must return nothing, which is distinct from
    // returning an empty list.
    if (expected.is_null()) {
      EXPECT_FALSE(carried.has_value());
      continue;
    }
    // These assertions end the whole test, later rows included, because the loop below
    // dereferences the optional and indexes both lists by the same i.
    ASSERT_TRUE(carried.has_value());
    ASSERT_EQ(carried->size(), items(expected).size());
    for (std::size_t i = 0; i < carried->size(); ++i) {
      std::vector<PageLock> locks;
      // A lock is written as a pair: its text first, its whole number second.
      for (const JsonValue& lock : items(items(expected)[i])) {
        locks.push_back({text(items(lock).at(0)), whole(items(lock).at(1))});
      }
      EXPECT_EQ((*carried)[i].page_locks, locks) << "element " << i;
      EXPECT_EQ((*carried)[i].text, elements[i].text);
    }
  }
}

}  // namespace
}  // namespace brevane::core
