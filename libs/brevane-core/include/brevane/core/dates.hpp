#pragma once
/// Stored and shown dates.
///
/// Documents store a date as "yyyy-mm-dd" naming a real Gregorian day (pass
/// start and issue dates, the date pages were locked); headers, FDX and the
/// user see it as "mm/dd/yyyy". The user interface holds the same rules.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brevane::core {

/// A calendar day.
struct CalendarDate {
  std::uint16_t year = 0;  ///< 0 ..= 9999
  std::uint8_t month = 0;  ///< 1 ..= 12
  std::uint8_t day = 0;    ///< 1 ..= days of the month

  friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

/// True for Gregorian leap years: divisible by 4 and not by 100, or by 400.
bool is_leap_year(unsigned year);

/// The days of `month` (1 ..= 12) in `year`; 0 for a month outside 1 ..= 12.
unsigned days_in_month(unsigned year, unsigned month);

/// The day a stored date names, or none unless `text` is exactly four ASCII
/// digits, "-", two digits, "-", two digits with a real month and a day
/// inside that month (February 29 only in leap years).
std::optional<CalendarDate> parse_iso_date(std::string_view text);

/// A stored date shown as "mm/dd/yyyy"; any other text is returned unchanged.
std::string format_us_date(std::string_view text);

}  // namespace brevane::core
