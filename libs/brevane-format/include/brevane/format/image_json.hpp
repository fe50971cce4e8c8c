#pragma once
/// JSON form of the pictures stored in a document (`EmbeddedImage`): the
/// project's "images" list and the Beat Board's use the same reader and
/// writer.
///
/// A record is read from an object only (it keeps undeclared keys) and checks
/// only the JSON shape: the media type, the pixel sizes, the Base64 text and
/// unique ids are document validation's job. The Base64 text is copied as it
/// stands, never decoded or re-wrapped.

#include <vector>

#include "brevane/core/embedded_image.hpp"
#include "brevane/format/json_engine.hpp"
#include "brevane/json/json_read.hpp"
#include "brevane/json/json_value.hpp"
#include "brevane/json/json_write.hpp"

namespace brevane::format {

/// The reading functions behind the rules below, each storing into `out`
/// only on success.
namespace field_rules {
ReadResult embedded_image(const JsonValue& json, core::EmbeddedImage& out);
ReadResult images(const JsonValue& json, std::vector<core::EmbeddedImage>& out);
}  // namespace field_rules

/// One stored picture, from an object ("struct EmbeddedImage"): "id" (UUID),
/// "media_type", "data" (strings), "pixel_width", "pixel_height" (u32) are
/// required and checked missing in that order; "name" is a string (null is
/// refused) defaulting to empty; undeclared keys go to `extra_fields`.
inline constexpr FieldRule<core::EmbeddedImage, field_rules::embedded_image> read_embedded_image{};

/// The value of an "images" key: an array ("a sequence") of picture objects;
/// the first failure fails the list.
inline constexpr FieldRule<std::vector<core::EmbeddedImage>, field_rules::images> read_images{};

/// Writes one picture as an object: "id", "media_type", "data",
/// "pixel_width", "pixel_height", "name" only when not empty, then
/// `extra_fields` in ascending key order.
void write_embedded_image(JsonWriter& writer, const core::EmbeddedImage& image);

/// Writes the pictures as an array of `write_embedded_image` objects (the
/// value of an "images" key; callers leave the key out for an empty list).
void images_to_json(JsonWriter& writer, const std::vector<core::EmbeddedImage>& images);

}  // namespace brevane::format
