/*
 * Turns laid-out pages into the bytes of a complete PDF. Numbers for the catalog, page tree, info
 * and shared resource objects are reserved first, so pages can refer to objects whose bodies come
 * later. Writing the page contents fills a ResourceUse record and the fallback faces, and the font
 * and picture loops then read both to write just what was drawn. So those loops must follow the
 * page loop, and the resource dictionary must follow them.
 */
#include "brevane/pdf/pdf_assemble.hpp"

#include "brevane/pdf/pdf_objects.hpp"
#include "brevane/pdf/watermark.hpp"
#include "pdf_content.hpp"
#include "pdf_font_objects.hpp"

namespace brevane::pdf {

namespace {

// PDF user space has 72 units to the inch and an inch is 25.4 mm, so a 210 mm page width becomes
// about 595.28 units.
constexpr double points_per_millimetre = 72.0 / 25.4;

// The span only borrows the string's bytes, so the string must outlive it and stay unchanged while
// it is in use.
std::span<const std::uint8_t> bytes_of(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

void write_image(PdfWriter& writer, std::uint32_t number, const PdfImage& image) {
  const std::string size =
      " /Width " + std::to_string(image.width) + " /Height " + std::to_string(image.height);
  std::string dictionary = " /Type /XObject /Subtype /Image" + size + " /BitsPerComponent 8";
  dictionary += image.components == 1   ? " /ColorSpace /DeviceGray"
                : image.components == 4 ? " /ColorSpace /DeviceCMYK"
                                        : " /ColorSpace /DeviceRGB";
  // Each pair maps one CMYK channel backwards, so a sample of 0 reads as 1 and 255 reads as 0,
  // which undoes the inversion in the stored data.
  if (image.inverted_cmyk) dictionary += " /Decode [1 0 1 0 1 0 1 0]";
  // The mask is a separate object, written in full before the picture's own stream starts, so the
  // two bodies never interleave.
  if (!image.alpha.empty()) {
    const std::uint32_t mask = reserve_object(writer);
    write_stream(
        writer, mask,
        " /Type /XObject /Subtype /Image" + size + " /BitsPerComponent 8 /ColorSpace /DeviceGray",
        image.alpha, true);
    dictionary += " /SMask ";
    append_reference(dictionary, mask);
  }
  // JPEG data goes in still encoded, so the dictionary must name DCTDecode as the filter a reader
  // applies.
  if (image.encoding == ImageEncoding::jpeg) {
    write_stream(writer, number, dictionary + " /Filter /DCTDecode", image.data, false);
  } else {
    write_stream(writer, number, dictionary, image.data, true);
  }
}

}  // namespace

PdfOutput assemble_pdf(const PdfDocument& document, const FontSet& fonts,
                       std::vector<PdfPage> pages, std::optional<std::string_view> watermark) {
  // Must run before the page loop, since that loop is what turns the pages into content streams.
  if (watermark) draw_watermark(pages, fonts, *watermark);

  PdfWriter writer = start_pdf();
  const std::uint32_t catalog = reserve_object(writer);
  const std::uint32_t page_tree = reserve_object(writer);
  const std::uint32_t info = reserve_object(writer);
  // One resource dictionary serves every page; it is written last, when
  // the pages have said what they use.
  const std::uint32_t resources = reserve_object(writer);

  ResourceUse use = no_resources_used(document);
  FallbackFaces fallback;
  if (fonts.fallback) fallback.lookup = fonts.fallback();
  // Declared after the faces whose font files it shapes with.
  TextShaper shaper;
  std::vector<std::uint32_t> page_objects;
  page_objects.reserve(pages.size());
  std::string content;
  for (const PdfPage& page : pages) {
    content.clear();
    write_content(content, page.operations, document, use, fallback, shaper);
    const std::uint32_t stream = reserve_object(writer);
    write_stream(writer, stream, "", bytes_of(content), true);
    // The numbers are collected in page order, which becomes the order of /Kids and so the reading
    // order.
    const std::uint32_t number = reserve_object(writer);
    page_objects.push_back(number);
    std::string box = "[0 0 ";
    append_number(box, page.width_mm * points_per_millimetre);
    box.push_back(' ');
    append_number(box, page.height_mm * points_per_millimetre);
    box.push_back(']');
    begin_object(writer, number);
    writer.out += "<< /Type /Page /Parent ";
    append_reference(writer.out, page_tree);
    writer.out += " /MediaBox " + box + " /TrimBox " + box + " /CropBox " + box + " /Resources ";
    append_reference(writer.out, resources);
    writer.out += " /Contents ";
    append_reference(writer.out, stream);
    writer.out += " >>";
    end_object(writer);
  }

  // Entries are gathered as text while the objects are written, because the resource dictionary
  // cannot be open at the same time as another object.
  std::string font_entries;
  for (std::size_t i = 0; i < document.fonts.size(); ++i) {
    if (!use.fonts[i]) continue;
    const std::uint32_t number = reserve_object(writer);
    write_embedded_font(writer, number, document.fonts[i], use.glyphs[i]);
    // The content streams get their names from the same function, so a font selected there is
    // found under this key.
    font_entries += " /" + font_resource_name(FontId{static_cast<std::uint32_t>(i)}) + " ";
    append_reference(font_entries, number);
  }
  // Index i means the same face in both lists. There is no separate flag for these faces, so a
  // non-empty glyph map is the sign of use.
  for (std::size_t i = 0; i < use.fallback_glyphs.size(); ++i) {
    if (use.fallback_glyphs[i].empty()) continue;
    const std::uint32_t number = reserve_object(writer);
    write_embedded_font(writer, number, fallback.fonts[i], use.fallback_glyphs[i]);
    font_entries += " /" + fallback_resource_name(i) + " ";
    append_reference(font_entries, number);
  }
  if (use.boxes) {
    const std::uint32_t number = reserve_object(writer);
    write_box_font(writer, number, fallback.replaced);
    font_entries += " /" + std::string(box_resource_name) + " ";
    append_reference(font_entries, number);
  }
  // The array index is the StandardFont value itself.
  for (std::size_t i = 0; i < use.standard_fonts.size(); ++i) {
    if (!use.standard_fonts[i]) continue;
    const auto face = static_cast<StandardFont>(i);
    const std::uint32_t number = reserve_object(writer);
    write_standard_font(writer, number, face);
    font_entries += " /" + font_resource_name(face) + " ";
    append_reference(font_entries, number);
  }
  std::string image_entries;
  for (std::size_t i = 0; i < document.images.size(); ++i) {
    if (!use.images[i]) continue;
    const std::uint32_t number = reserve_object(writer);
    write_image(writer, number, document.images[i]);
    image_entries += " /" + document.images[i].resource_id + " ";
    append_reference(image_entries, number);
  }

  begin_object(writer, resources);
  writer.out += "<< /ProcSet [/PDF /Text /ImageB /ImageC]";
  if (!font_entries.empty()) writer.out += " /Font <<" + font_entries + " >>";
  if (!image_entries.empty()) writer.out += " /XObject <<" + image_entries + " >>";
  writer.out += " >>";
  end_object(writer);

  begin_object(writer, page_tree);
  writer.out += "<< /Type /Pages /Count " + std::to_string(pages.size()) + " /Kids [";
  for (std::uint32_t number : page_objects) {
    append_reference(writer.out, number);
    writer.out.push_back(' ');
  }
  writer.out += "] >>";
  end_object(writer);

  begin_object(writer, info);
  writer.out += "<< /Title ";
  append_text_string(writer.out, document.title);
  writer.out += " /Producer (Brevane) >>";
  end_object(writer);

  begin_object(writer, catalog);
  writer.out += "<< /Type /Catalog /Pages ";
  append_reference(writer.out, page_tree);
  writer.out += " >>";
  end_object(writer);

  const auto page_count = static_cast<std::uint32_t>(pages.size());
  // The replaced characters may be moved out only now, after the box font has read them.
  return {finish_pdf(std::move(writer), catalog, info), page_count, std::move(fallback.replaced)};
}

}  // namespace brevane::pdf
