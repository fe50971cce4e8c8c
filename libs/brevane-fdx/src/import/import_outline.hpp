#pragma once
/// The layered outline from FDX: the layer names from the Story Map's
/// "Outline N" lanes, and an outline item for each beat's page goal
/// (`SubordinateTo` of type "PageGoal"), placed on the script by page and
/// snapped to a scene's start or end when one lies within 0.4 page. The
/// items of outline paragraphs come from the script body; all are ordered
/// by element, level and first page.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "brevane/core/document.hpp"
#include "brevane/fdx/xml_tree.hpp"

namespace brevane::fdx {

/// A beat's page goal as the Story Map gives it.
struct StoryMapGoal {
  core::Uuid beat;
  std::uint8_t level = 1;
  core::PageGoal goal;
};

/// The layer names of the root's Story Map lanes: by level, at most eight,
/// none when they are just the two default names.
std::vector<std::string> import_outline_layers(const XmlElement& root);

/// The level and pages of a PageGoal's attributes (Level "Outline N", Number
/// and Length in pages); none unless from >= 1, to >= from + 1/8 and
/// to <= 10001.
std::optional<std::pair<std::uint8_t, core::PageGoal>> read_list_item_page_goal(
    const XmlElement& subordinate);

/// The first usable page goal of each beat of `beats`, in ListItems order.
std::vector<StoryMapGoal> story_map_goals(const XmlElement& root,
                                          std::span<const core::Beat> beats);

/// An outline item for `goal` on a script whose elements start at
/// `positions` and end at `end` (pages).
core::OutlineItem place_story_map_goal(const StoryMapGoal& goal,
                                       std::span<const core::ScreenplayElement> elements,
                                       std::span<const double> positions, double end);

/// Sorts stably by the place of the item's element (unknown last), level and
/// first page.
void sort_outline_items(std::vector<core::OutlineItem>& items,
                        std::span<const core::ScreenplayElement> elements);

/// Adds the page-goal items to the project's outline, orders it and sets
/// its layers.
void import_outline(const XmlElement& root, core::Project& project);

}  // namespace brevane::fdx
