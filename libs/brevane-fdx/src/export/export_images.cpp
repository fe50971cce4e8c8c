/*
 * Encodes the pictures the script shows as base-85 text and appends them to the section that holds
 * them. write_images picks the shown pictures the kept section lacks, fdx_image_bytes decodes and
 * checks each of those, and image_element wraps the bytes with the text from fdx_image_text. A
 * picture that fails the check is skipped without an error, so a shown id can end up with no
 * entry.
 */
#include "export/export_images.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "brevane/core/unicode_text.hpp"
#include "brevane/fdx/import_images.hpp"
#include "brevane/format/base64.hpp"
#include "export/export_text_runs.hpp"

namespace brevane::fdx {
namespace {

// Takes digits 0 to 84. The plain characters end at 'u' ('!' + 84), so the three substitutes just
// after it cannot collide with them.
char image_digit(std::uint32_t digit) {
  switch (digit) {
    case 5:
      return 'v';
    case 27:
      return 'w';
    case 29:
      return 'x';
    default:
      return static_cast<char>('!' + digit);
  }
}

XmlElement image_element(const core::EmbeddedImage& image, std::string_view bytes) {
  XmlElement element{"Image", {}, {}};
  set_xml_attribute_owned(element, "Id", core::format_uuid(image.id));
  // Length counts the zero padding: 5 bytes give 8.
  set_xml_attribute_owned(element, "Length", std::to_string((bytes.size() + 3) / 4 * 4));
  set_xml_attribute(element, "Path", image.name);
  element.children.push_back(XmlNode{nullptr, fdx_image_text(bytes)});
  return element;
}

}  // namespace

std::string fdx_image_text(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() + 3) / 4 * 5);
  for (std::size_t at = 0; at < bytes.size(); at += 4) {
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 4 && at + k < bytes.size(); ++k) {
      // Going through unsigned char stops bytes of 0x80 and above from being sign-extended over
      // the rest of the group.
      group |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + k])) << (8 * k);
    }
    if (group == 0) {
      text += '~';
      continue;
    }
    char digits[5];
    // Division yields the lowest digit first, so the array is filled from its end: bytes 1, 0, 0,
    // 0 make group 1, written as four "!" and one '"'.
    for (int k = 4; k >= 0; --k) {
      digits[k] = image_digit(group % 85);
      group /= 85;
    }
    text.append(digits, 5);
  }
  return text;
}

std::optional<std::string> fdx_image_bytes(const core::EmbeddedImage& image) {
  // Empty data is no picture (and not canonical Base64 either).
  const std::optional<std::vector<std::uint8_t>> decoded = format::decode_base64(image.data);
  if (!decoded || decoded->empty()) return std::nullopt;
  std::string bytes(decoded->begin(), decoded->end());
  if (!sniff_image(bytes)) return std::nullopt;
  return bytes;
}

std::optional<XmlElement> write_images(std::span<const core::EmbeddedImage> images,
                                       std::span<const core::Uuid> element_image_ids,
                                       std::optional<XmlElement> kept) {
  if (!kept && element_image_ids.empty()) return std::nullopt;
  XmlElement section = kept ? std::move(*kept) : XmlElement{"Images", {}, {}};
  std::unordered_set<std::string> known;
  for (const XmlNode& child : section.children) {
    if (!child.is_element()) continue;
    // Lowered so that a kept id matches the text of format_uuid whatever its case in the file.
    if (auto id = xml_attribute(*child.element, "Id")) known.insert(core::lower_case(*id));
  }
  const std::unordered_set<core::Uuid> shown(element_image_ids.begin(), element_image_ids.end());
  for (const core::EmbeddedImage& image : images) {
    if (!shown.contains(image.id) || known.contains(core::format_uuid(image.id))) continue;
    if (auto bytes = fdx_image_bytes(image))
      append_xml_child(section, image_element(image, *bytes));
  }
  return section;
}

}  // namespace brevane::fdx
