/*
 * Parses strict YYYY-MM-DD text into a checked calendar date and rewrites it as MM/DD/YYYY for
 * display.
 */
#include "brevane/core/dates.hpp"

namespace brevane::core {

namespace {

bool is_ascii_digit(char c) {
  return c >= '0' && c <= '9';
}

/// The value of `count` ASCII digits at `text[at]`, or none when one is not
/// a digit.
std::optional<unsigned> digits_at(std::string_view text, std::size_t at, std::size_t count) {
  unsigned value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (!is_ascii_digit(text[i])) return std::nullopt;
    value = value * 10 + static_cast<unsigned>(text[i] - '0');
  }
  return value;
}

// Only pads: a value wider than `width` is written in full.
void append_padded(std::string& out, unsigned value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) out.append(width - digits.size(), '0');
  out += digits;
}

}  // namespace

// By these rules 2000 is a leap year and 1900 is not.
bool is_leap_year(unsigned year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

unsigned days_in_month(unsigned year, unsigned month) {
  switch (month) {
    case 2:
      return is_leap_year(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
      return 31;
    default:
      // Month 0 or 13 gets no days, which lets `parse_iso_date` reject it through the day check
      // alone.
      return 0;
  }
}

std::optional<CalendarDate> parse_iso_date(std::string_view text) {
  // The length must be checked first, since `digits_at` reads without testing bounds.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto year = digits_at(text, 0, 4);
  const auto month = digits_at(text, 5, 2);
  const auto day = digits_at(text, 8, 2);
  if (!year || !month || !day) return std::nullopt;
  // Rejects days the month lacks: 2023-02-29 fails because 29 exceeds 28.
  if (*day < 1 || *day > days_in_month(*year, *month)) return std::nullopt;
  return CalendarDate{static_cast<std::uint16_t>(*year), static_cast<std::uint8_t>(*month),
                      static_cast<std::uint8_t>(*day)};
}

// Text that is not a valid date is returned unchanged; "2024-03-05" becomes "03/05/2024".
std::string format_us_date(std::string_view text) {
  const auto date = parse_iso_date(text);
  if (!date) return std::string(text);
  std::string shown;
  shown.reserve(10);
  append_padded(shown, date->month, 2);
  shown += '/';
  append_padded(shown, date->day, 2);
  shown += '/';
  append_padded(shown, date->year, 4);
  return shown;
}

}  // namespace brevane::core
