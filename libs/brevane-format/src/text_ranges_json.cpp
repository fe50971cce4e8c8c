/*
 * Converts text styles, revision marks, tag marks, page locks and element images between JSON and
 * their core types. Each record reader hands a table of keys to read_record, with a small function
 * per key that stores the converted value in the output record. The writers put down the same keys
 * in the same order as the tables and leave out an optional key when it has nothing to say, which
 * the readers accept as absent.
 */
#include "brevane/format/text_ranges_json.hpp"

#include <cmath>
#include <limits>

#include "brevane/format/record_json.hpp"

namespace brevane::format {

namespace {

// A displayed size in inches. The field takes any number, but a double beyond
// the float range would round to infinity, which the writers can only put
// down as null and which would then never read back; holding the largest
// finite float instead keeps the record writable and still fails validation.
ReadResult read_inches(const JsonValue& json, float& out) {
  // The number is read into a local, so a refused value leaves out as it was.
  float value = 0;
  if (ReadResult result = read_f32(json, value); !result) return result;
  // NaN has no nearest finite value to fall back on, so it is refused instead of replaced.
  if (std::isnan(value)) return invalid_value(json, "f32");
  if (std::isinf(value)) {
    // The sign is kept: 1e300 becomes about 3.4e38 and -1e300 about -3.4e38.
    value = std::copysign(std::numeric_limits<float>::max(), value);
  }
  out = value;
  return {};
}

}  // namespace

namespace field_rules {

// write_text_style looks names up in the same table, so a kind added there is covered in both
// directions.
ReadResult text_style_kind(const JsonValue& json, core::TextStyleKind& out) {
  return read_enum(json, text_style_kind_wire_names, out);
}

// The functions in the table store straight into out, so a refused record can leave it partly
// filled; callers should drop it on failure. The range itself is not checked here: a from beyond
// to is still read.
ReadResult text_style(const JsonValue& json, core::TextStyle& out) {
  return read_record(
      json, "TextStyle",
      {
          {"style", Field::required,
           [&](const JsonValue& v) { return read_text_style_kind(v, out.style); }},
          {"from", Field::required, [&](const JsonValue& v) { return read_usize(v, out.from); }},
          {"to", Field::required, [&](const JsonValue& v) { return read_usize(v, out.to); }},
          {"value", Field::optional,
           [&](const JsonValue& v) { return read_optional_string(v, out.value); }},
      },
      {.accepts_array = true});
}

ReadResult text_styles(const JsonValue& json, std::vector<core::TextStyle>& out) {
  return read_list(json, out, read_text_style);
}

ReadResult revision_mark(const JsonValue& json, core::RevisionMark& out) {
  // The writer puts all three numbers down as u64, but set must fit in 32 bits to be read back.
  return read_record(
      json, "RevisionMark",
      {
          {"set", Field::required, [&](const JsonValue& v) { return read_u32(v, out.set); }},
          {"from", Field::required, [&](const JsonValue& v) { return read_usize(v, out.from); }},
          {"to", Field::required, [&](const JsonValue& v) { return read_usize(v, out.to); }},
      },
      {.accepts_array = true});
}

ReadResult tag_mark(const JsonValue& json, core::TagMark& out) {
  return read_record(
      json, "TagMark",
      {
          {"item", Field::required, [&](const JsonValue& v) { return read_uuid(v, out.item); }},
          {"from", Field::required, [&](const JsonValue& v) { return read_usize(v, out.from); }},
          {"to", Field::required, [&](const JsonValue& v) { return read_usize(v, out.to); }},
      },
      {.accepts_array = true});
}

// Nothing here sets out.offset when the key is absent, so out should come in freshly built, with
// an offset of 0, to match what write_page_lock leaves out.
ReadResult page_lock(const JsonValue& json, core::PageLock& out) {
  return read_record(
      json, "PageLock",
      {
          {"label", Field::required, [&](const JsonValue& v) { return read_string(v, out.label); }},
          {"offset", Field::optional,
           [&](const JsonValue& v) { return read_usize(v, out.offset); }},
      },
      {.accepts_array = true});
}

// Both sizes go through read_inches, so an oversized number is held as a finite float instead of
// ending the read.
ReadResult element_image(const JsonValue& json, core::ElementImage& out) {
  return read_record(
      json, "ElementImage",
      {
          {"id", Field::required, [&](const JsonValue& v) { return read_uuid(v, out.id); }},
          {"width", Field::required, [&](const JsonValue& v) { return read_inches(v, out.width); }},
          {"height", Field::required,
           [&](const JsonValue& v) { return read_inches(v, out.height); }},
      },
      {.accepts_array = true});
}

}  // namespace field_rules

void write_text_style(JsonWriter& writer, const core::TextStyle& style) {
  writer.begin_object();
  writer.key("style");
  writer.string(wire_name(text_style_kind_wire_names, style.style));
  writer.key("from");
  writer.u64(style.from);
  writer.key("to");
  writer.u64(style.to);
  // The test is for presence, not content: a value that is set but empty is still written, and so
  // stays distinct from no value.
  if (style.value) {
    writer.key("value");
    writer.string(*style.value);
  }
  writer.end_object();
}

// An empty list is written as []. A caller that wants the key left out must test for that before
// writing the key, as the title line writer does.
void text_styles_to_json(JsonWriter& writer, const std::vector<core::TextStyle>& styles) {
  writer.begin_array();
  for (const core::TextStyle& style : styles) write_text_style(writer, style);
  writer.end_array();
}

void write_revision_mark(JsonWriter& writer, const core::RevisionMark& mark) {
  writer.begin_object();
  writer.key("set");
  writer.u64(mark.set);
  writer.key("from");
  writer.u64(mark.from);
  writer.key("to");
  writer.u64(mark.to);
  writer.end_object();
}

void write_tag_mark(JsonWriter& writer, const core::TagMark& tag) {
  writer.begin_object();
  write_uuid(writer, "item", tag.item);
  writer.key("from");
  writer.u64(tag.from);
  writer.key("to");
  writer.u64(tag.to);
  writer.end_object();
}

void write_page_lock(JsonWriter& writer, const core::PageLock& lock) {
  writer.begin_object();
  writer.key("label");
  writer.string(lock.label);
  // Zero is the same as no offset, so the key is dropped; an offset of 12 is written as a number.
  if (lock.offset != 0) {
    writer.key("offset");
    writer.u64(lock.offset);
  }
  writer.end_object();
}

void write_element_image(JsonWriter& writer, const core::ElementImage& image) {
  writer.begin_object();
  write_uuid(writer, "id", image.id);
  writer.key("width");
  // Sizes that came through the reader are finite. An image built in memory must see to that
  // itself, or its size cannot be read back.
  writer.f32(image.width);
  writer.key("height");
  writer.f32(image.height);
  writer.end_object();
}

}  // namespace brevane::format
