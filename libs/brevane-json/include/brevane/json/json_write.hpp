#pragma once
/// `JsonWriter`: the one JSON writer of the native side, compact or pretty.
///
/// It appends to a caller's string as records are walked, so no tree is built
/// just to be written. Compact text has no whitespace at all; pretty text
/// indents two spaces per level, puts each key and each array item on its own
/// line, writes ": " after keys and "[]" / "{}" for empty containers. Neither
/// adds a final line break: the file writer adds the "\n".

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "brevane/json/json_value.hpp"

namespace brevane::json {

/// Whitespace of the written text.
enum class JsonStyle : std::uint8_t { compact, pretty };

/// Appends `text` as a JSON string: '"' and '\' escaped with a backslash,
/// \b \t \n \f \r for those controls, other bytes below 0x20 as \u00XX (lower
/// case), everything else ("/", 0x7F, non-ASCII) copied unchanged.
void append_json_string(std::string& out, std::string_view text);

/// A streaming writer. The caller keeps the calls well formed (a key before
/// every object value, matched begin/end); the writer handles separators and
/// layout.
class JsonWriter {
 public:
  /// Writes into a buffer of its own; take the text with `finish`.
  explicit JsonWriter(JsonStyle style = JsonStyle::compact);
  /// Appends to `out`, which must outlive the writer.
  explicit JsonWriter(std::string& out, JsonStyle style = JsonStyle::compact);
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  /// Opens an object.
  void begin_object();
  /// Closes the innermost object.
  void end_object();
  /// Opens an array.
  void begin_array();
  /// Closes the innermost array.
  void end_array();
  /// Writes an object key; the next call writes its value.
  void key(std::string_view name);

  /// Writes a string value.
  void string(std::string_view text);
  /// Writes an unsigned integer in plain decimal.
  void u64(std::uint64_t number);
  /// Writes a signed integer in plain decimal.
  void i64(std::int64_t number);
  /// Writes a 64-bit float as `append_f64` does (non-finite: null).
  void f64(double number);
  /// Writes a 32-bit float with its own shortest digits (non-finite: null).
  void f32(float number);
  /// Writes true or false.
  void boolean(bool flag);
  /// Writes null.
  void null();
  /// Writes a whole value; objects in their stored (ascending key) order.
  /// Recursion follows the value's depth, which the parser bounds.
  void value(const JsonValue& json);

  /// The string being written to.
  std::string& output() { return out_; }
  /// The written text, moved out of the string being written to.
  std::string finish() && { return std::move(out_); }

 private:
  void before_value();
  void open(char bracket);
  void close(char bracket);
  void new_line();

  std::string own_;   // the buffer when the caller supplies none
  std::string& out_;  // own_ or the caller's string
  bool pretty_;
  bool after_key_ = false;
  std::vector<bool> has_items_;  // one entry per open container
};

/// The whole value as JSON text in the given style (no final line break).
std::string write_json(const JsonValue& json, JsonStyle style = JsonStyle::compact);

}  // namespace brevane::json
