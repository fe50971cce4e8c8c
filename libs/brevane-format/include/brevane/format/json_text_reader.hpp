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
#include <vector>

#include "brevane/core/result.hpp"
#include "brevane/format/json_read.hpp"
#include "brevane/format/json_value.hpp"

namespace brevane::format {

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

}  // namespace brevane::format
