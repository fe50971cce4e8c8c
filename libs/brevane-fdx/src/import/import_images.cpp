/*
 * Attaches embedded pictures to the screenplay elements that refer to them. It first reads a
 * picture reference from the preserved XML of each element, then decodes only the referenced
 * entries of the Images section, recognizes PNG or JPEG from the bytes and stores them as Base64.
 * A last pass joins references and images by id and counts the pictures that could not be shown,
 * by reason, for the report. The list of references runs parallel to the elements, so the elements
 * must not be reordered or resized between the passes.
 */
#include "brevane/fdx/import_images.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "brevane/core/unicode_text.hpp"
#include "brevane/fdx/fdx_round_trip.hpp"
#include "brevane/fdx/xml_reader.hpp"
#include "fdx_values.hpp"

namespace brevane::fdx {
namespace {

// The largest picture the document shows, in inches.
constexpr float max_picture_inches = 20;
constexpr float smallest_picture_inches = 0.01f;

struct PictureRef {
  core::Uuid id;
  // Both lengths are in inches and stay 0 when the picture is not sized.
  float width = 0;
  float height = 0;
  // False when the width or height is missing, not a number or not above
  // zero: such a picture is never shown, and the report says why.
  bool sized = true;
};

// Converts points to inches, 72 to the inch, rounded to hundredths: 216 becomes 3 and 100 becomes
// 1.39. A tiny positive length can round to 0 here; fit_picture raises it afterwards.
std::optional<float> picture_length(const XmlElement& picture, std::string_view name) {
  const auto value = xml_attribute(picture, name);
  if (!value) return std::nullopt;
  const auto points = read_fdx_number(*value);
  if (!points) return std::nullopt;
  const float single = static_cast<float>(*points);
  // The test runs on the float, since a number that is finite in a wider type may not be so after
  // narrowing.
  if (!std::isfinite(single) || !(single > 0)) return std::nullopt;
  return std::round(single / 72.0f * 100.0f) / 100.0f;
}

// The document shows pictures up to 20 inches a side: a larger one is
// scaled down whole, and one that rounds to nothing gets the smallest size.
void fit_picture(PictureRef& picture) {
  const float largest = std::max(picture.width, picture.height);
  if (largest > max_picture_inches) {
    // One scale for both sides keeps the proportions: 40 by 10 inches is scaled by 0.5 to 20 by 5.
    const float scale = max_picture_inches / largest;
    // Rounding down rather than to nearest keeps the scaled sides from ending up above the limit.
    picture.width = std::floor(picture.width * scale * 100.0f) / 100.0f;
    picture.height = std::floor(picture.height * scale * 100.0f) / 100.0f;
  }
  // Scaling can also bring the short side of a very narrow picture down to 0, so the lower limit
  // is applied after it.
  picture.width = std::clamp(picture.width, smallest_picture_inches, max_picture_inches);
  picture.height = std::clamp(picture.height, smallest_picture_inches, max_picture_inches);
}

std::optional<PictureRef> picture_ref(const core::ScreenplayElement& element) {
  const auto xml = preserved_fdx_text(element.extra_fields, "xml");
  // Most paragraphs hold no picture; they are not parsed again.
  if (!xml || xml->find("<Picture") == std::string_view::npos) return std::nullopt;
  auto paragraph = parse_xml_document(*xml);
  if (!paragraph) return std::nullopt;
  const XmlElement* picture = xml_child(*paragraph, "Picture");
  if (!picture) return std::nullopt;
  const auto id_text = xml_attribute(*picture, "Id");
  if (!id_text) return std::nullopt;
  auto id = core::parse_uuid(*id_text);
  if (!id) return std::nullopt;
  const auto width = picture_length(*picture, "Width");
  const auto height = picture_length(*picture, "Height");
  // The id alone is returned instead of nothing, so that the picture is still counted in the
  // report.
  if (!width || !height) return PictureRef{*id, 0, 0, false};
  PictureRef ref{*id, *width, *height};
  fit_picture(ref);
  return ref;
}

// Whether image data would decode to more than `max_bytes`, judged by its
// digits and zero groups alone, so that data refused for its size is told
// apart from data that is not an image.
bool image_data_over(std::string_view text, std::size_t max_bytes) {
  std::uint64_t bytes = 0;
  int digits = 0;
  // Each zero group and each five digits count as four bytes. Other characters are skipped and an
  // unfinished group adds nothing, so this says nothing about whether the data is valid.
  for (const char c : text) {
    if (c == '~') {
      bytes += 4;
    } else if (c >= '!' && c <= 'x' && ++digits == 5) {
      bytes += 4;
      digits = 0;
    }
    if (bytes > max_bytes) return true;
  }
  return false;
}

// "N picture(s) " followed by `why`.
std::string pictures_line(std::size_t count, std::string_view why) {
  return std::to_string(count) + " picture" + (count == 1 ? "" : "s") + " " + std::string(why);
}

bool shows_pictures(core::ElementType type) {
  return type == core::ElementType::action || type == core::ElementType::shot ||
         type == core::ElementType::general_text || type == core::ElementType::centered;
}

// The caller must make sure that four bytes exist from the given position on; nothing is checked
// here.
std::uint32_t big_endian_32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::uint32_t big_endian_16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 8 |
         static_cast<unsigned char>(bytes[at + 1]);
}

// Accepts both slash and backslash, so a path from either kind of system is reduced to its last
// part. Without a path the name is empty.
std::string file_name(std::optional<std::string_view> path) {
  if (!path) return {};
  const std::size_t slash = path->find_last_of("\\/");
  std::string name(
      core::trim_white_space(slash == std::string_view::npos ? *path : path->substr(slash + 1)));
  std::erase(name, '\0');
  return name;
}

// The text of an element may be split over several nodes, so the pieces are joined before
// decoding.
std::string joined_text(const XmlElement& element) {
  std::string text;
  for (const XmlNode& node : element.children) {
    if (!node.is_element()) text += node.text;
  }
  return text;
}

}  // namespace

