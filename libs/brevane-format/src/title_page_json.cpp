/*
 * Reads title pages from a parsed JSON value or straight from JSON text, and writes them back.
 * Both ways of reading share the field tables, which tie each key to a member of a local line or
 * page; the result is handed over only once the whole read has succeeded. The text form replaces
 * the table's reader for a few keys, to walk nested lines or apply a stricter rule. Members with
 * undeclared keys are kept in extra_fields, and the writers put them after the declared ones.
 */
#include "brevane/format/title_page_json.hpp"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "brevane/format/record_json.hpp"
#include "brevane/format/text_ranges_json.hpp"
#include "brevane/json/json_members.hpp"

namespace brevane::format {

namespace {

using core::TitleLine;
using core::TitlePage;

// The declared keys of a line, bound to the line being read. One table
// serves the value form and the text form, so both convert alike.
std::array<Field, 6> title_line_fields(TitleLine& line) {
  // The functions hold a reference to line, so the table must not outlive it, and line may be
  // moved away only after the last field is read. No key is required, so an empty object reads as
  // a default line.
  return {{
      {"text", Field::optional, [&](const JsonValue& v) { return read_string(v, line.text); }},
      {"styles", Field::optional,
       [&](const JsonValue& v) { return read_text_styles(v, line.styles); }},
      {"alignment", Field::optional,
       [&](const JsonValue& v) { return text_alignment_from_value(v, line.alignment); }},
      {"left_indent", Field::optional,
       [&](const JsonValue& v) { return read_optional_inches(v, line.left_indent); }},
      {"right_indent", Field::optional,
       [&](const JsonValue& v) { return read_optional_inches(v, line.right_indent); }},
      {"space_before", Field::optional,
       [&](const JsonValue& v) { return read_u32(v, line.space_before); }},
  }};
}

// Bound to page by reference, under the same lifetime rule as the line table. The as_written entry
// serves the value form only; title_page_from_json takes that key over.
std::array<Field, 9> title_page_fields(TitlePage& page) {
  return {{
      {"title", Field::optional, [&](const JsonValue& v) { return read_string(v, page.title); }},
      {"episode", Field::optional,
       [&](const JsonValue& v) { return read_string(v, page.episode); }},
      {"underline_title", Field::optional,
       [&](const JsonValue& v) { return read_bool(v, page.underline_title); }},
      {"credit", Field::optional, [&](const JsonValue& v) { return read_string(v, page.credit); }},
      {"authors", Field::optional,
       [&](const JsonValue& v) { return read_list(v, page.authors, read_string); }},
      {"source", Field::optional, [&](const JsonValue& v) { return read_string(v, page.source); }},
      {"contact", Field::optional,
       [&](const JsonValue& v) { return read_string(v, page.contact); }},
      {"date", Field::optional, [&](const JsonValue& v) { return read_string(v, page.date); }},
      {"as_written", Field::optional,
       [&](const JsonValue& v) { return read_list(v, page.as_written, read_title_line); }},
  }};
}

// The text form walks the page object, its `as_written` array and each line
// object member by member, in text order; every other value is read whole
// and converted by the same field table as the value form.

// The object at the reader, refused as `struct {name}` when it is another
// kind of value. Each declared value is read whole and converted by its
// field, unless `take_over(key, reader)` reads it instead and answers the
// outcome; undeclared members are kept in `extra`.
template <std::size_t N, class TakeOver>
ReadResult read_text_object(JsonTextReader& reader, std::string_view name,
                            const std::array<Field, N>& fields, JsonObject& extra,
                            TakeOver&& take_over) {
  // Looking at the next character before reading lets a wrong kind of value be refused by the name
  // of the expected struct.
  if (reader.peek() != '{') return refuse_text_value(reader, "struct " + std::string(name));
  std::array<TextField, N> text_fields;
  for (std::size_t i = 0; i < N; ++i) {
    const Field& field = fields[i];
    // Both captures are references: field names an element of the caller's table, not the loop
    // variable, and take_over belongs to this call. That holds because text_fields is used up by
    // read_members before this function returns.
    text_fields[i] = {field.key, field.presence, [&field, &take_over](JsonTextReader& r) {
                        // An empty optional means the key was not taken and nothing was read.
                        // Otherwise the value has already been consumed, so its outcome, good or
                        // bad, must be returned without reading again.
                        if (std::optional<ReadResult> taken = take_over(field.key, r)) {
                          return std::move(*taken);
                        }
                        core::Result<JsonValue> value = r.read_value();
                        // An error in the text itself already comes from the reader and is passed
                        // on. A conversion error comes from a value detached from the text, so it
                        // is raised through r.fail.
                        if (!value) return ReadResult(core::fail(std::move(value).error()));
                        if (ReadResult result = field.read(*value); !result) {
                          return ReadResult(r.fail(result.error()));
                        }
                        return ReadResult{};
                      }};
  }
  return read_members(reader, text_fields, keep_other_members(extra));
}

// An alignment given as an object must hold exactly one member; in text that
// is a matter of grammar, so anything else ends the read as such.
ReadResult read_text_alignment(JsonTextReader& reader, core::Alignment& out) {
  core::Result<JsonValue> value = reader.read_value();
  if (!value) return core::fail(std::move(value).error());
  // An empty object and one with two members both stop here. A value that is not an object skips
  // this test and goes to the shared conversion.
  if (const JsonObject* object = value->as_object(); object && object->size() != 1) {
    return reader.fail("expected a map with a single key");
  }
  if (ReadResult result = text_alignment_from_value(*value, out); !result) {
    return reader.fail(result.error());
  }
  return {};
}

ReadResult read_text_line(JsonTextReader& reader, TitleLine& out) {
  TitleLine line;
  std::array<Field, 6> fields = title_line_fields(line);
  JsonObject extra;
  ReadResult result = read_text_object(
      reader, "TitleLine", fields, extra, [&](std::string_view key, JsonTextReader& r) {
        // Only this key is taken over, since the value form's table entry does not apply the
        // one-member rule in this file. The result lands in the same line.alignment the table
        // entry would fill.
        return key == "alignment" ? std::optional(read_text_alignment(r, line.alignment))
                                  : std::nullopt;
      });
  if (!result) return result;
  // The undeclared members are attached only after a full read, and before the move, so they
  // travel with the line.
  line.extra_fields = keep_extra_fields(std::move(extra));
  out = std::move(line);
  return {};
}

void write_optional_inches(JsonWriter& writer, std::string_view key,
                           const std::optional<double>& inches) {
  // Unset and zero differ: an indent of 0 is written, and only a missing one is left out.
  if (!inches) return;
  writer.key(key);
  writer.f64(*inches);
}

}  // namespace

namespace field_rules {

ReadResult alignment(const JsonValue& json, core::Alignment& out) {
  return read_enum(json, alignment_wire_names, out);
}

// Unlike an image size, a number out of range is not replaced by the largest finite one here.
ReadResult inches(const JsonValue& json, double& out) {
  return read_finite_f64(json, out);
}

ReadResult optional_inches(const JsonValue& json, std::optional<double>& out) {
  return read_optional(json, out, read_inches);
}

// Reading into a local line keeps out unchanged on failure. The extra members are stored in the
// same local, so one move hands over everything.
ReadResult title_line(const JsonValue& json, TitleLine& out) {
  TitleLine line;
  std::array<Field, 6> fields = title_line_fields(line);
  if (ReadResult result = read_record_with_extras(json, "TitleLine", fields, line.extra_fields);
      !result) {
    return result;
  }
  out = std::move(line);
  return {};
}

ReadResult title_page(const JsonValue& json, TitlePage& out) {
  TitlePage page;
  std::array<Field, 9> fields = title_page_fields(page);
  if (ReadResult result = read_record_with_extras(json, "TitlePage", fields, page.extra_fields);
      !result) {
    return result;
  }
  out = std::move(page);
  return {};
}

}  // namespace field_rules

core::Result<TitlePage> title_page_from_value(const JsonValue& json) {
  return read_title_page(json);
}

// The lines under as_written are read one by one with read_text_line, so the alignment rule for
// text reaches them too. The other declared keys are read whole and go through the field table.
core::Result<TitlePage> title_page_from_json(JsonTextReader& reader) {
  TitlePage page;
  std::array<Field, 9> fields = title_page_fields(page);
  JsonObject extra;
  ReadResult result = read_text_object(
      reader, "TitlePage", fields, extra, [&](std::string_view key, JsonTextReader& r) {
        return key == "as_written"
                   ? std::optional(read_text_list(r, page.as_written, read_text_line))
                   : std::nullopt;
      });
  if (!result) return core::fail(std::move(result).error());
  page.extra_fields = keep_extra_fields(std::move(extra));
  return page;
}

// The text is written even when empty; the other members appear only when they differ from their
// defaults. A plain line holding A, with no extra members, becomes {"text":"A"}.
void write_title_line_json(JsonWriter& writer, const TitleLine& line) {
  writer.begin_object();
  writer.key("text");
  writer.string(line.text);
  if (!line.styles.empty()) {
    writer.key("styles");
    text_styles_to_json(writer, line.styles);
  }
  // Leaving the key out relies on a fresh TitleLine starting at left. If that default changed,
  // left-aligned lines would come back with another alignment.
  if (line.alignment != core::Alignment::left) {
    writer.key("alignment");
    writer.string(wire_name(alignment_wire_names, line.alignment));
  }
  write_optional_inches(writer, "left_indent", line.left_indent);
  write_optional_inches(writer, "right_indent", line.right_indent);
  if (line.space_before != 0) {
    writer.key("space_before");
    writer.u64(line.space_before);
  }
  extra_fields_to_json(writer, line.extra_fields);
  writer.end_object();
}

// The title, credit, authors, source, contact and date are put down even when empty, so a page
// without authors still has an empty array. The episode, the underline flag and as_written go
// through helpers that may leave their key out, which the reader allows because no key is
// required.
void write_title_page_json(JsonWriter& writer, const TitlePage& page) {
  writer.begin_object();
  writer.key("title");
  writer.string(page.title);
  write_text_if_any(writer, "episode", page.episode);
  write_flag_if_set(writer, "underline_title", page.underline_title);
  writer.key("credit");
  writer.string(page.credit);
  writer.key("authors");
  writer.begin_array();
  for (const std::string& author : page.authors) writer.string(author);
  writer.end_array();
  writer.key("source");
  writer.string(page.source);
  writer.key("contact");
  writer.string(page.contact);
  writer.key("date");
  writer.string(page.date);
  write_list_if_any(writer, "as_written", page.as_written, write_title_line_json);
  // The extra members belong inside the page object, so this has to come before end_object.
  extra_fields_to_json(writer, page.extra_fields);
  writer.end_object();
}

}  // namespace brevane::format
