/*
 * Converts embedded images between JSON and core::EmbeddedImage. Reading uses a table that ties a
 * key to the code that fills one field, and keys outside the table go to extra_fields. Writing
 * emits the declared keys in a fixed order and the extras after them, so data this version does
 * not know survives a round trip.
 */
#include "brevane/format/image_json.hpp"

#include <utility>

#include "brevane/format/json_engine.hpp"
#include "brevane/format/record_json.hpp"
#include "brevane/json/json_record.hpp"

namespace brevane::format {

namespace field_rules {

// Writes straight into out, so a failed read can leave it partly filled. The media type, pixel
// sizes and Base64 text are not judged here; validate_stored_images does that.
ReadResult embedded_image(const JsonValue& json, core::EmbeddedImage& out) {
  return read_record_with_extras(
      json, "EmbeddedImage",
      {
          {"id", Field::required, [&](const JsonValue& v) { return read_uuid(v, out.id); }},
          {"media_type", Field::required,
           [&](const JsonValue& v) { return read_string(v, out.media_type); }},
          {"data", Field::required, [&](const JsonValue& v) { return read_string(v, out.data); }},
          {"pixel_width", Field::required,
           [&](const JsonValue& v) { return read_u32(v, out.pixel_width); }},
          {"pixel_height", Field::required,
           [&](const JsonValue& v) { return read_u32(v, out.pixel_height); }},
          {"name", Field::optional, [&](const JsonValue& v) { return read_string(v, out.name); }},
      },
      out.extra_fields);
}

ReadResult images(const JsonValue& json, std::vector<core::EmbeddedImage>& out) {
  return read_list(json, out, read_embedded_image);
}

}  // namespace field_rules

void write_embedded_image(JsonWriter& writer, const core::EmbeddedImage& image) {
  writer.begin_object();
  write_uuid(writer, "id", image.id);
  writer.key("media_type");
  writer.string(image.media_type);
  writer.key("data");
  writer.string(image.data);
  writer.key("pixel_width");
  writer.u64(image.pixel_width);
  writer.key("pixel_height");
  writer.u64(image.pixel_height);
  // The name is optional when read, so it may be left out here. The keys above are required and
  // are written even when their value is empty or 0.
  write_text_if_any(writer, "name", image.name);
  extra_fields_to_json(writer, image.extra_fields);
  writer.end_object();
}

void images_to_json(JsonWriter& writer, const std::vector<core::EmbeddedImage>& images) {
  writer.begin_array();
  for (const core::EmbeddedImage& image : images) write_embedded_image(writer, image);
  writer.end_array();
}

}  // namespace brevane::format
