#pragma once
/// Pictures for the PDF: the stored pictures that pages actually show,
/// decoded from their Base64 text, recognised as PNG or JPEG by their
/// content and registered with the document, so that a renderer can place
/// one by its resource id. A picture that does not decode is left out
/// silently; the renderer draws its placeholder instead.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "brevane/core/embedded_image.hpp"
#include "brevane/format/base64.hpp"
#include "brevane/pdf/pdf_document.hpp"

namespace brevane::pdf {

/// The most pixels a picture may decode to (40 megapixels: about 160 MB of
/// samples with opacity); a larger picture is left out unread.
inline constexpr std::uint64_t max_picture_pixels = 40'000'000;

/// A registered picture: its resource id and its size in pixels.
struct PdfImageRef {
  std::string resource_id;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  friend bool operator==(const PdfImageRef&, const PdfImageRef&) = default;
};

/// A stored picture's Base64 text, decoded strictly (the document format's
/// own reader of it).
using format::decode_base64;

/// A PNG (decoded to 8-bit grey or RGB samples with an opacity channel when
/// it has one) or a JPEG (checked by decoding, then kept as it is). None for
/// any other format, damaged data or more than `max_picture_pixels`.
std::optional<PdfImage> decode_picture(std::span<const std::uint8_t> bytes);

/// Decodes and registers every picture of `images` whose id is in `shown`,
/// each once; the map holds the pictures that decoded.
std::unordered_map<core::Uuid, PdfImageRef> prepare_pdf_images(
    PdfDocument& document, std::span<const core::EmbeddedImage> images,
    const std::unordered_set<core::Uuid>& shown);

}  // namespace brevane::pdf
