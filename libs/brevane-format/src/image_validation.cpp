/*
 * Checks a document's stored images and the pictures that its lines show. The stored list is
 * checked first and yields the set of its IDs; each line with a picture is then checked against
 * that set, including lines kept inside omitted scenes. The first broken rule ends the check and
 * is returned as a DocumentError.
 */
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

bool is_picture_line(core::ElementType type) {
  return type == core::ElementType::action || type == core::ElementType::shot ||
         type == core::ElementType::general_text || type == core::ElementType::centered;
}

// NaN fails both comparisons.
bool is_picture_size(float inches) {
  // Zero is refused and the limit itself is allowed: 20 passes, 20.5 and infinity do not.
  return inches > 0 && inches <= max_picture_inches;
}

// The element must have an image, because it is dereferenced without a test; validate_images skips
// elements that have none. The same rules serve top-level lines and lines of an omitted scene.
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

// On success returns the IDs of the stored images, so that the caller can look up pictures without
// walking the list again. An empty list is valid and gives an empty set.
core::Result<std::unordered_set<core::Uuid>, DocumentError> validate_stored_images(
    std::span<const core::EmbeddedImage> images) {
  std::unordered_set<core::Uuid> ids;
  ids.reserve(images.size());
  for (const core::EmbeddedImage& image : images) {
    // One insert both records the ID and detects a repeat: second is false when the ID was already
    // there.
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
  // This has to come first, since the pictures below are looked up in the set it returns.
  auto stored = validate_stored_images(images);
  if (!stored) return core::fail(std::move(stored).error());
  for (const core::ScreenplayElement& element : elements) {
    if (!element.image) continue;
    if (Check checked = check_picture(element, *stored); !checked) return checked;
  }
  // Lines kept in an omitted scene are not part of the elements span, so they need a pass of their
  // own. It goes one level deep.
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
