/*
 * Stores fonts and pictures in a document and returns handles derived from their position, so
 * entries must keep their order.
 */
#include "brevane/pdf/pdf_document.hpp"

namespace brevane::pdf {

FontId add_font(PdfDocument& document, EmbeddedFont font) {
  document.fonts.push_back(std::move(font));
  return FontId{static_cast<std::uint32_t>(document.fonts.size() - 1)};
}

std::string add_image(PdfDocument& document, PdfImage image) {
  image.resource_id = "Im" + std::to_string(document.images.size() + 1);
  document.images.push_back(std::move(image));
  return document.images.back().resource_id;
}

// The pointer refers into the vector, so a later add_image can leave it dangling.
const PdfImage* find_image(const PdfDocument& document, std::string_view resource_id) {
  for (const PdfImage& image : document.images) {
    if (image.resource_id == resource_id) return &image;
  }
  return nullptr;
}

}  // namespace brevane::pdf
