/*
 * Checks date parsing and display against shared table rows, and month lengths against fixed
 * values.
 */
#include "brevane/core/dates.hpp"

#include "case_table.hpp"

namespace brevane::core {
namespace {

using namespace model_cases;

class DateTable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { table_ = test_support::load_fixture("model/dates.json"); }
  static inline JsonValue table_;
};

TEST_F(DateTable, StoredDatesNameRealDays) {
  for (const JsonValue* row : cases(table_, "iso_dates")) {
    SCOPED_TRACE(case_id(*row));
    const auto parsed = parse_iso_date(text(at(*row, "text")));
    const JsonValue& expected = at(*row, "expected");
    if (expected.is_null()) {
      EXPECT_FALSE(parsed.has_value());
      // A null row is finished once parsing has failed as expected; the code below needs both a
      // parsed date and an array of three parts.
      continue;
    }
    const JsonArray& parts = items(expected);
    ASSERT_TRUE(parsed.has_value());
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parsed->year, whole(parts[0]));
    EXPECT_EQ(parsed->month, whole(parts[1]));
    EXPECT_EQ(parsed->day, whole(parts[2]));
  }
}

TEST_F(DateTable, StoredDatesShowAsMonthDayYear) {
  for (const JsonValue* row : cases(table_, "shown_dates")) {
    SCOPED_TRACE(case_id(*row));
    EXPECT_EQ(format_us_date(text(at(*row, "text"))), text(at(*row, "expected")));
  }
}

TEST(Dates, MonthLengths) {
  // 2100 divides by 100 but not by 400, so it is no leap year, while 2024 is.
  EXPECT_EQ(days_in_month(2024, 2), 29u);
  EXPECT_EQ(days_in_month(2100, 2), 28u);
  EXPECT_EQ(days_in_month(2024, 9), 30u);
  // A month outside the calendar gives 0 days, so no day can fall within it.
  EXPECT_EQ(days_in_month(2024, 13), 0u);
}

}  // namespace
}  // namespace brevane::core
