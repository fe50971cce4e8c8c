#pragma once
/// Scene numbers and the scene list of the native side.
///
/// The exporters print `scene_numbers` beside scene headings; the library's
/// screenplay summary lists `scene_list`. The user interface holds the same
/// numbering rule.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "brevane/core/element.hpp"
#include "brevane/core/uuid.hpp"

namespace brevane::core {

/// One scene of the scene list.
struct SceneListEntry {
  /// The heading's trimmed text, or "Untitled scene".
  std::string label;
  Uuid element_id;

  friend bool operator==(const SceneListEntry&, const SceneListEntry&) = default;
};

/// The label of a scene whose heading is blank.
inline constexpr std::string_view untitled_scene_label = "Untitled scene";

/// One number per element: none for elements that are not scene headings; a
/// heading's own number unchanged (its first run of ASCII digits becomes
/// the running count; a number without digits leaves the count alone); a
/// heading without one gets count + 1 when `automatic` is on, none when off.
/// So 1, 2, 2A, -, 5, - become 1, 2, 2A, 3, 5, 6. Counting is exact decimal
/// arithmetic on the digits, however many there are.
std::vector<std::optional<std::string>> scene_numbers(std::span<const ScreenplayElement> elements,
                                                      bool automatic);

/// One entry per scene heading, in order: the heading's own text trimmed
/// ("OMITTED" for an omitted scene), or "Untitled scene" when that is empty.
std::vector<SceneListEntry> scene_list(std::span<const ScreenplayElement> elements);

}  // namespace brevane::core
