/*
 * Decodes stored pictures and registers the shown ones with the PDF document. The base64 text is
 * decoded first, the leading bytes then choose the PNG or JPEG decoder, and add_image assigns the
 * resource id. PNG files become raw samples with an optional opacity mask, while JPEG bytes are
 * kept encoded. A picture that fails at any step is skipped, so callers must expect shown ids
 * without an entry in the result.
 */
#include "brevane/pdf/pdf_images.hpp"

#include <png.h>

#include <algorithm>

#include "jpeg_probe.hpp"

namespace brevane::pdf {

namespace {

std::optional<PdfImage> decode_png(std::span<const std::uint8_t> bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
  // Multiplied in 64 bits, since 65536 by 65536 would wrap to 0 in 32. The limit is checked before
  // the sample buffer is allocated.
  const std::uint64_t pixels = std::uint64_t{image.width} * image.height;
  if (pixels == 0 || pixels > max_picture_pixels) {
    png_image_free(&image);
    return std::nullopt;
  }
  const bool colour = (image.format & PNG_FORMAT_FLAG_COLOR) != 0;
  const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  // Asking for one of these four formats makes libpng convert palette and 16-bit files to 8-bit
  // channels. It must be set before PNG_IMAGE_SIZE, which computes the buffer size from it.
  image.format = colour ? (alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB)
                        : (alpha ? PNG_FORMAT_GA : PNG_FORMAT_GRAY);
  std::vector<std::uint8_t> samples(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, samples.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  PdfImage picture;
  picture.encoding = ImageEncoding::samples;
  picture.width = image.width;
  picture.height = image.height;
  picture.components = colour ? 3 : 1;
  if (!alpha) {
    picture.data = std::move(samples);
    return picture;
  }
  // Split the opacity channel off into its own soft mask; an opacity that
  // is full everywhere needs no mask.
  const std::size_t stride = picture.components + 1u;
  picture.data.resize(pixels * picture.components);
  picture.alpha.resize(pixels);
  bool opaque = true;
  for (std::size_t i = 0; i < pixels; ++i) {
    const std::uint8_t* px = samples.data() + i * stride;
    std::copy(px, px + picture.components, picture.data.data() + i * picture.components);
    picture.alpha[i] = px[picture.components];
    opaque = opaque && px[picture.components] == 255;
  }
  if (opaque) picture.alpha.clear();
  return picture;
}

std::optional<PdfImage> decode_jpeg(std::span<const std::uint8_t> bytes) {
  const std::optional<JpegInfo> info = probe_jpeg(bytes, max_picture_pixels);
  if (!info) return std::nullopt;
  PdfImage picture;
  picture.encoding = ImageEncoding::jpeg;
  picture.width = info->width;
  picture.height = info->height;
  picture.components = info->components;
  picture.inverted_cmyk = info->inverted_cmyk;
  picture.data.assign(bytes.begin(), bytes.end());
  return picture;
}

}  // namespace

std::optional<PdfImage> decode_picture(std::span<const std::uint8_t> bytes) {
  static constexpr std::uint8_t png_signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() >= 8 && std::equal(png_signature, png_signature + 8, bytes.begin())) {
    return decode_png(bytes);
  }
  if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
    return decode_jpeg(bytes);
  }
  return std::nullopt;
}

std::unordered_map<core::Uuid, PdfImageRef> prepare_pdf_images(
    PdfDocument& document, std::span<const core::EmbeddedImage> images,
    const std::unordered_set<core::Uuid>& shown) {
  std::unordered_map<core::Uuid, PdfImageRef> registered;
  if (shown.empty()) return registered;
  for (const core::EmbeddedImage& image : images) {
    // Every stored picture is decoded at most once, however many elements
    // show it; a later entry with the same id replaces an earlier one.
    if (!shown.contains(image.id)) continue;
    const auto bytes = decode_base64(image.data);
    if (!bytes) continue;
    auto picture = decode_picture(*bytes);
    if (!picture) continue;
    // The size is read before the next statement moves the picture into the document.
    const std::uint32_t width = picture->width, height = picture->height;
    registered[image.id] = {add_image(document, std::move(*picture)), width, height};
  }
  return registered;
}

}  // namespace brevane::pdf
