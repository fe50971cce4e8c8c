#pragma once
/// The `Images` section: the picture data the script's `Picture` elements
/// name, one `Image` per picture in FDX's base-85 text. A kept section is
/// extended by the pictures it lacks, never rebuilt.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "brevane/core/embedded_image.hpp"
#include "brevane/core/uuid.hpp"
#include "brevane/fdx/xml_tree.hpp"

namespace brevane::fdx {

/// Bytes in FDX's image text: little-endian 4-byte groups (the last filled
/// with zero bytes) as five base-85 digits from "!", "v", "w" and "x"
/// standing for the digits that would be "&", "<" and ">", and "~" for a
/// zero group.
std::string fdx_image_text(std::string_view bytes);

/// The picture's bytes when its data is canonical Base64 of a PNG or JPEG
/// image; none otherwise, and such a picture is not written.
std::optional<std::string> fdx_image_bytes(const core::EmbeddedImage& image);

/// The `Images` section: `kept` (or a new one) with an `Image` appended for
/// every stored picture an element shows whose id it does not hold yet; none
/// without `kept` when no element shows a picture.
std::optional<XmlElement> write_images(std::span<const core::EmbeddedImage> images,
                                       std::span<const core::Uuid> element_image_ids,
                                       std::optional<XmlElement> kept);

}  // namespace brevane::fdx
