#include "brevane/json/json_parse.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "brevane/core/unicode_text.hpp"
#include "json_parse_access.hpp"
#include "json_parse_bytes.hpp"

namespace brevane::json {

namespace {

using namespace parse_bytes;

// The stacks below must move their items when they grow: a copy of a
// pending string would not know where its bytes are.
static_assert(std::is_nothrow_move_constructible_v<JsonValue>);
static_assert(std::is_nothrow_move_constructible_v<JsonMember>);

class Parser {
 public:
  explicit Parser(std::string_view text)
      : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {}

  core::Result<JsonValue> run() {
    core::Result<JsonValue> root{JsonValue{}};
    if (!parse_document(root.value())) return core::fail(error_message());
    return root;
  }

 private:
  struct Frame {
    std::size_t start;          // first index of this container's items in values_/members_
    std::size_t scratch_start;  // where this container's escaped strings begin in scratch_
    bool object;
  };

  bool fail_at(const char* message, const char* position) {
    message_ = message;
    error_at_ = position;
    return false;
  }
  // The offending character is the one at p_; the position lies just past it.
  bool fail_here(const char* message) { return fail_at(message, p_ + 1); }
  bool fail_eof(const char* message) { return fail_at(message, end_); }

  std::string error_message() const {
    std::size_t line = 1;
    const char* line_start = begin_;
    for (const char* q = begin_; q < error_at_; ++q) {
      if (*q == '\n') {
        ++line;
        line_start = q + 1;
      }
    }
    return std::string(message_) + " at line " + std::to_string(line) + " column " +
           std::to_string(error_at_ - line_start);
  }

  void skip_whitespace() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  // Iterative descent: frames_ is the stack of open containers, values_ and
  // members_ hold the items of every open container back to back. Each value
  // is parsed straight into its slot (the root, a new item of the open array
  // or the value of the open object's last member); a closed container moves
  // its items, and the bytes of their pending strings, into one exactly-sized
  // block in the slot it was opened in, which is then the last item of the
  // container around it.
  bool parse_document(JsonValue& root) {
    for (;;) {
      skip_whitespace();
      if (p_ == end_) return fail_eof("EOF while parsing a value");
      if (!parse_value_start(open_slot(root))) return false;
      if (value_pending_) {
        value_pending_ = false;
        continue;  // a container was opened; its first item comes next
      }
      // The value is complete: close as many containers as the text closes here.
      for (;;) {
        if (frames_.empty()) {
          skip_whitespace();
          if (p_ != end_) return fail_here("trailing characters");
          return true;
        }
        const Frame frame = frames_.back();
        bool closed = false;
        if (!(frame.object ? after_object_item(closed) : after_array_item(closed))) return false;
        if (!closed) break;
        frames_.pop_back();
        close_container(frame, root);
      }
    }
  }

  // Where the value about to be parsed goes.
  JsonValue& open_slot(JsonValue& root) {
    if (frames_.empty()) return root;
    if (frames_.back().object) return members_.back().value;
    return values_.emplace_back();
  }

  // The slot of the innermost open container's last item (or the root).
  JsonValue& last_slot(JsonValue& root) {
    if (frames_.empty()) return root;
    return frames_.back().object ? members_.back().value : values_.back();
  }

  void close_container(const Frame& frame, JsonValue& root) {
    if (frame.object) {
      JsonObject object{take_members_sorted(frame.start)};
      members_.resize(frame.start);
      last_slot(root).data.emplace<JsonObject>(std::move(object));
    } else {
      JsonArray array = take_values(frame.start);
      values_.resize(frame.start);
      last_slot(root).data.emplace<JsonArray>(std::move(array));
    }
    scratch_.resize(frame.scratch_start);
  }

  // The bytes of a string that is still pending.
  std::string_view pending_text(const JsonString& text) const {
    const char* source = JsonParseAccess::pending_in_input(text) ? begin_ : scratch_.data();
    return {source + JsonParseAccess::pending_offset(text), JsonParseAccess::pending_size(text)};
  }
  std::string_view key_text(const JsonString& key) const {
    return JsonParseAccess::is_pending(key) ? pending_text(key) : key.view();
  }
  static std::size_t pending_size(const JsonString& text) {
    return JsonParseAccess::is_pending(text) ? JsonParseAccess::pending_size(text) : 0;
  }
  static std::size_t pending_size(const JsonValue& value) {
    const JsonString* text = value.as_string();
    return text != nullptr ? pending_size(*text) : 0;
  }
  // Copies a pending string's bytes to `cursor` and lends them to it.
  void lend(JsonString& text, char*& cursor) const {
    if (!JsonParseAccess::is_pending(text)) return;
    const std::string_view bytes = pending_text(text);
    std::memcpy(cursor, bytes.data(), bytes.size());
    JsonParseAccess::lend(text, cursor);
    cursor += bytes.size();
  }
  void lend(JsonValue& value, char*& cursor) const {
    if (auto* text = std::get_if<JsonString>(&value.data)) lend(*text, cursor);
  }

