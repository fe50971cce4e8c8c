/*
 * Reads JSON text piece by piece, so that a caller can take a document apart without building a
 * tree of the whole. The caller opens a container, asks for the next member or item until the
 * answer is false, and reads or skips exactly one value after each true. All calls share one
 * position, a count of nesting levels left and one flag per open container that tells whether a
 * comma is due. A value is first scanned to find its end and check its syntax, then built directly
 * if it is simple or else by the parser. Failures carry a line and column counted from the start
 * of the whole text.
 */
#include "brevane/json/json_text_reader.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "brevane/json/json_parse.hpp"

namespace brevane::json {

namespace {

// The value of a scanned token that needs no parser: the three words, a
// string of ASCII without escapes and a non-negative integer of at most 18
// digits, built as `parse_json` builds them. The scan has checked the
// syntax; everything else goes through the parser.
std::optional<JsonValue> simple_value(std::string_view token) {
  if (token == "null") return JsonValue();
  if (token == "true") return JsonValue(true);
  if (token == "false") return JsonValue(false);
  if (token.size() >= 2 && token.front() == '"') {
    const std::string_view inner = token.substr(1, token.size() - 2);
    // Escapes need decoding and bytes from 0x80 up need a UTF-8 check, so either sends the string
    // to the parser.
    if (std::all_of(inner.begin(), inner.end(),
                    [](char c) { return c != '\\' && static_cast<unsigned char>(c) < 0x80; }))
      return JsonValue(JsonString(inner));
    return std::nullopt;
  }
  // The largest 18-digit number, 999999999999999999, is well below 2^64, so the sum cannot
  // overflow. A minus sign, a point or an exponent fails the digit test and leaves the number to
  // the parser.
  if (!token.empty() && token.size() <= 18 &&
      std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    std::uint64_t number = 0;
    for (char c : token) number = number * 10 + static_cast<std::uint64_t>(c - '0');
    return JsonValue(number);
  }
  return std::nullopt;
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool is_hex_digit(char c) {
  return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

constexpr std::string_view eof_in_list = "EOF while parsing a list";
constexpr std::string_view eof_in_object = "EOF while parsing an object";
constexpr std::string_view eof_in_value = "EOF while parsing a value";

}  // namespace

JsonTextReader::JsonTextReader(std::string_view text, std::size_t nesting_budget)
    : text_(text), levels_left_(nesting_budget) {}

// Moves past white space but does not consume the byte it returns. A zero byte in the text looks
// the same as the end; at_end tells them apart.
char JsonTextReader::peek() {
  skip_white_space();
  return pos_ < text_.size() ? text_[pos_] : '\0';
}

bool JsonTextReader::at_end() {
  skip_white_space();
  return pos_ == text_.size();
}

ReadResult JsonTextReader::begin_object() {
  return open('{');
}

ReadResult JsonTextReader::begin_array() {
  return open('[');
}

// The position, the level count and the flags change only after every check has passed, so a
// failed call leaves the reader in front of the byte it refused.
ReadResult JsonTextReader::open(char bracket) {
  skip_white_space();
  if (pos_ == text_.size()) return fail_eof(eof_in_value);
  if (text_[pos_] != bracket) {
    return fail_here(bracket == '{' ? "expected `{`" : "expected `[`");
  }
  // One level is held back: with a budget of 3, two containers can be open at once and the third
  // is refused.
  if (levels_left_ <= 1) return fail_here("recursion limit exceeded");
  ++pos_;
  --levels_left_;
  has_items_.push_back(false);
  return {};
}

// Undoes what open did. The position must be on the closing bracket.
void JsonTextReader::close() {
  ++pos_;
  ++levels_left_;
  has_items_.pop_back();
}

// On true, `key` is set and the position is just past the colon, ready for the value. On false,
// the closing brace has been consumed and the object is finished. Repeated keys are handed out as
// they come, so noticing them is up to the caller.
core::Result<bool> JsonTextReader::next_member(std::string& key) {
  skip_white_space();
  if (pos_ == text_.size()) return fail_eof(eof_in_object);
  if (text_[pos_] == '}') {
    close();
    return false;
  }
  // The flag is false only before the first member, where a comma would be wrong; from then on a
  // comma must come first.
  if (has_items_.back()) {
    if (text_[pos_] != ',') return fail_here("expected `,` or `}`");
    ++pos_;
    skip_white_space();
    if (pos_ == text_.size()) return fail_eof(eof_in_value);
    if (text_[pos_] == '}') return fail_here("trailing comma");
  }
  has_items_.back() = true;
  if (text_[pos_] != '"') return fail_here("key must be a string");
  // The quotation mark has been checked, so a successful read can only give a string, and
  // as_string below cannot return null. Going through read_value also decodes escapes in the key.
  core::Result<JsonValue> name = read_value();
  if (!name) return core::fail(std::move(name).error());
  key = std::move(*name->as_string());
  skip_white_space();
  if (pos_ == text_.size()) return fail_eof(eof_in_object);
  if (text_[pos_] != ':') return fail_here("expected `:`");
  ++pos_;
  return true;
}

core::Result<bool> JsonTextReader::next_item() {
  skip_white_space();
  if (pos_ == text_.size()) return fail_eof(eof_in_list);
  if (text_[pos_] == ']') {
    close();
    return false;
  }
  if (has_items_.back()) {
    if (text_[pos_] != ',') return fail_here("expected `,` or `]`");
    ++pos_;
    skip_white_space();
    // Text that ends after the comma is not refused here: the call returns true, and reading the
    // item then reports the end of the text.
    if (pos_ < text_.size() && text_[pos_] == ']') return fail_here("trailing comma");
  }
  has_items_.back() = true;
  return true;
}

// Leaves the position just past the value. If only the building fails, the position is there too,
// although the failure names the value's start.
core::Result<JsonValue> JsonTextReader::read_value() {
  skip_white_space();
  const std::size_t start = pos_;
  // The value may open containers while one level is left over.
  if (ReadResult scanned = scan_value(levels_left_ > 0 ? levels_left_ - 1 : 0); !scanned) {
    return core::fail(std::move(scanned).error());
  }
  // The scan has checked the syntax and the nesting; the parser builds the
  // value and finds what is left: invalid UTF-8, an unpaired surrogate
  // escape, a number too large for a double. Its own position counts from
  // the value's start, so the failure is placed at that start instead.
  const std::string_view token = text_.substr(start, pos_ - start);
  if (std::optional<JsonValue> simple = simple_value(token)) return std::move(*simple);
  core::Result<JsonValue> parsed = parse_json(token);
  if (!parsed) {
    std::string message = std::move(parsed).error();
    // Cuts the parser's own position off the message. If there is none, rfind gives npos, the
    // minimum becomes the message's size and nothing is erased.
    message.erase(std::min(message.size(), message.rfind(" at line ")));
    return fail_at(start + 1, message);
  }
  return parsed;
}

// Needs no depth limit because the scan does not recurse. Only the syntax is checked, so invalid
// UTF-8 or an unpaired surrogate escape passes in a skipped value.
ReadResult JsonTextReader::skip_value() {
  return scan_value(std::numeric_limits<std::size_t>::max());
}

// Places the failure at the last byte consumed, whereas fail_here points at the byte about to be
// read.
core::Failure<std::string> JsonTextReader::fail(std::string_view message) const {
  return fail_at(pos_, message);
}

void JsonTextReader::skip_white_space() {
  while (pos_ < text_.size()) {
    const char c = text_[pos_];
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
    ++pos_;
  }
}

// `stop` lies just past the byte at which reading stopped.
core::Failure<std::string> JsonTextReader::fail_at(std::size_t stop,
                                                   std::string_view message) const {
  std::size_t line = 1;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < stop && i < text_.size(); ++i) {
    if (text_[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  }
  return core::fail(std::string(message) + " at line " + std::to_string(line) + " column " +
                    std::to_string(stop - line_start));
}

core::Failure<std::string> JsonTextReader::fail_here(std::string_view message) const {
  return fail_at(pos_ + 1, message);
}

core::Failure<std::string> JsonTextReader::fail_eof(std::string_view message) const {
  return fail_at(text_.size(), message);
}

// Steps over one value without recursion: `closers` holds the bracket each
// open container waits for, so hostile nesting costs memory, not stack.
ReadResult JsonTextReader::scan_value(std::size_t allowed_depth) {
  // For [1,{"a":2}] the stack grows to "]" at the first bracket, to "]}" at the brace, and shrinks
  // again as the two closing brackets are met; the value ends when it is empty.
  std::vector<char> closers;
  for (;;) {
    skip_white_space();
    if (pos_ == text_.size()) return fail_eof(eof_in_value);
    const char c = text_[pos_];
    // Stays true for scalars and empty containers. It turns false when a container has just been
    // entered or a comma passed, meaning that another value must follow.
    bool complete = true;
    if (c == '[' || c == '{') {
      // An allowed depth of 0 still lets scalars through but refuses any container.
      if (closers.size() >= allowed_depth) return fail_here("recursion limit exceeded");
      ++pos_;
      closers.push_back(c == '[' ? ']' : '}');
      skip_white_space();
      if (pos_ == text_.size()) return fail_eof(c == '[' ? eof_in_list : eof_in_object);
      // An empty container is complete at once; this is the only place where a closing bracket may
      // directly follow an opening one.
      if (text_[pos_] == closers.back()) {
        ++pos_;
        closers.pop_back();
      } else {
        // The key and its colon are consumed here, so the top of the loop sees only values, in
        // objects and lists alike.
        if (c == '{') {
          if (ReadResult key = scan_key(); !key) return key;
        }
        complete = false;
      }
    } else if (c == '"') {
      if (ReadResult text = scan_string(); !text) return text;
    } else if (c == '-' || is_digit(c)) {
      if (ReadResult number = scan_number(); !number) return number;
    } else if (c == 't') {
      if (ReadResult word = scan_word("true"); !word) return word;
    } else if (c == 'f') {
      if (ReadResult word = scan_word("false"); !word) return word;
    } else if (c == 'n') {
      if (ReadResult word = scan_word("null"); !word) return word;
    } else {
      return fail_here("expected value");
    }
    // After a complete value: close what the text closes here, or move on
    // to the next item or member.
    while (complete) {
      // Returns without looking at what follows the value; that is left to the next call.
      if (closers.empty()) return {};
      skip_white_space();
      const bool list = closers.back() == ']';
      if (pos_ == text_.size()) return fail_eof(list ? eof_in_list : eof_in_object);
      const char next = text_[pos_];
      if (next == closers.back()) {
        ++pos_;
        closers.pop_back();
      } else if (next == ',') {
        ++pos_;
        skip_white_space();
        // If the text ends after the comma instead, the key scan or the next turn of the loop
        // reports the missing value.
        if (pos_ < text_.size() && text_[pos_] == closers.back())
          return fail_here("trailing comma");
        if (!list) {
          if (ReadResult key = scan_key(); !key) return key;
        }
        complete = false;
      } else {
        return fail_here(list ? "expected `,` or `]`" : "expected `,` or `}`");
      }
    }
  }
}

// Checks a key without building it and stops just past the colon.
ReadResult JsonTextReader::scan_key() {
  skip_white_space();
  if (pos_ == text_.size()) return fail_eof(eof_in_value);
  if (text_[pos_] != '"') return fail_here("key must be a string");
  if (ReadResult key = scan_string(); !key) return key;
  skip_white_space();
  if (pos_ == text_.size()) return fail_eof(eof_in_object);
  if (text_[pos_] != ':') return fail_here("expected `:`");
  ++pos_;
  return {};
}

// At the opening quote; stops just past the closing one.
ReadResult JsonTextReader::scan_string() {
  constexpr std::string_view eof_in_string = "EOF while parsing a string";
  ++pos_;
  for (;;) {
    if (pos_ == text_.size()) return fail_eof(eof_in_string);
    const auto c = static_cast<unsigned char>(text_[pos_]);
    if (c == '"') {
      ++pos_;
      return {};
    }
    // Bytes from 0x80 up pass without a check here; read_value leaves them to the parser.
    if (c < 0x20)
      return fail_here("control character (\\u0000-\\u001F) found while parsing a string");
    ++pos_;
    if (c != '\\') continue;
    if (pos_ == text_.size()) return fail_eof(eof_in_string);
    const char escape = text_[pos_];
    if (escape == 'u') {
      // The position is on the 'u' at first, so each turn steps before it tests. It ends on the
      // fourth digit, and the shared step below then moves past the escape, as it does for the
      // one-letter ones.
      for (int i = 0; i < 4; ++i) {
        ++pos_;
        if (pos_ == text_.size()) return fail_eof(eof_in_string);
        if (!is_hex_digit(text_[pos_])) return fail_here("invalid escape");
      }
    } else if (std::string_view("\"\\/bfnrt").find(escape) == std::string_view::npos) {
      return fail_here("invalid escape");
    }
    ++pos_;
  }
}

// Called on a minus sign or a digit. It stops at the first byte that cannot continue the number,
// so in "1x" the x is left for whoever reads next.
ReadResult JsonTextReader::scan_number() {
  // Demands at least one digit, which is why "-", "1." and "1e+" are refused.
  const auto digits = [&]() -> ReadResult {
    if (pos_ == text_.size()) return fail_eof(eof_in_value);
    if (!is_digit(text_[pos_])) return fail_here("invalid number");
    while (pos_ < text_.size() && is_digit(text_[pos_])) ++pos_;
    return {};
  };
  if (text_[pos_] == '-') ++pos_;
  // A leading zero must stand alone: "0" and "0.5" pass, while "01" is refused at the 1.
  if (pos_ < text_.size() && text_[pos_] == '0') {
    ++pos_;
    if (pos_ < text_.size() && is_digit(text_[pos_])) return fail_here("invalid number");
  } else if (ReadResult whole = digits(); !whole) {
    return whole;
  }
  if (pos_ < text_.size() && text_[pos_] == '.') {
    ++pos_;
    if (ReadResult fraction = digits(); !fraction) return fraction;
  }
  if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
    ++pos_;
    if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
    if (ReadResult exponent = digits(); !exponent) return exponent;
  }
  return {};
}

// Compares byte by byte so that a failure points at the first wrong one: "trux" is refused at
// column 4. What follows the word is not examined.
ReadResult JsonTextReader::scan_word(std::string_view word) {
  for (const char expected : word) {
    if (pos_ == text_.size()) return fail_eof(eof_in_value);
    if (text_[pos_] != expected) return fail_here("expected ident");
    ++pos_;
  }
  return {};
}

// Fails whatever it reads. The value is read in full so that the message can describe it, which
// means that a syntax error inside it is reported first, and a type refusal is placed at the
// value's end.
ReadResult refuse_text_value(JsonTextReader& reader, std::string_view expected) {
  core::Result<JsonValue> value = reader.read_value();
  if (!value) return core::fail(std::move(value).error());
  return reader.fail(invalid_type(*value, expected).error);
}

// Uses the reader's current position, so called right after next_member it points at the colon
// behind the repeated key.
core::Failure<std::string> duplicate_field(const JsonTextReader& reader, std::string_view key) {
  return reader.fail("duplicate field `" + std::string(key) + "`");
}

}  // namespace brevane::json
