/*
 * Turns the values of a parsed JSON tree into typed C++ values and words the failure when one does
 * not fit. Most readers ask the value for a pointer of the kind they want, take a null pointer as
 * the wrong kind, and write the output only once the checks have passed. A value of the wrong kind
 * fails as an invalid type, while one of the right kind but out of range fails as an invalid
 * value. Both texts quote the offending value through describe_value, so its wording is part of
 * every such message.
 */
#include "brevane/json/json_read.hpp"

#include <cmath>
#include <limits>

#include "brevane/json/json_number.hpp"

namespace brevane::json {

namespace {

void append_hex_escape(std::string& out, std::uint32_t code_point) {
  static constexpr char hex[] = "0123456789abcdef";
  char digits[8];
  int n = 0;
  do {
    digits[n++] = hex[code_point & 0x0F];
    code_point >>= 4;
  } while (code_point != 0);
  out += "\\u{";
  while (n > 0) out += digits[--n];
  out += '}';
}

// Quotes the text so that control characters show in a message. In the switch, `continue` moves on
// to the next byte of the text, while `break` leaves only the switch and lets the tests below it
// decide.
void append_described_string(std::string& out, std::string_view text) {
  out += '"';
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '"':
        out += "\\\"";
        continue;
      case '\\':
        out += "\\\\";
        continue;
      case '\t':
        out += "\\t";
        continue;
      case '\r':
        out += "\\r";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\0':
        out += "\\0";
        continue;
      default:
        break;
    }
    if (c < 0x20 || c == 0x7F) {
      append_hex_escape(out, c);
    } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
      // U+0080..U+009F, the C1 controls, encoded as C2 80..C2 9F.
      append_hex_escape(out, static_cast<unsigned char>(text[i + 1]));
      ++i;
    } else {
      out += text[i];
    }
  }
  out += '"';
}

// A u64 that fits `Max`, or the matching refusal for `expected`.
template <class Unsigned>
ReadResult read_unsigned(const JsonValue& json, Unsigned& out, std::string_view expected) {
  // An integer of the wrong size or sign has the right kind, so it is an invalid value: 300 read
  // as u8 gives "invalid value: integer `300`, expected u8". A floating number such as 1.0 is an
  // invalid type even when it is whole.
  if (const std::uint64_t* number = json.as_unsigned()) {
    if (*number > std::numeric_limits<Unsigned>::max()) return invalid_value(json, expected);
    out = static_cast<Unsigned>(*number);
    return {};
  }
  if (json.as_negative() != nullptr) return invalid_value(json, expected);
  return invalid_type(json, expected);
}

}  // namespace

// Names scalars together with their value, but arrays and objects by kind alone, which keeps a
// message short however large the container is.
std::string describe_value(const JsonValue& found) {
  std::string out;
  switch (found.kind()) {
    case JsonKind::null:
      return "null";
    case JsonKind::boolean:
      return *found.as_bool() ? "boolean `true`" : "boolean `false`";
    case JsonKind::unsigned_integer:
      return "integer `" + std::to_string(*found.as_unsigned()) + "`";
    case JsonKind::negative_integer:
      return "integer `" + std::to_string(*found.as_negative()) + "`";
    case JsonKind::floating: {
      // A tree built in memory can hold what text cannot: name it plainly.
      double value = *found.as_double();
      out = "floating point `";
      if (std::isnan(value)) {
        out += "NaN";
      } else if (std::isinf(value)) {
        out += value < 0 ? "-inf" : "inf";
      } else {
        append_f64(out, value);
      }
      out += '`';
      return out;
    }
    case JsonKind::string:
      out = "string ";
      append_described_string(out, *found.as_string());
      return out;
    case JsonKind::array:
      return "sequence";
    case JsonKind::object:
      return "map";
  }
  // Reached only when the kind matches none of the cases, with the text still empty.
  return out;
}

core::Failure<std::string> invalid_type(const JsonValue& found, std::string_view expected) {
  return core::fail("invalid type: " + describe_value(found) + ", expected " +
                    std::string(expected));
}

core::Failure<std::string> invalid_value(const JsonValue& found, std::string_view expected) {
  return core::fail("invalid value: " + describe_value(found) + ", expected " +
                    std::string(expected));
}

core::Failure<std::string> missing_field(std::string_view key) {
  return core::fail("missing field `" + std::string(key) + "`");
}

core::Failure<std::string> invalid_length(std::size_t length, std::string_view expected) {
  return core::fail("invalid length " + std::to_string(length) + ", expected " +
                    std::string(expected));
}

// The wording follows the number of names: one gives "expected `a`", two give "`a` or `b`", and
// three or more give "one of `a`, `b`, `c`".
core::Failure<std::string> unknown_variant(std::string_view name,
                                           std::span<const std::string_view> names) {
  std::string message = "unknown variant `" + std::string(name) + "`, expected ";
  if (names.size() >= 3) message += "one of ";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) message += names.size() == 2 ? " or " : ", ";
    message += '`';
    message += names[i];
    message += '`';
  }
  return core::fail(std::move(message));
}

ReadResult field_rules::string(const JsonValue& json, std::string& out) {
  const JsonString* text = json.as_string();
  if (text == nullptr) return invalid_type(json, "a string");
  out = *text;
  return {};
}