  // The values from `start` on, moved into one block with their strings.
  JsonArray take_values(std::size_t start) {
    JsonValue* first = values_.data() + start;
    const std::size_t count = values_.size() - start;
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < count; ++i) bytes += pending_size(first[i]);
    JsonValue* items = JsonParseAccess::allocate<JsonValue>(count, bytes);
    char* cursor = reinterpret_cast<char*>(items + count);
    for (std::size_t i = 0; i < count; ++i) {
      JsonValue* item = ::new (static_cast<void*>(items + i)) JsonValue(std::move(first[i]));
      lend(*item, cursor);
    }
    return JsonParseAccess::adopt(items, count);
  }

  // The members from `start` on, moved into one block with their strings in
  // ascending key order, keeping the last of equal keys (what
  // `normalize_object_members` makes). Files keep the writer's field order,
  // so most objects arrive unsorted: the order is found over indices, and
  // every member moves once.
  JsonList<JsonMember> take_members_sorted(std::size_t start) {
    JsonMember* first = members_.data() + start;
    const std::size_t count = members_.size() - start;
    // The keys' bytes are looked up once; the sort compares them often.
    keys_.resize(count);
    order_.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      keys_[i] = key_text(first[i].key);
      order_[i] = i;
    }
    const auto key = [&](std::uint32_t i) { return keys_[i]; };
    bool sorted = true;
    for (std::uint32_t i = 1; i < count && sorted; ++i) sorted = key_less(key(i - 1), key(i));
    bool unique = sorted;
    if (!sorted) {
      const auto before = [&](std::uint32_t a, std::uint32_t b) {
        return key_less(key(a), key(b));
      };
      if (count <= 32) {
        // Insertion sort: stable and without the buffer a stable sort takes.
        for (std::size_t i = 1; i < count; ++i) {
          const std::uint32_t moving = order_[i];
          std::size_t j = i;
          for (; j > 0 && before(moving, order_[j - 1]); --j) order_[j] = order_[j - 1];
          order_[j] = moving;
        }
      } else {
        std::stable_sort(order_.begin(), order_.end(), before);
      }
    }
    // Equal keys now sit together in text order; the last of each run stays.
    const auto kept = [&](std::size_t k) {
      return unique || k + 1 == count || key(order_[k + 1]) != key(order_[k]);
    };
    std::size_t kept_count = 0;
    std::size_t bytes = 0;
    for (std::size_t k = 0; k < count; ++k) {
      if (!kept(k)) continue;
      ++kept_count;
      const JsonMember& member = first[order_[k]];
      bytes += pending_size(member.key) + pending_size(member.value);
    }
    JsonMember* items = JsonParseAccess::allocate<JsonMember>(kept_count, bytes);
    char* cursor = reinterpret_cast<char*>(items + kept_count);
    std::size_t out = 0;
    for (std::size_t k = 0; k < count; ++k) {
      if (!kept(k)) continue;
      JsonMember* member =
          ::new (static_cast<void*>(items + out++)) JsonMember(std::move(first[order_[k]]));
      lend(member->key, cursor);
      lend(member->value, cursor);
    }
    return JsonParseAccess::adopt(items, kept_count);
  }

  // After an array item: "," (another item follows) or "]" (sets `closed`).
  bool after_array_item(bool& closed) {
    skip_whitespace();
    if (p_ == end_) return fail_eof("EOF while parsing a list");
    if (*p_ == ',') {
      ++p_;
      skip_whitespace();
      if (p_ != end_ && *p_ == ']') return fail_here("trailing comma");
      return true;
    }
    if (*p_ == ']') {
      ++p_;
      closed = true;
      return true;
    }
    return fail_here("expected `,` or `]`");
  }

  // After an object value: "," and the next key, or "}" (sets `closed`).
  bool after_object_item(bool& closed) {
    skip_whitespace();
    if (p_ == end_) return fail_eof("EOF while parsing an object");
    if (*p_ == ',') {
      ++p_;
      skip_whitespace();
      if (p_ == end_) return fail_eof("EOF while parsing a value");
      if (*p_ == '}') return fail_here("trailing comma");
      return parse_key();
    }
    if (*p_ == '}') {
      ++p_;
      closed = true;
      return true;
    }
    return fail_here("expected `,` or `}`");
  }

  // At a non-whitespace byte: a key and its colon.
  bool parse_key() {
    if (*p_ != '"') return fail_here("key must be a string");
    members_.emplace_back();
    if (!parse_string(members_.back().key)) return false;
    skip_whitespace();
    if (p_ == end_) return fail_eof("EOF while parsing an object");
    if (*p_ != ':') return fail_here("expected `:`");
    ++p_;
    return true;
  }

