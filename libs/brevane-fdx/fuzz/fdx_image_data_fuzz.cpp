// libFuzzer target for FDX image data: the base-85 decoder and the image
// sniffer behind it. Any text must decode or fail without a crash, never
// give more than the bound it is given, and always a whole number of
// four-byte groups; whatever it gives must sniff or fail cleanly.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "brevane/fdx/import_images.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brevane;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  constexpr std::size_t bound = 4096;
  const auto bytes = fdx::decode_fdx_image_data(text, bound);
  if (!bytes) return 0;
  if (bytes->size() > bound || bytes->size() % 4 != 0) std::abort();
  if (const auto image = fdx::sniff_image(*bytes)) {
    if (image->pixel_width == 0 || image->pixel_height == 0) std::abort();
  }
  fdx::sniff_image(text);
  return 0;
}
