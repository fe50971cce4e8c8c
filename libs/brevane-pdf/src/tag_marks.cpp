#include "brevane/pdf/tag_marks.hpp"

#include <string>
#include <unordered_map>

#include "brevane/core/breakdown.hpp"
#include "brevane/core/cast_list.hpp"
#include "brevane/pdf/styled_line.hpp"

namespace brevane::pdf {

core::BrevaneDocument apply_tag_marks(const core::BrevaneDocument& document) {
  core::BrevaneDocument copy = document;
  core::Project& project = copy.project;
  const std::vector<core::TagCategory> categories =
      core::tag_categories(project.breakdown.categories);
  std::unordered_map<std::string, std::string> value_of_category;
  for (const core::TagCategory& category : categories) {
    value_of_category.try_emplace(
        category.id,
        category.mark == core::TagMarkShape::highlight
            ? category.color
            : std::string(tag_mark_prefix) +
                  std::string(core::tag_mark_shape_names[static_cast<std::size_t>(category.mark)]) +
                  ":" + category.color);
  }
  std::unordered_map<core::Uuid, const std::string*> value_of_item;
  for (const core::TagItem& item : project.breakdown.items) {
    auto found = value_of_category.find(item.category);
    if (found != value_of_category.end()) value_of_item.try_emplace(item.id, &found->second);
  }
  for (core::ScreenplayElement& element : project.elements) {
    for (const core::TagMark& tag : element.tags) {
      auto found = value_of_item.find(tag.item);
      if (found == value_of_item.end()) continue;
      element.styles.push_back(
          core::TextStyle{core::TextStyleKind::highlight, tag.from, tag.to, *found->second});
    }
  }
  return copy;
}

}  // namespace brevane::pdf
