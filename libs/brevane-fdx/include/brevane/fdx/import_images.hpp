#pragma once
/// FDX pictures: a `Picture` in a paragraph names an image of the top-level
/// `Images` section, whose data is written in FDX's own base-85 form. The
/// PNG and JPEG images that pictures name are stored in the document, and
/// action, shot, general and centred lines show theirs.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/element.hpp"
#include "brevane/core/embedded_image.hpp"
#include "brevane/fdx/xml_tree.hpp"

namespace brevane::fdx {

/// The most bytes one image may decode to; larger data is not taken.
inline constexpr std::size_t max_fdx_image_bytes = 32u << 20;

/// FDX image data: groups of five digits ("!" to "u", with "v", "w", "x"
/// for 5, 27, 29) giving four bytes each, least significant first, "~" for
/// four zero bytes, white space anywhere. None on any other character, a
/// "~" or the end inside a group, a group over 32 bits, or more than
/// `max_bytes` of output.
std::optional<std::string> decode_fdx_image_data(std::string_view text,
                                                 std::size_t max_bytes = max_fdx_image_bytes);

/// What the header of an image says.
struct SniffedImage {
  std::string_view media_type;
  std::uint32_t pixel_width = 0;
  std::uint32_t pixel_height = 0;

  friend bool operator==(const SniffedImage&, const SniffedImage&) = default;
};

/// A PNG (IHDR size) or JPEG (first start-of-frame size) with a non-zero
/// size; none for anything else.
std::optional<SniffedImage> sniff_image(std::string_view bytes);

/// Standard Base64 with padding and no line breaks.
std::string encode_base64(std::string_view bytes);

/// Sets the `image` of the elements whose kept paragraph shows a usable
/// picture and gives the images they name; counts the pictures that cannot
/// be shown in `kept`.
std::vector<core::EmbeddedImage> import_images(const XmlElement& root,
                                               std::vector<core::ScreenplayElement>& elements,
                                               std::vector<std::string>& kept);

}  // namespace brevane::fdx
