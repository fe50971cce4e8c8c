#pragma once
/// `JsonTextReader`: reading records straight from JSON text in one forward
/// pass, without first building a tree of the whole text.
///
/// Records read this way (the preview cache's summaries and what they hold)
/// see their keys in the order written, so the first fault met in the text
/// ends the read and a declared key given twice can be refused. The reader
/// walks containers token by token, reads single values whole as
/// `JsonValue`s (judged afterwards by the same field rules as the tree
/// readers) and steps over values a record does not keep.
///
/// One nesting budget covers the whole text: opening an array or object
/// takes one level and closing it gives the level back, and opening one
/// when a single level is left fails with "recursion limit exceeded".
/// Values that are skipped must be well formed but take no levels.
///
/// Every failure is one message ending in " at line L column C", the place
/// where reading stopped; nothing is kept after a failure.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "brevane/core/result.hpp"
#include "brevane/json/json_read.hpp"
#include "brevane/json/json_value.hpp"

namespace brevane::json {

/// The nesting levels a whole text may use: at most 127 arrays and objects
/// open at once.
inline constexpr std::size_t json_text_nesting_budget = 128;

/// A forward reader over one JSON text. The caller drives it: after
/// `next_member` or `next_item` answers true, exactly one value must be read
/// (`read_value`, `begin_object`, `begin_array`) or skipped (`skip_value`).
class JsonTextReader {
 public:
  /// Reads `text`, which must outlive the reader, from its start.
  explicit JsonTextReader(std::string_view text,
                          std::size_t nesting_budget = json_text_nesting_budget);
  JsonTextReader(const JsonTextReader&) = delete;
  JsonTextReader& operator=(const JsonTextReader&) = delete;

  /// The first byte of the next value, white space skipped, without taking
  /// it; '\0' at the end of the text.
  char peek();

  /// Opens the object that starts the next value, taking one level.
  ReadResult begin_object();
  /// Opens the array that starts the next value, taking one level.
  ReadResult begin_array();

  /// Moves to the next member of the innermost open object: true with its
  /// decoded key, the reader just past the ":"; false once the closing brace
  /// is taken and the level given back.
  core::Result<bool> next_member(std::string& key);
  /// Moves to the next item of the innermost open array: true at the item's
  /// value; false once the closing bracket is taken and the level given back.
  core::Result<bool> next_item();

  /// Reads the next value whole: strings decoded and checked as UTF-8,
  /// numbers kept in the kind they were written in, as `parse_json` does.
  /// Arrays and objects inside it use levels of the budget while read.
  core::Result<JsonValue> read_value();
  /// Steps over the next value, checking only that it is well formed.
  ReadResult skip_value();

  /// True when nothing but white space is left.
  bool at_end();

  /// `message` with the reader's position appended, for refusals the caller
  /// makes about a value just read.
  core::Failure<std::string> fail(std::string_view message) const;

 private:
  void skip_white_space();
  core::Failure<std::string> fail_at(std::size_t stop, std::string_view message) const;
  core::Failure<std::string> fail_here(std::string_view message) const;
  core::Failure<std::string> fail_eof(std::string_view message) const;
  ReadResult open(char bracket);
  void close();
  ReadResult scan_value(std::size_t allowed_depth);
  ReadResult scan_key();
  ReadResult scan_string();
  ReadResult scan_number();
  ReadResult scan_word(std::string_view word);

  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t levels_left_;
  /// One entry per open container: whether an item or member was met yet.
  std::vector<bool> has_items_;
};

/// Reads the next value whole and judges it by a field rule,
/// `rule(value, out)`, so text and tree readers refuse the same values with
/// the same words; a refusal gets the reader's position.
template <class Rule, class T>
ReadResult read_text_field(JsonTextReader& reader, const Rule& rule, T& out) {
  core::Result<JsonValue> value = reader.read_value();
  if (!value) return core::fail(std::move(value).error());
  if (ReadResult result = rule(*value, out); !result) return reader.fail(result.error());
  return {};
}

/// Reads the next value, which is of the wrong kind, and refuses it with
/// "invalid type: {found}, expected {expected}" at the reader's position, as
/// the tree readers word it.
ReadResult refuse_text_value(JsonTextReader& reader, std::string_view expected);

/// "duplicate field `{key}`" at the reader's position: a declared key met a
/// second time in one object.
core::Failure<std::string> duplicate_field(const JsonTextReader& reader, std::string_view key);

/// A list: an array whose items are read in text order by
/// `read_item(JsonTextReader&, T&) -> ReadResult` into value-initialised
/// items; anything else is refused as "a sequence". `out` is replaced only
/// when the whole list was read.
template <class T, class ReadItem>
ReadResult read_text_list(JsonTextReader& reader, std::vector<T>& out, ReadItem&& read_item) {
  if (reader.peek() != '[') return refuse_text_value(reader, "a sequence");
  if (ReadResult opened = reader.begin_array(); !opened) return opened;
  std::vector<T> items;
  for (;;) {
    core::Result<bool> more = reader.next_item();
    if (!more) return core::fail(std::move(more).error());
    if (!*more) break;
    T item{};
    if (ReadResult read = read_item(reader, item); !read) return read;
    items.push_back(std::move(item));
  }
  out = std::move(items);
  return {};
}

}  // namespace brevane::json
