#pragma once
/// Records read straight from JSON text, as the library's two files are:
/// keys in any order, undeclared keys skipped, a declared key given twice
/// refused, and, for every record, the array form listing its values in
/// declared order. Reading in text order is what lets a repeated key be
/// seen at all (a parsed tree keeps only its last value).

#include <span>
#include <string_view>

#include "brevane/json/json_members.hpp"
#include "brevane/json/json_read.hpp"
#include "brevane/json/json_text_reader.hpp"

namespace brevane::host {

/// One declared key of a record read from text.
using json::TextField;

/// Reads the record `name` at the reader from an object (by
/// `json::read_members`, undeclared keys skipped) or an array of its values in declared order
/// ("invalid length {n}, expected struct {name} with {count} elements" when
/// a required value is missing, "invalid length {n}, expected fewer elements
/// in array" past the last); anything else: "invalid type: ..., expected
/// struct {name}". Absent optional fields are left as they were.
json::ReadResult read_text_record(json::JsonTextReader& reader, std::string_view name,
                                  std::span<const TextField> fields);

/// A field whose value is read whole and judged by a field rule.
template <class Rule, class T>
TextField value_field(std::string_view key, bool required, const Rule& rule, T& out) {
  return TextField{key, required, [&rule, &out](json::JsonTextReader& reader) {
                     return json::read_text_field(reader, rule, out);
                   }};
}

}  // namespace brevane::host
