#include "jpeg_probe.hpp"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace brevane::pdf {

namespace {

// libjpeg reports a fatal error through error_exit, which must not return:
// it jumps back to the probe. Messages are never printed.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  bool truncated;
};

[[noreturn]] void on_error(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// Warnings are let pass (many pictures in use carry stray bytes between
// markers), except running out of data: such a file is damaged.
void on_message(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) {
    reinterpret_cast<ErrorManager*>(info->err)->truncated = true;
  }
}

// The decoding itself, with no C++ object alive across the jump: the
// caller owns the row buffer and the result.
bool decode(jpeg_decompress_struct& info, ErrorManager& errors, const std::uint8_t* data,
            unsigned long size, std::uint64_t max_pixels, JpegInfo& out,
            std::vector<JSAMPLE>& row) {
  if (setjmp(errors.jump) != 0) return false;
  jpeg_mem_src(&info, data, size);
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
  const std::uint64_t pixels = std::uint64_t{info.image_width} * info.image_height;
  if (pixels == 0 || pixels > max_pixels || info.data_precision != 8) return false;
  const int components = info.num_components;
  if (components != 1 && components != 3 && components != 4) return false;
  out.width = info.image_width;
  out.height = info.image_height;
  out.components = static_cast<std::uint8_t>(components);
  out.inverted_cmyk = components == 4 && info.saw_Adobe_marker;
  // Decode to the file's own colour space: only whether it decodes matters.
  info.out_color_space = info.jpeg_color_space;
  if (components == 3) info.out_color_space = JCS_RGB;
  if (components == 4) info.out_color_space = JCS_CMYK;
  info.dct_method = JDCT_IFAST;
  jpeg_start_decompress(&info);
  row.resize(std::size_t{info.output_width} * static_cast<std::size_t>(info.output_components));
  JSAMPROW rows[1] = {row.data()};
  while (info.output_scanline < info.output_height) {
    if (jpeg_read_scanlines(&info, rows, 1) != 1) return false;
  }
  jpeg_finish_decompress(&info);
  return !errors.truncated;
}

}  // namespace

std::optional<JpegInfo> probe_jpeg(std::span<const std::uint8_t> bytes, std::uint64_t max_pixels) {
  jpeg_decompress_struct info{};
  ErrorManager errors{};
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = on_error;
  errors.base.emit_message = on_message;
  jpeg_create_decompress(&info);
  JpegInfo out;
  std::vector<JSAMPLE> row;
  const bool ok = decode(info, errors, bytes.data(), static_cast<unsigned long>(bytes.size()),
                         max_pixels, out, row);
  jpeg_destroy_decompress(&info);
  if (!ok) return std::nullopt;
  return out;
}

}  // namespace brevane::pdf
