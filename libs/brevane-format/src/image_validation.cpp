#include "brevane/format/image_validation.hpp"

#include <cstddef>
#include <cstdint>
#include <utility>

#include "validation_text.hpp"

namespace brevane::format {

using validation_text::Check;
using validation_text::refuse;

namespace {

constexpr float max_picture_inches = 20;

// The six-bit value of a Base64 digit, or -1 for any other byte.
int base64_digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool is_picture_line(core::ElementType type) {
  return type == core::ElementType::action || type == core::ElementType::shot ||
         type == core::ElementType::general_text || type == core::ElementType::centered;
}

// NaN fails both comparisons.
bool is_picture_size(float inches) {
  return inches > 0 && inches <= max_picture_inches;
}

Check check_picture(const core::ScreenplayElement& element,
                    const std::unordered_set<core::Uuid>& stored) {
  const core::ElementImage& picture = *element.image;
  if (!is_picture_line(element.type)) {
    return refuse(DocumentErrorKind::Image,
                  "only action, general text, centered and shot lines carry images");
  }
  if (!stored.contains(picture.id)) {
    return refuse(DocumentErrorKind::Image, "a line shows an image that is not stored");
  }
  if (!is_picture_size(picture.width) || !is_picture_size(picture.height)) {
    return refuse(DocumentErrorKind::Image, "image sizes must be between 0 and 20 inches");
  }
  return {};
}

}  // namespace

bool is_canonical_base64(std::string_view text) {
  const std::size_t size = text.size();
  if (size == 0 || size % 4 != 0) return false;
  std::size_t padding = 0;
  if (text[size - 1] == '=') padding = text[size - 2] == '=' ? 2 : 1;
  const std::size_t digits = size - padding;
  for (std::size_t i = 0; i < digits; ++i) {
    if (base64_digit(text[i]) < 0) return false;
  }
  // The last digit before the padding carries bits past the final byte:
  // four of them before "==", two before "=". Canonical text has them zero.
  if (padding == 2) return (base64_digit(text[digits - 1]) & 0x0f) == 0;
  if (padding == 1) return (base64_digit(text[digits - 1]) & 0x03) == 0;
  return true;
}

core::Result<std::unordered_set<core::Uuid>, DocumentError> validate_stored_images(
    std::span<const core::EmbeddedImage> images) {
  std::unordered_set<core::Uuid> ids;
  ids.reserve(images.size());
  for (const core::EmbeddedImage& image : images) {
    if (!ids.insert(image.id).second) {
      return refuse(DocumentErrorKind::Image, "image IDs must be unique");
    }
    if (image.media_type != "image/png" && image.media_type != "image/jpeg") {
      return refuse(DocumentErrorKind::Image, "images must be image/png or image/jpeg");
    }
    if (image.pixel_width == 0 || image.pixel_height == 0) {
      return refuse(DocumentErrorKind::Image, "images need a pixel size");
    }
    if (!is_canonical_base64(image.data)) {
      return refuse(DocumentErrorKind::Image, "image data must be Base64 encoded");
    }
    if (validation_text::contains_nul(image.name)) return refuse(DocumentErrorKind::NulInText);
  }
  return ids;
}

Check validate_images(std::span<const core::EmbeddedImage> images,
                      std::span<const core::ScreenplayElement> elements) {
  auto stored = validate_stored_images(images);
  if (!stored) return core::fail(std::move(stored).error());
  for (const core::ScreenplayElement& element : elements) {
    if (!element.image) continue;
    if (Check checked = check_picture(element, *stored); !checked) return checked;
  }
  for (const core::ScreenplayElement& holder : elements) {
    if (!holder.omitted_scene) continue;
    for (const core::ScreenplayElement& kept : holder.omitted_scene->elements) {
      if (!kept.image) continue;
      if (Check checked = check_picture(kept, *stored); !checked) return checked;
    }
  }
  return {};
}

}  // namespace brevane::format
