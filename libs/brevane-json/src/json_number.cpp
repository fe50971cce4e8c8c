/*
 * Writes floating-point numbers as JSON text with the shortest digits that read back to the same
 * value. `to_chars` supplies digits and exponent, which are then laid out as a plain decimal or
 * with an exponent, depending on magnitude. Floats are never widened to double, which would bring
 * extra digits.
 */
#include "brevane/json/json_number.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace brevane::json {

namespace {

// Lays out the shortest scientific text of to_chars ("-d.ddde+XX") in the
// JSON form described in the header.
void append_scientific(std::string& out, const char* first, const char* last) {
  if (*first == '-') {
    out += '-';
    ++first;
  }
  const char* e =
      static_cast<const char*>(std::memchr(first, 'e', static_cast<std::size_t>(last - first)));
  // Significant digits without the point.
  char digits[32];
  std::size_t n = 0;
  for (const char* p = first; p < e; ++p) {
    if (*p != '.') digits[n++] = *p;
  }
  int exponent = 0;
  // `from_chars` rejects a leading "+", so it is stepped over.
  std::from_chars(e + 1 + (e[1] == '+'), last, exponent);
  const int k = exponent + 1;  // value = 0.d1..dn x 10^k
  const std::string_view d(digits, n);
  if (k > 0 && k <= 16) {
    const auto whole = static_cast<std::size_t>(k);
    // 1.5e+03 has digits 15 and k = 4, giving "1500.0"; the ".0" keeps it a float when read back.
    if (n <= whole) {
      out += d;
      out.append(whole - n, '0');
      out += ".0";
    } else {
      out += d.substr(0, whole);
      out += '.';
      out += d.substr(whole);
    }
  } else if (k > -5 && k <= 0) {
    // 1.5e-04 has k = -3, so three zeros precede the digits: "0.00015".
    out += "0.";
    out.append(static_cast<std::size_t>(-k), '0');
    out += d;
  } else {
    // 1e+16 has k = 17 and becomes "1e16".
    out += d[0];
    if (n > 1) {
      out += '.';
      out += d.substr(1);
    }
    out += 'e';
    char buffer[8];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, k - 1).ptr;
    out.append(buffer, end);
  }
}

template <class Float>
void append_float(std::string& out, Float value) {
  // JSON has no infinity or NaN.
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  append_scientific(out, buffer, result.ptr);
}

}  // namespace

void append_f64(std::string& out, double value) {
  append_float(out, value);
}

void append_f32(std::string& out, float value) {
  append_float(out, value);
}

std::string format_f64(double value) {
  std::string out;
  append_f64(out, value);
  return out;
}

std::string format_f32(float value) {
  std::string out;
  append_f32(out, value);
  return out;
}

}  // namespace brevane::json
