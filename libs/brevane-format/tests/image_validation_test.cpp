/*
 * Checks which stored images and which pictures on script lines a document may hold, and which
 * message wins when several faults are present. The Base64 rule is tested alone first. The
 * document rows then start from a valid image or picture, spoil it in a lambda and give the
 * expected message, which is empty for an accepted document. Rows with two faults pin the order of
 * the checks.
 */
#include "brevane/format/image_validation.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>

#include "validation_cases.hpp"

namespace brevane::format {
namespace {

using namespace validation_cases;
using core::ElementType;

// Canonical means one spelling per byte sequence, so the unused low bits before the padding must
// be zero. In QQ== the second Q is 16, binary 010000, whose low four bits are zero; in QR== the R
// is 17, binary 010001, and the text is refused. Likewise QUI= passes and QUJ= fails on its low
// two bits. Empty text, white space, the - and _ alphabet and padding before the end are refused
// too.
TEST(ImageValidation, CanonicalBase64) {
  struct Sample {
    std::string_view text;
    bool canonical;
  };
  const Sample samples[] = {
      {"QQ==", true},    {"QUI=", true},   {"QUJD", true},  {"+/+/", true},
      {"", false},       {"QQ=", false},   {"QQ", false},   {"QR==", false},
      {"QUJ=", false},   {"Q===", false},  {"====", false}, {"QQ==QUJD", false},
      {"QU\nJD", false}, {"QU JD", false}, {"QU-_", false}, {"QUJDQQ==", true},
  };
  for (const Sample& s : samples) {
    // The quotes around the text keep the empty sample and the ones with white space readable in a
    // failure.
    EXPECT_EQ(is_canonical_base64(s.text), s.canonical) << '"' << s.text << '"';
  }
}

// A valid image that the rows below spoil. The same n given to picture makes a line refer to this
// image.
core::EmbeddedImage stored(std::uint8_t n) {
  core::EmbeddedImage image;
  image.id = id(n);
  image.media_type = "image/png";
  image.data = "iVBORw0KGgo=";
  image.pixel_width = 1;
  image.pixel_height = 1;
  return image;
}

// The default 2 by 1 inches lies inside the size limits, so a row that leaves it alone tests
// something other than size.
core::ElementImage picture(std::uint8_t n, float width = 2, float height = 1) {
  return core::ElementImage{id(n), width, height};
}

TEST(ImageValidation, StoredImagesAndPictures) {
  const std::string image = "invalid image: ";
  const std::string bad_size = image + "image sizes must be between 0 and 20 inches";
  run_cases({
      {"a PNG labelled JPEG shown on an action",
       [](Document& d) {
         d.project.images = {stored(60)};
         // Only the label changes and the data stays, so the declared type is not compared with
         // the bytes. The 20 by 20 picture below shows that the upper limit is included.
         d.project.images[0].media_type = "image/jpeg";
         action(d).image = picture(60, 20, 20);
       },
       ""},
      {"repeated image id",
       [](Document& d) {
         d.project.images = {stored(60), stored(60)};
         // The second image is also of a refused type, so this row shows that the repeated id is
         // reported first.
         d.project.images[1].media_type = "image/gif";
       },
       image + "image IDs must be unique"},
      {"JPEG spelled otherwise",
       [](Document& d) {
         d.project.images = {stored(60)};
         d.project.images[0].media_type = "image/jpg";
       },
       image + "images must be image/png or image/jpeg"},
      {"pixel height 0",
       [](Document& d) {
         d.project.images = {stored(60)};
         d.project.images[0].pixel_height = 0;
       },
       image + "images need a pixel size"},
      {"data with a line break",
       [](Document& d) {
         d.project.images = {stored(60)};
         d.project.images[0].data = "iVBORw0K\nGgo=";
       },
       image + "image data must be Base64 encoded"},
      {"empty data",
       [](Document& d) {
         d.project.images = {stored(60)};
         d.project.images[0].data.clear();
       },
       image + "image data must be Base64 encoded"},
      {"NUL in a name",
       [](Document& d) {
         d.project.images = {stored(60)};
         // The length is given because building a string from the bare literal would stop at the
         // NUL and leave a valid name.
         d.project.images[0].name = std::string("a\0", 2);
       },
       "screenplay element text contains a NUL character"},
      {"stored images before pictures",
       [](Document& d) {
         d.project.images = {stored(60)};
         d.project.images[0].pixel_width = 0;
         cue(d).image = picture(60);
       },
       image + "images need a pixel size"},
      {"picture on a cue, its image missing too", [](Document& d) { cue(d).image = picture(61); },
       image + "only action, general text, centered and shot lines carry images"},
      {"picture of an image only the Beat Board stores",
       [](Document& d) {
         // Images of the beat board are a separate store: having the id there does not satisfy a
         // picture on a script line.
         d.project.beat_board.images = {stored(60)};
         action(d).image = picture(60);
       },
       image + "a line shows an image that is not stored"},
      {"picture wider than 20 inches",
       [](Document& d) {
         d.project.images = {stored(60)};
         action(d).image = picture(60, 20.01f);
       },
       bad_size},
      {"picture of height 0",
       [](Document& d) {
         d.project.images = {stored(60)};
         action(d).image = picture(60, 2, 0);
       },
       bad_size},
      {"picture of NaN width",
       [](Document& d) {
         d.project.images = {stored(60)};
         // Comparisons with NaN are false, so a check that only rejected widths at or below 0 or
         // above 20 would let it through.
         action(d).image = picture(60, std::numeric_limits<float>::quiet_NaN());
       },
       bad_size},
      {"top-level pictures before those in omitted scenes",
       [](Document& d) {
         d.project.images = {stored(60)};
         // The omitted scene needs a value before its elements can be reached. Its picture names
         // an image that is not stored, yet the zero width on the top-level action is what gets
         // reported.
         heading(d).omitted_scene = core::OmittedScene{};
         heading(d).omitted_scene->elements.push_back(element(20, ElementType::shot, "kept"));
         heading(d).omitted_scene->elements[0].image = picture(61);
         action(d).image = picture(60, 0);
       },
       bad_size},
      {"picture in an omitted scene takes part",
       [](Document& d) {
         heading(d).omitted_scene = core::OmittedScene{};
         heading(d).omitted_scene->elements.push_back(element(20, ElementType::shot, "kept"));
         heading(d).omitted_scene->elements[0].image = picture(61);
       },
       image + "a line shows an image that is not stored"},
  });
}

}  // namespace
}  // namespace brevane::format