  // At the first byte of a value. Scalars complete `value`; "[" and "{" open a
  // frame and set value_pending_ unless the container is empty.
  bool parse_value_start(JsonValue& value) {
    switch (*p_) {
      case '[':
      case '{': {
        bool object = *p_ == '{';
        if (frames_.size() == json_max_depth) return fail_here("recursion limit exceeded");
        ++p_;
        skip_whitespace();
        if (p_ == end_) {
          return fail_eof(object ? "EOF while parsing an object" : "EOF while parsing a list");
        }
        if (*p_ == (object ? '}' : ']')) {
          ++p_;
          if (object) {
            value.data.emplace<JsonObject>();
          } else {
            value.data.emplace<JsonArray>();
          }
          return true;
        }
        frames_.push_back({object ? members_.size() : values_.size(), scratch_.size(), object});
        value_pending_ = true;
        return object ? parse_key() : true;
      }
      case '"':
        return parse_string(value.data.emplace<JsonString>());
      case 't':
        value.data = true;
        return parse_word("true");
      case 'f':
        value.data = false;
        return parse_word("false");
      case 'n':
        return parse_word("null");
      default:
        if (*p_ == '-' || is_digit(*p_)) return parse_number(value);
        return fail_here("expected value");
    }
  }

  bool parse_word(std::string_view word) {
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (p_ == end_) return fail_eof("EOF while parsing a value");
      if (*p_ != word[i]) return fail_here("expected ident");
      ++p_;
    }
    return true;
  }

  bool parse_digits() {
    if (p_ == end_) return fail_eof("EOF while parsing a value");
    if (!is_digit(*p_)) return fail_here("invalid number");
    while (p_ < end_ && is_digit(*p_)) ++p_;
    return true;
  }

  bool parse_number(JsonValue& value) {
    const char* start = p_;
    bool negative = *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_) return fail_eof("EOF while parsing a value");
    std::uint64_t magnitude = 0;
    bool integer_fits = true;
    if (*p_ == '0') {
      ++p_;
      if (p_ < end_ && is_digit(*p_)) return fail_here("invalid number");
    } else if (is_digit(*p_)) {
      for (; p_ < end_ && is_digit(*p_); ++p_) {
        auto digit = static_cast<std::uint64_t>(*p_ - '0');
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
          integer_fits = false;
        } else if (integer_fits) {
          magnitude = magnitude * 10 + digit;
        }
      }
    } else {
      return fail_here("invalid number");
    }
    bool is_float = false;
    if (p_ < end_ && *p_ == '.') {
      ++p_;
      is_float = true;
      if (!parse_digits()) return false;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
      ++p_;
      is_float = true;
      if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (!parse_digits()) return false;
    }
    if (!is_float && integer_fits) {
      if (!negative) {
        value.data = magnitude;
        return true;
      }
      constexpr std::uint64_t min_magnitude = std::uint64_t{1} << 63;
      if (magnitude != 0 && magnitude <= min_magnitude) {
        value.data = magnitude == min_magnitude ? std::numeric_limits<std::int64_t>::min()
                                                : -static_cast<std::int64_t>(magnitude);
        return true;
      }
    }
    double number = 0;
    auto result = std::from_chars(start, p_, number);
    if (result.ec == std::errc::result_out_of_range) {
      if (magnitude_overflows(start, p_)) return fail_at("number out of range", p_);
      number = negative ? -0.0 : 0.0;
    }
    value.data = number;
    return true;
  }

  // Validates one UTF-8 sequence whose lead byte (>= 0x80) is at p_ and steps
  // over it. Overlong forms, surrogates and values past U+10FFFF are refused
  // at the first byte that makes the sequence invalid.
  bool skip_utf8() {
    auto lead = static_cast<unsigned char>(*p_);
    int count = 0;
    unsigned char low = 0x80, high = 0xBF;  // range of the first continuation byte
    if (lead >= 0xC2 && lead <= 0xDF) {
      count = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      count = 2;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      count = 3;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return fail_here("invalid unicode code point");
    }
    ++p_;
    for (int i = 0; i < count; ++i, ++p_) {
      if (p_ == end_) return fail_eof("EOF while parsing a string");
      auto c = static_cast<unsigned char>(*p_);
      if (c < low || c > high) return fail_here("invalid unicode code point");
      low = 0x80;
      high = 0xBF;
    }
    return true;
  }

  // Four hex digits after "\u"; p_ is at the first.
  bool parse_hex4(std::uint32_t& unit) {
    unit = 0;
    for (int i = 0; i < 4; ++i, ++p_) {
      if (p_ == end_) return fail_eof("EOF while parsing a string");
      int digit = hex_value(*p_);
      if (digit < 0) return fail_here("invalid escape");
      unit = unit * 16 + static_cast<std::uint32_t>(digit);
    }
    return true;
  }

  // p_ is just past "\u".
  bool parse_unicode_escape(std::string& out) {
    std::uint32_t unit = 0;
    if (!parse_hex4(unit)) return false;
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      return fail_at("invalid unicode code point", p_);
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (p_ == end_) return fail_eof("EOF while parsing a string");
      if (*p_ != '\\') return fail_here("lone leading surrogate in hex escape");
      ++p_;
      if (p_ == end_) return fail_eof("EOF while parsing a string");
      if (*p_ != 'u') return fail_here("unexpected end of hex escape");
      ++p_;
      std::uint32_t low = 0;
      if (!parse_hex4(low)) return false;
      if (low < 0xDC00 || low > 0xDFFF) return fail_at("invalid unicode code point", p_);
      unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
    core::append_utf8(out, unit);
    return true;
  }

  // p_ is just past a backslash.
  bool parse_escape(std::string& out) {
    if (p_ == end_) return fail_eof("EOF while parsing a string");
    char c = *p_;
    char plain = 0;
    switch (c) {
      case '"':
        plain = '"';
        break;
      case '\\':
        plain = '\\';
        break;
      case '/':
        plain = '/';
        break;
      case 'b':
        plain = '\b';
        break;
      case 'f':
        plain = '\f';
        break;
      case 'n':
        plain = '\n';
        break;
      case 'r':
        plain = '\r';
        break;
      case 't':
        plain = '\t';
        break;
      case 'u':
        ++p_;
        return parse_unicode_escape(out);
      default:
        return fail_here("invalid escape");
    }
    out += plain;
    ++p_;
    return true;
  }

  // Keeps `size` bytes at `offset` (in the input or in scratch_) as `out`:
  // inline when short, owned at the root, else pending until the container
  // closes.
  void keep_string(JsonString& out, std::size_t offset, std::size_t size, bool in_input) {
    if (size <= JsonString::inline_capacity || frames_.empty()) {
      out = JsonString(std::string_view((in_input ? begin_ : scratch_.data()) + offset, size));
      if (!in_input) scratch_.resize(offset);
      return;
    }
    JsonParseAccess::set_pending(out, offset, size, in_input);
  }

  // p_ is at the opening quote. A string without escapes stays where it is
  // in the input; at its first escape its bytes start being decoded into
  // scratch_, runs of plain bytes and valid UTF-8 appended in one piece.
  bool parse_string(JsonString& out) {
    ++p_;
    const char* run = p_;
    constexpr std::size_t not_escaped = std::numeric_limits<std::size_t>::max();
    std::size_t decoded_from = not_escaped;
    for (;;) {
      for (std::uint64_t word; end_ - p_ >= 8; p_ += 8) {
        std::memcpy(&word, p_, sizeof word);
        const std::uint64_t special = special_bytes(word);
        if (special == 0) continue;
        // On little-endian machines the lowest flag is the first special byte.
        if constexpr (std::endian::native == std::endian::little) {
          p_ += std::countr_zero(special) / 8;
        }
        break;
      }
      while (p_ < end_ && plain_byte[static_cast<unsigned char>(*p_)]) ++p_;
      if (p_ == end_) return fail_eof("EOF while parsing a string");
      auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        if (decoded_from == not_escaped) {
          keep_string(out, static_cast<std::size_t>(run - begin_),
                      static_cast<std::size_t>(p_ - run), true);
        } else {
          scratch_.append(run, p_);
          keep_string(out, decoded_from, scratch_.size() - decoded_from, false);
        }
        ++p_;
        return true;
      }
      if (c == '\\') {
        if (decoded_from == not_escaped) decoded_from = scratch_.size();
        scratch_.append(run, p_);
        ++p_;
        if (!parse_escape(scratch_)) return false;
        run = p_;
      } else if (c < 0x20) {
        return fail_here("control character (\\u0000-\\u001F) found while parsing a string");
      } else if (!skip_utf8()) {
        return false;
      }
    }
  }

  const char* begin_;
  const char* p_;
  const char* end_;
  const char* message_ = "";
  const char* error_at_ = nullptr;
  bool value_pending_ = false;
  std::vector<Frame> frames_;
  std::vector<JsonValue> values_;
  std::vector<JsonMember> members_;
  std::vector<std::uint32_t> order_;
  std::vector<std::string_view> keys_;
  std::string scratch_;  // decoded bytes of the open containers' escaped strings
};

}  // namespace

core::Result<JsonValue> parse_json(std::string_view text) {
  return Parser(text).run();
}

}  // namespace brevane::json
