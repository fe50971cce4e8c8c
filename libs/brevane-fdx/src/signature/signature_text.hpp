#pragma once
// The compact JSON of signature texts: one string that the signers append
// tokens to, adding the commas between members and items themselves.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/element.hpp"
#include "brevane/core/uuid.hpp"
#include "brevane/json/json_value.hpp"

namespace brevane::fdx {

class SignatureText {
 public:
  void begin_array() { open('['); }
  void end_array() { close(']'); }
  void begin_object() { open('{'); }
  void end_object() { close('}'); }
  void key(std::string_view name);

  void string(std::string_view text);
  void optional_string(const std::optional<std::string>& text);
  void whole(std::uint64_t number);
  void f64(double number);
  void f32(float number);
  void boolean(bool flag);
  void null();
  void uuid(const core::Uuid& id);
  /// A kept value: objects in key order, numbers as they were read.
  void value(const json::JsonValue& json);
  /// Kept keys of a record as further members of the open object.
  void extra_fields(const core::ExtraFields& fields);
  /// A text already in JSON form, taken as one value.
  void raw(std::string_view json);

  const std::string& text() const { return out_; }
  /// Empties the text written so far while the writer stays where it is
  /// (inside the same arrays and objects): for a caller that hashes a long
  /// text piece by piece.
  void clear_text() { out_.clear(); }

 private:
  void separate();
  void open(char bracket);
  void close(char bracket);

  std::string out_;
  std::vector<bool> has_items_;
  bool after_key_ = false;
};

}  // namespace brevane::fdx
