/*
 * Turns values into JSON text by appending to one string, either the writer's own or one the
 * caller passes in. Each value method first calls before_value, which puts in the comma and line
 * break the position needs; key does this for a member and leaves after_key_ set so that the value
 * behind it adds nothing. has_items_ holds one flag per open container, so each begin call needs
 * its matching end call, and key may be called only inside an open object.
 */
#include "brevane/json/json_write.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "brevane/json/json_number.hpp"

namespace brevane::json {

namespace {

constexpr std::array<bool, 256> make_escape_table() {
  std::array<bool, 256> table{};
  // Bytes from 0x80 up stay false, so UTF-8 sequences are copied through unescaped.
  for (int c = 0; c < 0x20; ++c) table[static_cast<std::size_t>(c)] = true;
  table['"'] = true;
  table['\\'] = true;
  return table;
}
constexpr std::array<bool, 256> needs_escape = make_escape_table();

// True when one of the eight bytes of `word` needs an escape: a control
// byte, a quotation mark or a backslash (the classic has-zero-byte test on
// the word and on its XOR with each mark). Text is mostly long runs of
// plain bytes, which this skips a word at a time.
bool word_needs_escape(std::uint64_t word) {
  constexpr std::uint64_t ones = 0x0101010101010101;
  constexpr std::uint64_t highs = 0x8080808080808080;
  const auto has_zero = [](std::uint64_t x) { return (x - ones) & ~x & highs; };
  // A byte below 0x20 borrows and sets its high bit: 0x1F - 0x20 gives 0xFF. Masking with ~word
  // drops bytes that had the bit already, such as 0xC3. A borrow can wrongly mark the next byte
  // up, but only after a true match below it, so the answer for the whole word is still exact.
  const std::uint64_t control = (word - ones * 0x20) & ~word & highs;
  return (control | has_zero(word ^ (ones * '"')) | has_zero(word ^ (ones * '\\'))) != 0;
}

template <class Integer>
void append_integer(std::string& out, Integer number) {
  // The longest results, such as -9223372036854775808, take 20 characters, so to_chars has room
  // and its error code needs no check.
  char buffer[24];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
  out.append(buffer, end);
}

}  // namespace

void append_json_string(std::string& out, std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  out += '"';
  // Start of the plain bytes not yet copied; they are appended in one go when an escape or the end
  // is reached.
  std::size_t run = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    while (i + 8 <= text.size()) {
      std::uint64_t word;
      // memcpy reads the word at any alignment.
      std::memcpy(&word, text.data() + i, sizeof word);
      if (word_needs_escape(word)) break;
      i += 8;
    }
    // The word loop can stop exactly at the end, where text[i] must not be read.
    if (i == text.size()) break;
    // char may be signed, and a byte such as 0xC3 would then give a negative index.
    auto c = static_cast<unsigned char>(text[i]);
    if (!needs_escape[c]) continue;
    out.append(text.data() + run, i - run);
    run = i + 1;
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\r':
        out += "\\r";
        break;
      default: {
        const char escape[6] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0x0F]};
        out.append(escape, sizeof escape);
      }
    }
  }
  out.append(text.data() + run, text.size() - run);
  out += '"';
}

JsonWriter::JsonWriter(JsonStyle style) : out_(own_), pretty_(style == JsonStyle::pretty) {}

// Text already in the caller's string is kept; output goes after it.
JsonWriter::JsonWriter(std::string& out, JsonStyle style)
    : out_(out), pretty_(style == JsonStyle::pretty) {}

void JsonWriter::new_line() {
  out_ += '\n';
  // Two spaces for each open container, so callers must update has_items_ first.
  out_.append(2 * has_items_.size(), ' ');
}

void JsonWriter::before_value() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (has_items_.empty()) return;  // the top-level value
  if (has_items_.back()) out_ += ',';
  has_items_.back() = true;
  if (pretty_) new_line();
}

void JsonWriter::open(char bracket) {
  // Runs before the push, because the new container is itself an item of the one around it.
  before_value();
  out_ += bracket;
  has_items_.push_back(false);
}

void JsonWriter::close(char bracket) {
  bool had_items = has_items_.back();
  // Popped before new_line, so the closing bracket lines up with the outer level. An empty
  // container stays on one line, as [] or {}.
  has_items_.pop_back();
  if (pretty_ && had_items) new_line();
  out_ += bracket;
}

void JsonWriter::begin_object() {
  open('{');
}
void JsonWriter::end_object() {
  close('}');
}
void JsonWriter::begin_array() {
  open('[');
}
void JsonWriter::end_array() {
  close(']');
}

void JsonWriter::key(std::string_view name) {
  if (has_items_.back()) out_ += ',';
  has_items_.back() = true;
  if (pretty_) new_line();
  append_json_string(out_, name);
  if (pretty_) {
    out_ += ": ";
  } else {
    out_ += ':';
  }
  after_key_ = true;
}

void JsonWriter::string(std::string_view text) {
  before_value();
  append_json_string(out_, text);
}

void JsonWriter::u64(std::uint64_t number) {
  before_value();
  append_integer(out_, number);
}

void JsonWriter::i64(std::int64_t number) {
  before_value();
  append_integer(out_, number);
}

void JsonWriter::f64(double number) {
  before_value();
  append_f64(out_, number);
}

void JsonWriter::f32(float number) {
  before_value();
  append_f32(out_, number);
}

void JsonWriter::boolean(bool flag) {
  before_value();
  out_ += flag ? "true" : "false";
}

void JsonWriter::null() {
  before_value();
  out_ += "null";
}

// Recurses once per nesting level, so stack use grows with the depth of the tree. Each accessor is
// dereferenced unchecked because kind() has already picked the matching one.
void JsonWriter::value(const JsonValue& json) {
  switch (json.kind()) {
    case JsonKind::null:
      null();
      break;
    case JsonKind::boolean:
      boolean(*json.as_bool());
      break;
    case JsonKind::unsigned_integer:
      u64(*json.as_unsigned());
      break;
    case JsonKind::negative_integer:
      i64(*json.as_negative());
      break;
    case JsonKind::floating:
      f64(*json.as_double());
      break;
    case JsonKind::string:
      string(*json.as_string());
      break;
    case JsonKind::array:
      begin_array();
      for (const JsonValue& item : *json.as_array()) value(item);
      end_array();
      break;
    case JsonKind::object:
      begin_object();
      for (const JsonMember& member : *json.as_object()) {
        key(member.key);
        value(member.value);
      }
      end_object();
      break;
  }
}

std::string write_json(const JsonValue& json, JsonStyle style) {
  JsonWriter writer(style);
  writer.value(json);
  return std::move(writer).finish();
}

}  // namespace brevane::json