// Decodes base 85 text: five digits, highest first, form a 32-bit number that is written out
// lowest byte first. Four exclamation marks and a double quote are the digits 0 0 0 0 1 and give
// the bytes 1 0 0 0. White space may stand anywhere, even inside a group. Empty text gives an
// empty result rather than a failure, and sniff_image then turns that away.
std::optional<std::string> decode_fdx_image_data(std::string_view text, std::size_t max_bytes) {
  std::string bytes;
  std::uint64_t group = 0;
  int digits = 0;
  const auto append = [&](std::uint32_t n) {
    // The size is tested before the group is added, so the result never grows beyond max_bytes.
    if (bytes.size() + 4 > max_bytes) return false;
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((n >> (8 * i)) & 0xFF);
    return true;
  };
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = core::next_code_point(text, pos);
    if (core::is_white_space(c)) continue;
    if (c == '~') {
      // A tilde stands for a whole group of four zero bytes, so it is allowed only between groups.
      if (digits != 0 || !append(0)) return std::nullopt;
      continue;
    }
    std::uint32_t digit = 0;
    // The letters v, w and x replace the digits 5, 27 and 29, whose regular characters would be
    // the ampersand and the two angle brackets, which have a meaning in XML.
    if (c == 'v') {
      digit = 5;
    } else if (c == 'w') {
      digit = 27;
    } else if (c == 'x') {
      digit = 29;
    } else if (c >= '!' && c <= 'u') {
      digit = static_cast<std::uint32_t>(c - '!');
    } else {
      return std::nullopt;
    }
    group = group * 85 + digit;
    if (++digits < 5) continue;
    // Five digits can reach 85^5 - 1 = 4437053124, which is more than 32 bits hold, so the group
    // is gathered in 64 bits and checked before it is narrowed.
    if (group > 0xFFFFFFFFu || !append(static_cast<std::uint32_t>(group))) return std::nullopt;
    group = 0;
    digits = 0;
  }
  // Leftover digits mean that the last group was cut short.
  if (digits != 0) return std::nullopt;
  return bytes;
}

std::optional<SniffedImage> sniff_image(std::string_view bytes) {
  constexpr std::string_view png = "\x89PNG\r\n\x1a\n";
  if (bytes.starts_with(png)) {
    // Width and height are the first fields of the header chunk, at bytes 16 to 23, so 24 bytes
    // are enough.
    if (bytes.size() < 24) return std::nullopt;
    const std::uint32_t width = big_endian_32(bytes, 16);
    const std::uint32_t height = big_endian_32(bytes, 20);
    if (width == 0 || height == 0) return std::nullopt;
    return SniffedImage{"image/png", width, height};
  }
  // Twelve bytes cover the first pass of the loop, which starts at 2 and reads no further than
  // byte 10.
  if (bytes.size() < 12 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
      static_cast<unsigned char>(bytes[1]) != 0xD8) {
    return std::nullopt;
  }
  std::size_t p = 2;
  while (true) {
    if (static_cast<unsigned char>(bytes[p]) != 0xFF) return std::nullopt;
    const unsigned char m = static_cast<unsigned char>(bytes[p + 1]);
    // A marker may be preceded by extra 0xFF fill bytes, so only one byte is skipped.
    if (m == 0xFF) {
      p += 1;
    } else if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
      // The marker, the segment length and one precision byte take five bytes, and then height
      // comes before width.
      const std::uint32_t height = big_endian_16(bytes, p + 5);
      const std::uint32_t width = big_endian_16(bytes, p + 7);
      if (width == 0 || height == 0) return std::nullopt;
      return SniffedImage{"image/jpeg", width, height};
    } else {
      // The stored length includes its own two bytes but not the marker's two: a segment at 2 with
      // length 16 is followed by the next one at 20.
      p += 2 + big_endian_16(bytes, p + 2);
    }
    // Every read above stays below p + 9.
    if (p + 9 >= bytes.size()) return std::nullopt;
  }
}

