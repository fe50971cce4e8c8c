/*
 * Checks the way a stored picture takes into a PDF: base64 text to bytes, bytes to a PdfImage, and
 * the shown pictures of a script to named entries in a PdfDocument. The constants are whole
 * picture files in base64, which bytes() turns into input for decode_picture. prepare_pdf_images
 * runs both steps itself and leaves out a picture when either one fails, so its test feeds it one
 * failure of each sort.
 */
#include "brevane/pdf/pdf_images.hpp"

#include <gtest/gtest.h>

namespace brevane::pdf {
namespace {

// Small pictures made with libpng and libjpeg.
constexpr std::string_view rgb_png =
    "iVBORw0KGgoAAAANSUhEUgAAAAMAAAACCAIAAAASFvFNAAAAAXNSR0IArs4c6QAAABxJREFUCJljYFD1yp+"
    "y8x6zBoNv0fQ9"
    "D9m0A0oBQ1UHHuaMGisAAAAASUVORK5CYII=";
constexpr std::string_view rgba_png =
    "iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAYAAABytg0kAAAAAXNSR0IArs4c6QAAABpJREFUCJljYFD1apiy895/"
    "Jg0NDQYNDQ0GADYqBQy+wqH6AAAAAElFTkSuQmCC";
constexpr std::string_view grey_jpeg =
    "/9j/4AAQSkZJRgABAQAAAQABAAD/"
    "2wBDABALDA4MChAODQ4SERATGCgaGBYWGDEjJR0oOjM9PDkzODdASFxOQERXRTc4UG1R"
    "V19iZ2hnPk1xeXBkeFxlZ2P/wAALCAAEAAQBAREA/8QAHwAAAQUBAQEBAQEAAAAAAAAAAAECAwQFBgcICQoL/"
    "8QAtRAAAgED"
    "AwIEAwUFBAQAAAF9AQIDAAQRBRIhMUEGE1FhByJxFDKBkaEII0KxwRVS0fAkM2JyggkKFhcYGRolJicoKSo0NTY3ODk6Q0"
    "RF"
    "RkdISUpTVFVWV1hZWmNkZWZnaGlqc3R1dnd4eXqDhIWGh4iJipKTlJWWl5iZmqKjpKWmp6ipqrKztLW2t7i5usLDxMXGx8"
    "jJ"
    "ytLT1NXW19jZ2uHi4+Tl5ufo6erx8vP09fb3+Pn6/9oACAEBAAA/AOPhRfLHFf/Z";
constexpr std::string_view gif = "R0lGODlhAQABAIAAAP///wAAACwAAAAAAQABAAACAkQBADs=";

std::vector<std::uint8_t> bytes(std::string_view base64) {
  // value() throws when the text does not decode, so a damaged constant stops the test at once.
  return decode_base64(base64).value();
}

TEST(DecodeBase64, StrictStandardForm) {
  EXPECT_EQ(decode_base64("TWFu"), (std::vector<std::uint8_t>{'M', 'a', 'n'}));
  EXPECT_EQ(decode_base64("TWE="), (std::vector<std::uint8_t>{'M', 'a'}));
  EXPECT_EQ(decode_base64("TQ=="), (std::vector<std::uint8_t>{'M'}));
  // Empty text is valid and gives no bytes, which is not the same as a failure.
  EXPECT_EQ(decode_base64(""), std::vector<std::uint8_t>{});
  // Line breaks, spaces, missing or misplaced padding and characters outside the standard alphabet
  // are refused. So are unused bits that are not zero: "TR==" would give the same byte as "TQ==",
  // but its last four bits are 0001.
  for (std::string_view bad : {"TWFu\nTWFu", "TWF", "TQ=", "T===", "TR==", "TWF=", "TW=u",
                               "TWFu====", "TW-u", "TWFu ", "TQ==TQ=="}) {
    EXPECT_FALSE(decode_base64(bad)) << bad;
  }
}

TEST(DecodePicture, PngAndJpegByContent) {
  const auto rgb = decode_picture(bytes(rgb_png));
  ASSERT_TRUE(rgb);
  EXPECT_EQ(rgb->encoding, ImageEncoding::samples);
  EXPECT_EQ(rgb->width, 3u);
  EXPECT_EQ(rgb->height, 2u);
  EXPECT_EQ(rgb->components, 3);
  // 3 x 2 pixels at three bytes each.
  EXPECT_EQ(rgb->data.size(), 18u);
  EXPECT_TRUE(rgb->alpha.empty());

  const auto rgba = decode_picture(bytes(rgba_png));
  ASSERT_TRUE(rgba);
  EXPECT_EQ(rgba->data.size(), 12u);
  // Alpha is split from the colours: four pixels leave 2 x 2 x 3 = 12 bytes in data and one byte
  // each here.
  EXPECT_EQ(rgba->alpha, (std::vector<std::uint8_t>{128, 255, 128, 255}));

  const auto jpeg_bytes = bytes(grey_jpeg);
  const auto jpeg = decode_picture(jpeg_bytes);
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->encoding, ImageEncoding::jpeg);
  EXPECT_EQ(jpeg->components, 1);
  EXPECT_EQ(jpeg->width, 4u);
  EXPECT_EQ(jpeg->data, jpeg_bytes);  // passed through as it is

