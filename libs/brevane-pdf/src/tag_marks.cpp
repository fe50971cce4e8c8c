/*
 * Turns the breakdown's tags into coloured spans over the screenplay's elements. Each category
 * whose colour reads adds one string to overlay.values, and its index passes from the category to
 * its items and from an item to the tags that name it. The string is a lightened colour for a
 * highlight, and a prefix, the shape's name and the colour itself for the other marks. The order
 * of the three loops matters, as each looks up what the one before it stored.
 */
#include "brevane/pdf/tag_marks.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "brevane/core/breakdown.hpp"
#include "brevane/core/cast_list.hpp"
#include "brevane/pdf/styled_line.hpp"
#include "brevane/pdf/text_fit.hpp"

namespace brevane::pdf {

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// The span value of a category, or none when its colour does not read.
std::optional<std::string> category_value(const core::TagCategory& category) {
  if (category.mark == core::TagMarkShape::highlight) return lightened_tag_colour(category.color);
  if (!parse_colour_rgb(category.color)) return std::nullopt;
  return std::string(tag_mark_prefix) +
         std::string(core::tag_mark_shape_names[static_cast<std::size_t>(category.mark)]) + ":" +
         category.color;
}

}  // namespace

// Keeps 40 % of each channel's distance from white, so 0 becomes 255 - 102 = 153 and "#ff0000"
// gives "#ff9999". A colour name gives none here, even one that parse_colour_rgb reads.
std::optional<std::string> lightened_tag_colour(std::string_view color) {
  if (color.size() != 7 || color[0] != '#') return std::nullopt;
  static constexpr char digits[] = "0123456789abcdef";
  std::string out = "#";
  for (std::size_t at = 1; at < 7; at += 2) {
    const int high = hex_digit(color[at]);
    const int low = hex_digit(color[at + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    const auto channel = static_cast<float>(high * 16 + low);
    // Single precision, halves away from zero, as the interface rounds.
    const long lightened = std::clamp(std::lround(255.0f - 0.4f * (255.0f - channel)), 0L, 255L);
    out += digits[lightened / 16];
    out += digits[lightened % 16];
  }
  return out;
}

pagination::HighlightOverlay apply_tag_marks(const core::BrevaneDocument& document) {
  const core::Project& project = document.project;
  pagination::HighlightOverlay overlay;
  // A later category or item with the same id takes the place of an earlier
  // one.
  std::unordered_map<std::string, std::optional<std::uint32_t>> value_of_category;
  for (const core::TagCategory& category : core::tag_categories(project.breakdown.categories)) {
    std::optional<std::uint32_t> index;
    if (std::optional<std::string> value = category_value(category)) {
      index = static_cast<std::uint32_t>(overlay.values.size());
      overlay.values.push_back(std::move(*value));
    }
    // Stored even without an index, so that a later category whose colour does not read also takes
    // away the value of an earlier one with its id.
    value_of_category.insert_or_assign(category.id, index);
  }
  std::unordered_map<core::Uuid, std::uint32_t> value_of_item;
  for (const core::TagItem& item : project.breakdown.items) {
    auto found = value_of_category.find(item.category);
    if (found != value_of_category.end() && found->second) {
      value_of_item.insert_or_assign(item.id, *found->second);
    }
  }
  const std::vector<core::ScreenplayElement>& elements = project.elements;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    for (const core::TagMark& tag : elements[i].tags) {
      auto found = value_of_item.find(tag.item);
      if (found == value_of_item.end() || tag.from >= tag.to) continue;
      // Grows just far enough for this element, so the list can end before the last element and
      // stays empty when no tag gives a span.
      if (overlay.spans.size() <= i) overlay.spans.resize(i + 1);
      overlay.spans[i].push_back(pagination::HighlightSpan{tag.from, tag.to, found->second});
    }
  }
  return overlay;
}

}  // namespace brevane::pdf
