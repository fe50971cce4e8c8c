/*
 * Builds compact JSON from a run of calls and places the commas itself. Before a token is added,
 * `separate` looks at the flag left by `key` and at the top of a stack with one entry for each
 * open array or object; `open` pushes an entry and `close` pops it. The order of calls is not
 * checked: a key needs exactly one value after it, and each begin needs its end. Floats are laid
 * out here digit by digit, because their form is part of the hashed text.
 */
#include "signature_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "brevane/json/json_write.hpp"
#include "signature/fdx_signature.hpp"

namespace brevane::fdx {
namespace {

// Lays out shortest digits in the signature form; `plain_low` and
// `plain_high` bound the decimal exponents written without "e".
template <class Float>
void append_float(std::string& out, Float value, int plain_low, int plain_high) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  // The sign comes from the sign bit, so negative zero is written as -0.0; the digits below are
  // then taken from the absolute value.
  if (std::signbit(value)) out += '-';
  char buffer[64];
  // Without a precision, to_chars gives the fewest digits that read back to the same value of this
  // float type, so a float isn't widened to double first.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific);
  const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = scientific.find('e');
  std::string digits;
  for (char c : scientific.substr(0, e)) {
    if (c != '.') digits += c;
  }
  // The exponent belongs to the first digit. For 2.5e-07 the digits are 25 and the exponent is -7,
  // which is below the plain range of a double and is written as 2.5e-7, without the padding zero.
  const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
  const int n = static_cast<int>(digits.size());
  if (exponent < plain_low || exponent > plain_high) {
    out += digits[0];
    if (n > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += 'e';
    out += exponent < 0 ? '-' : '+';
    out += std::to_string(std::abs(exponent));
  } else if (exponent >= n - 1) {
    // No digits are left for the fraction: 1200 has digits 12 and exponent 3, so two zeros and
    // then .0 follow.
    out += digits;
    out.append(static_cast<std::size_t>(exponent - (n - 1)), '0');
    out += ".0";
  } else if (exponent >= 0) {
    // The point falls inside the digits: 12.5 has digits 125 and exponent 1, so two digits stand
    // before it.
    out.append(digits, 0, static_cast<std::size_t>(exponent + 1));
    out += '.';
    out.append(digits, static_cast<std::size_t>(exponent + 1));
  } else {
    // Below one, zeros fill the gap: 0.00025 has exponent -4, so three zeros come before 25.
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
  }
}

}  // namespace

void append_signature_f64(std::string& out, double value) {
  append_float(out, value, -5, 15);
}

void append_signature_f32(std::string& out, float value) {
  append_float(out, value, -6, 12);
}

// A value right after its key takes no comma and uses up the flag. Otherwise the first item of a
// level only marks it as begun, and later items write a comma first. At the top level the stack is
// empty and nothing is added.
void SignatureText::separate() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (!has_items_.empty()) {
    if (has_items_.back()) out_ += ',';
    has_items_.back() = true;
  }
}

// The separator comes before the push, because the new array or object is itself an item of the
// level around it.
void SignatureText::open(char bracket) {
  separate();
  out_ += bracket;
  has_items_.push_back(false);
}

void SignatureText::close(char bracket) {
  out_ += bracket;
  has_items_.pop_back();
}

void SignatureText::key(std::string_view name) {
  separate();
  json::append_json_string(out_, name);
  out_ += ':';
  after_key_ = true;
}

void SignatureText::string(std::string_view text) {
  separate();
  json::append_json_string(out_, text);
}

void SignatureText::optional_string(const std::optional<std::string>& text) {
  if (text) {
    string(*text);
  } else {
    null();
  }
}

void SignatureText::whole(std::uint64_t number) {
  separate();
  out_ += std::to_string(number);
}

void SignatureText::f64(double number) {
  separate();
  append_signature_f64(out_, number);
}

void SignatureText::f32(float number) {
  separate();
  append_signature_f32(out_, number);
}

void SignatureText::boolean(bool flag) {
  separate();
  out_ += flag ? "true" : "false";
}

void SignatureText::null() {
  separate();
  out_ += "null";
}

void SignatureText::uuid(const core::Uuid& id) {
  separate();
  out_ += '"';
  core::append_uuid(out_, id);
  out_ += '"';
}

// The bytes go in unescaped and unchecked, so they must form one complete JSON value.
void SignatureText::raw(std::string_view json) {
  separate();
  out_ += json;
}

void SignatureText::value(const json::JsonValue& json) {
  switch (json.kind()) {
    case json::JsonKind::null:
      null();
      break;
    case json::JsonKind::boolean:
      boolean(*json.as_bool());
      break;
    case json::JsonKind::unsigned_integer:
      whole(*json.as_unsigned());
      break;
    // `whole` takes an unsigned number, so a negative one is written directly and has to call
    // `separate` itself.
    case json::JsonKind::negative_integer:
      separate();
      out_ += std::to_string(*json.as_negative());
      break;
    case json::JsonKind::floating:
      f64(*json.as_double());
      break;
    case json::JsonKind::string:
      string(*json.as_string());
      break;
    case json::JsonKind::array:
      begin_array();
      for (const json::JsonValue& item : *json.as_array()) value(item);
      end_array();
      break;
    case json::JsonKind::object:
      begin_object();
      for (const json::JsonMember& member : *json.as_object()) {
        key(member.key);
        value(member.value);
      }
      end_object();
      break;
  }
}

// Writes members without brackets, so the caller must have an object open; absent fields add
// nothing.
void SignatureText::extra_fields(const core::ExtraFields& fields) {
  if (!fields) return;
  for (const json::JsonMember& member : *fields) {
    key(member.key);
    value(member.value);
  }
}

}  // namespace brevane::fdx
