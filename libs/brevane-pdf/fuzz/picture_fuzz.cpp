// libFuzzer target for the picture decoding of PDF export.
//
// The first byte chooses the input's form: even, the rest is a picture
// file; odd, the rest is its Base64 text. Any input must decode or be
// refused, never crash; a picture that decodes must have a size within the
// pixel cap and samples that match it, and must serialise into a PDF that
// draws it. Build with clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined,
// the include folders of brevane-core and brevane-pdf, this file and the
// sources of both libraries (link ICU's icuuc, freetype, zlib, libpng and
// libjpeg); ctest replays the seeds through replay_main.cpp.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "brevane/pdf/pdf_assemble.hpp"
#include "brevane/pdf/pdf_images.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brevane::pdf;
  if (size == 0) return 0;
  std::span<const std::uint8_t> bytes(data + 1, size - 1);
  std::optional<std::vector<std::uint8_t>> decoded;
  if ((data[0] & 1) != 0) {
    decoded =
        decode_base64(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    if (!decoded) return 0;
    bytes = *decoded;
  }
  auto picture = decode_picture(bytes);
  if (!picture) return 0;
  const std::uint64_t pixels = std::uint64_t{picture->width} * picture->height;
  if (pixels == 0 || pixels > max_picture_pixels) std::abort();
  if (picture->encoding == ImageEncoding::samples &&
      picture->data.size() != pixels * picture->components) {
    std::abort();
  }
  if (!picture->alpha.empty() && picture->alpha.size() != pixels) std::abort();

  PdfDocument document;
  const std::string id = add_image(document, std::move(*picture));
  PdfPage page{{op::Image{id, 10, 10, 0.5f, 0.5f}}, 210, 297};
  const PdfOutput pdf = assemble_pdf(document, FontSet{}, {page}, std::nullopt);
  const std::string_view text(reinterpret_cast<const char*>(pdf.bytes.data()), pdf.bytes.size());
  if (!text.starts_with("%PDF-") || !text.ends_with("%%EOF\n") || pdf.page_count != 1) std::abort();
  return 0;
}
