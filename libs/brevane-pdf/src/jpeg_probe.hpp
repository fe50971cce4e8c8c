#pragma once
// Checking a JPEG file with libjpeg before it is passed into the PDF as it
// is: the file must decode whole, with 8-bit samples.

#include <cstdint>
#include <optional>
#include <span>

namespace brevane::pdf {

struct JpegInfo {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  /// 1 (grey), 3 (YCbCr or RGB) or 4 (CMYK or YCCK).
  std::uint8_t components = 3;
  /// A four-component file with the Adobe marker stores inverted values.
  bool inverted_cmyk = false;
};

/// The facts of the JPEG in `bytes` after decoding it whole, or none when
/// it does not decode or has more than `max_pixels` pixels (checked before
/// decoding).
std::optional<JpegInfo> probe_jpeg(std::span<const std::uint8_t> bytes, std::uint64_t max_pixels);

}  // namespace brevane::pdf
