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

core::BrevaneDocument apply_tag_marks(const core::BrevaneDocument& document) {
  core::BrevaneDocument copy = document;
  core::Project& project = copy.project;
  // A later category or item with the same id takes the place of an earlier
  // one.
  std::unordered_map<std::string, std::optional<std::string>> value_of_category;
  for (const core::TagCategory& category : core::tag_categories(project.breakdown.categories)) {
    value_of_category.insert_or_assign(category.id, category_value(category));
  }
  std::unordered_map<core::Uuid, const std::string*> value_of_item;
  for (const core::TagItem& item : project.breakdown.items) {
    auto found = value_of_category.find(item.category);
    if (found != value_of_category.end() && found->second) {
      value_of_item.insert_or_assign(item.id, &*found->second);
    }
  }
  for (core::ScreenplayElement& element : project.elements) {
    for (const core::TagMark& tag : element.tags) {
      auto found = value_of_item.find(tag.item);
      if (found == value_of_item.end() || tag.from >= tag.to) continue;
      element.styles.push_back(
          core::TextStyle{core::TextStyleKind::highlight, tag.from, tag.to, *found->second});
    }
  }
  return copy;
}

}  // namespace brevane::pdf