// Null clears the output and counts as success. Any other value is read into a local first, so a
// failure leaves the earlier content of `out` as it was.
ReadResult field_rules::optional_string(const JsonValue& json, std::optional<std::string>& out) {
  if (json.is_null()) {
    out.reset();
    return {};
  }
  std::string text;
  if (ReadResult result = read_string(json, text); !result) return result;
  out = std::move(text);
  return {};
}

ReadResult field_rules::boolean(const JsonValue& json, bool& out) {
  const bool* flag = json.as_bool();
  if (flag == nullptr) return invalid_type(json, "a boolean");
  out = *flag;
  return {};
}

ReadResult field_rules::u8(const JsonValue& json, std::uint8_t& out) {
  return read_unsigned(json, out, "u8");
}

ReadResult field_rules::u32(const JsonValue& json, std::uint32_t& out) {
  return read_unsigned(json, out, "u32");
}

ReadResult field_rules::optional_u32(const JsonValue& json, std::optional<std::uint32_t>& out) {
  if (json.is_null()) {
    out.reset();
    return {};
  }
  std::uint32_t number = 0;
  if (ReadResult result = read_u32(json, number); !result) return result;
  out = number;
  return {};
}

// The output has 64 bits on every platform, so the range test in read_unsigned cannot refuse a
// non-negative integer here; this differs from u64 only in the name that a failure shows.
ReadResult field_rules::usize(const JsonValue& json, std::uint64_t& out) {
  return read_unsigned(json, out, "usize");
}

ReadResult field_rules::u64(const JsonValue& json, std::uint64_t& out) {
  return read_unsigned(json, out, "u64");
}

ReadResult field_rules::f32(const JsonValue& json, float& out) {
  double number = 0;
  // The inner failure is dropped and built anew, because it would name f64 as the expected type.
  if (!read_f64(json, number)) return invalid_type(json, "f32");
  // Converting a double beyond the float range is undefined behaviour, so
  // values from the rounding midpoint past FLT_MAX on become infinity here,
  // exactly as round-to-nearest would give.
  constexpr double overflow = 0x1.ffffffp127;
  // FLT_MAX is 0x1.fffffep127 and the next step would be 0x1p128, so the midpoint is
  // 0x1.ffffffp127. A tie goes to the even neighbour, which is infinity, hence `>=`. Values
  // between FLT_MAX and the midpoint still round down to FLT_MAX in the cast, and NaN fails the
  // comparison and passes through as NaN.
  if (std::fabs(number) >= overflow) {
    constexpr float infinity = std::numeric_limits<float>::infinity();
    out = number > 0 ? infinity : -infinity;
  } else {
    out = static_cast<float>(number);
  }
  return {};
}

// Integers are accepted as well as floating numbers. Beyond 2^53 the conversion may round:
// 9007199254740993 becomes 9007199254740992.
ReadResult field_rules::f64(const JsonValue& json, double& out) {
  switch (json.kind()) {
    case JsonKind::unsigned_integer:
      out = static_cast<double>(*json.as_unsigned());
      return {};
    case JsonKind::negative_integer:
      out = static_cast<double>(*json.as_negative());
      return {};
    case JsonKind::floating:
      out = *json.as_double();
      return {};
    default:
      return invalid_type(json, "f64");
  }
}

ReadResult field_rules::finite_f64(const JsonValue& json, double& out) {
  double number = 0;
  if (ReadResult result = f64(json, number); !result) return result;
  // A tree built in memory can hold NaN or an infinity, which f64 lets through; here the kind is
  // right, so the refusal is an invalid value.
  if (!std::isfinite(number)) return invalid_value(json, "f64");
  out = number;
  return {};
}

ReadResult field_rules::uuid(const JsonValue& json, core::Uuid& out) {
  const JsonString* text = json.as_string();
  if (text == nullptr) return invalid_type(json, "a formatted UUID string");
  core::Result<core::Uuid> uuid = core::parse_uuid(*text);
  // A string that is no UUID keeps the UUID parser's own reason behind a prefix, rather than being
  // quoted like other bad values.
  if (!uuid) return core::fail("UUID parsing failed: " + uuid.error());
  out = *uuid;
  return {};
}

ReadResult field_rules::optional_uuid(const JsonValue& json, std::optional<core::Uuid>& out) {
  if (json.is_null()) {
    out.reset();
    return {};
  }
  core::Uuid uuid;
  if (ReadResult result = read_uuid(json, uuid); !result) return result;
  out = uuid;
  return {};
}

// Accepts every kind, null included, so it has no failure path.
ReadResult field_rules::any(const JsonValue& json, JsonValue& out) {
  out = json;
  return {};
}

// Limits a count to what fits in 1 MiB: a length of 1000000 with 64-byte items gives 16384, while
// a length of 10 stays 10. The inner maximum prevents division by zero, and the outer one still
// allows one item when a single item exceeds the budget.
std::size_t list_reserve_count(std::size_t length, std::size_t item_size) {
  constexpr std::size_t budget = std::size_t{1} << 20;
  return std::min(length, std::max<std::size_t>(1, budget / std::max<std::size_t>(1, item_size)));
}

}  // namespace brevane::json
