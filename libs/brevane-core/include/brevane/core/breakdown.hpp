#pragma once
/// The breakdown of a document: its own tag categories (none means the
/// built-in ones), the items tags point to, and the words no longer to be
/// suggested.
///
/// The tags themselves live on the elements (`TagMark`, and a scene
/// heading's `scene_items`) and name items by id. Plain data only; the JSON
/// form is `breakdown_json` in the format library, the rules
/// `validate_breakdown` there. `TagCategory`, `TagMarkShape` and
/// `tag_categories` (the categories in force) are in cast_list.hpp.

#include <string>
#include <vector>

#include "brevane/core/cast_list.hpp"
#include "brevane/core/element.hpp"
#include "brevane/core/uuid.hpp"

namespace brevane::core {

/// One named thing of the breakdown that tags and scene items point to.
struct TagItem {
  Uuid id;
  /// The id of a category in force.
  std::string category;
  /// The name printed on sheets.
  std::string name;
  /// Notes for the department (quantity, doubles, continuity).
  std::string notes;
  /// Undeclared JSON keys, written back after the declared ones.
  ExtraFields extra_fields;
};

/// The project's breakdown record.
struct Breakdown {
  /// The document's own categories in display order; empty means the
  /// built-in ones.
  std::vector<TagCategory> categories;
  std::vector<TagItem> items;
  /// Words the suggestion list must not offer again, normalised.
  std::vector<std::string> ignored_suggestions;
  /// Undeclared JSON keys, written back after the declared ones.
  ExtraFields extra_fields;
};

/// True when the breakdown holds nothing to store: no categories, items or
/// ignored suggestions and no undeclared keys. An empty breakdown is not
/// written at all.
inline bool is_empty_breakdown(const Breakdown& breakdown) {
  return breakdown.categories.empty() && breakdown.items.empty() &&
         breakdown.ignored_suggestions.empty() && breakdown.extra_fields == nullptr;
}

}  // namespace brevane::core