std::string encode_base64(std::string_view bytes) {
  constexpr std::string_view alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                            static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1]))
                                << 8 |
                            static_cast<unsigned char>(bytes[i + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) out += alphabet[(n >> shift) & 63];
  }
  const std::size_t rest = bytes.size() - i;
  // One byte left over gives two characters and two equals signs, two bytes give three characters
  // and one. The single byte M becomes TQ==.
  if (rest > 0) {
    std::uint32_t n = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    if (rest == 2) n |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    out += alphabet[(n >> 18) & 63];
    out += alphabet[(n >> 12) & 63];
    out += rest == 2 ? alphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::vector<core::EmbeddedImage> import_images(const XmlElement& root,
                                               std::vector<core::ScreenplayElement>& elements,
                                               std::vector<std::string>& kept) {
  std::vector<std::optional<PictureRef>> refs;
  refs.reserve(elements.size());
  std::unordered_set<core::Uuid> referenced;
  for (const core::ScreenplayElement& element : elements) {
    refs.push_back(picture_ref(element));
    // A picture without a usable size will not be shown, so its data is not looked up or decoded.
    if (refs.back() && refs.back()->sized) referenced.insert(refs.back()->id);
  }
  std::vector<core::EmbeddedImage> images;
  std::unordered_set<core::Uuid> made;
  std::unordered_set<core::Uuid> too_large;
  if (const XmlElement* section = referenced.empty() ? nullptr : xml_child(root, "Images")) {
    for (const XmlNode& node : section->children) {
      if (!node.is_element()) continue;
      const XmlElement& child = *node.element;
      const auto id_text = xml_attribute(child, "Id");
      if (!id_text) continue;
      auto id = core::parse_uuid(*id_text);
      // Once an id has an image, further entries with that id are ignored.
      if (!id || !referenced.contains(*id) || made.contains(*id)) continue;
      const std::string text = joined_text(child);
      const auto bytes = decode_fdx_image_data(text);
      if (!bytes) {
        // Only data refused for its size is remembered here; other undecodable data is counted as
        // not showable in the last pass.
        if (image_data_over(text, max_fdx_image_bytes)) too_large.insert(*id);
        continue;
      }
      const auto sniffed = sniff_image(*bytes);
      if (!sniffed) continue;
      core::EmbeddedImage image;
      image.id = *id;
      image.media_type = sniffed->media_type;
      image.data = encode_base64(*bytes);
      image.pixel_width = sniffed->pixel_width;
      image.pixel_height = sniffed->pixel_height;
      image.name = file_name(xml_attribute(child, "Path"));
      made.insert(*id);
      images.push_back(std::move(image));
    }
  }
  std::size_t unshown = 0;
  std::size_t unsized = 0;
  std::size_t large = 0;
  // Each reference ends in exactly one of four ways: unsized, too large, attached or not showable.
  // The missing size is tested first, since such an id may never have been looked up.
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (!refs[i]) continue;
    if (!refs[i]->sized) {
      ++unsized;
    } else if (too_large.contains(refs[i]->id)) {
      ++large;
    } else if (shows_pictures(elements[i].type) && made.contains(refs[i]->id)) {
      elements[i].image = core::ElementImage{refs[i]->id, refs[i]->width, refs[i]->height};
      // Signing follows the assignment, so that the element is signed with its image in place.
      sign_element_round_trip(elements[i]);
    } else {
      ++unshown;
    }
  }
  if (unshown > 0) {
    kept.push_back(pictures_line(
        unshown, "Brevane cannot show (not a PNG or JPEG, or not on an action line)"));
  }
  if (unsized > 0) {
    kept.push_back(pictures_line(unsized, "Brevane cannot show (no usable width or height)"));
  }
  if (large > 0) {
    kept.push_back(pictures_line(large, "too large to show (over 32 MiB of image data)"));
  }
  return images;
}

}  // namespace brevane::fdx