  // The GIF is valid base64, so it is the picture format that is refused.
  EXPECT_FALSE(decode_picture(bytes(gif)));
  const auto png_bytes = bytes(rgb_png);
  // A PNG's signature and header take 33 bytes, so the size can still be read from these 60, but
  // the picture is refused for its missing rest.
  EXPECT_FALSE(decode_picture(std::span(png_bytes).first(60)));
  // JPEG bytes are passed through undecoded, yet a cut file has to be noticed here as well.
  EXPECT_FALSE(decode_picture(std::span(jpeg_bytes).first(jpeg_bytes.size() - 40)));
}

TEST(DecodePicture, RefusesPicturesOverThePixelCap) {
  // A PNG header claiming 100000 x 100000 pixels (its CRC is valid), with
  // no data behind it: refused before anything is allocated.
  const std::vector<std::uint8_t> huge = {
      0x89, 'P',  'N',  'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I',  'H',  'D',  'R', 0,
      1,    0x86, 0xA0, 0,   1,    0x86, 0xA0, 8,    2, 0, 0, 0,  0x27, 0x30, 0x9C, 0x9F};
  // Each size field reads 0, 1, 0x86, 0xA0, which is 65536 + 134 * 256 + 160 = 100000. At three
  // bytes a pixel the samples would need 30 GB.
  EXPECT_FALSE(decode_picture(huge));
}

TEST(PreparePdfImages, OnlyShownPicturesThatDecode) {
  const auto id = [](const char* text) { return *core::parse_uuid(text); };
  const core::Uuid png_id = id("00000000-0000-4000-8000-000000000001");
  const core::Uuid wrapped_id = id("00000000-0000-4000-8000-000000000002");
  const core::Uuid gif_id = id("00000000-0000-4000-8000-000000000003");
  const core::Uuid unstored_id = id("00000000-0000-4000-8000-000000000004");
  const core::Uuid unshown_id = id("00000000-0000-4000-8000-000000000005");
  std::vector<core::EmbeddedImage> images(4);
  images[0].id = png_id;
  images[0].data = rgb_png;
  images[1].id = wrapped_id;
  // This is the same picture as the first, but the line break in its base64 makes it undecodable.
  images[1].data = std::string(rgb_png.substr(0, 40)) + "\n" + std::string(rgb_png.substr(40));
  images[2].id = gif_id;
  images[2].data = gif;
  images[3].id = unshown_id;
  images[3].data = rgba_png;

  PdfDocument document;
  // Without shown ids nothing is registered, even though two of the stored pictures would decode.
  EXPECT_TRUE(prepare_pdf_images(document, images, {}).empty());
  EXPECT_TRUE(document.images.empty());

  // Four ids are shown and one survives: the wrapped text fails as base64, the GIF as a picture,
  // and the fourth id has no stored picture.
  const auto map = prepare_pdf_images(document, images, {png_id, wrapped_id, gif_id, unstored_id});
  ASSERT_EQ(map.size(), 1u);
  // The reference holds the resource name followed by the size in pixels.
  EXPECT_EQ(map.at(png_id), (PdfImageRef{"Im1", 3, 2}));
  EXPECT_EQ(document.images.size(), 1u);
}

}  // namespace
}  // namespace brevane::pdf
