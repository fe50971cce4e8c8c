#pragma once
/// `EmbeddedImage`: a picture stored inside the document, so that a
/// screenplay file is complete on its own.
///
/// The project's list holds the pictures elements show (through their
/// `ElementImage`), the Beat Board's list those on beat cards; both use this
/// record. The picture's bytes stay Base64 text from reading to writing: they
/// are decoded only by validation and by whatever draws the picture.

#include <cstdint>
#include <string>

#include "brevane/core/element.hpp"
#include "brevane/core/uuid.hpp"

namespace brevane::core {

/// One stored picture. Plain data; whether the media type, sizes and Base64
/// text are acceptable is for document validation to say.
struct EmbeddedImage {
  /// Identity within its list; new pictures get a random version-4 UUID.
  Uuid id;
  /// "image/png" or "image/jpeg" once validated; kept as read.
  std::string media_type;
  /// The picture file's bytes in standard padded Base64, as read.
  std::string data;
  std::uint32_t pixel_width = 0;
  std::uint32_t pixel_height = 0;
  /// The name of the file the picture came from, or empty.
  std::string name;
  /// Undeclared JSON keys, written back after the declared ones.
  ExtraFields extra_fields;
};

}  // namespace brevane::core
