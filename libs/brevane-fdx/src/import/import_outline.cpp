/*
 * Builds the outline from two places in the XML: layer names come from Story Map lanes, and items
 * come from the page goals of beats. Goals are first read and checked against the project's beats,
 * then matched with the page position of each script element. The result is appended to items
 * already in the project and the whole outline is sorted. Elements, settings and beats must
 * therefore be in the project before import_outline runs.
 */
#include "import/import_outline.hpp"

#include <algorithm>
#include <cmath>
#include <compare>
#include <unordered_set>

#include "brevane/core/cast_list.hpp"
#include "brevane/core/unicode_text.hpp"
#include "brevane/pagination/page_starts.hpp"
#include "fdx_values.hpp"
#include "script_body.hpp"
#include "text_runs.hpp"

namespace brevane::fdx {
namespace {

constexpr std::size_t max_layer_name = 40;
// In pages: how far a goal's edge may lie from a structural element and still be moved to it.
constexpr double snap_distance = 0.4;
// In pages: the tolerance when an end is compared, half of the 1/8 step that goals are rounded to.
constexpr double half_eighth = 0.0625;

bool is_structural(core::ElementType type) {
  return type == core::ElementType::scene_heading || type == core::ElementType::new_act ||
         type == core::ElementType::end_of_act;
}

std::string lane_name(const XmlElement& lane, std::uint32_t level) {
  if (const auto label = xml_attribute(lane, "Label")) {
    std::string name = without_control_characters(*label);
    const std::size_t cut = core::code_point_offset(name, max_layer_name);
    if (cut != std::string::npos) name.resize(cut);
    // Trimmed after the cut, because the cut may leave a blank at the end. A name with nothing
    // left falls through to the default for its level.
    name = core::trim_white_space(name);
    if (!name.empty()) return name;
  }
  return core::default_layer_name(level);
}

std::optional<double> number(const XmlElement& element, std::string_view name) {
  const auto value = xml_attribute(element, name);
  return value ? read_fdx_number(*value) : std::nullopt;
}

// For example, 2.3 pages is 18.4 eighths, which rounds to 18 and gives 2.25.
double round_to_eighths(double pages) {
  return std::round(pages * 8) / 8;
}

}  // namespace

std::vector<std::string> import_outline_layers(const XmlElement& root) {
  const XmlElement* boards = xml_child(root, "DisplayBoards");
  if (!boards) return {};
  std::vector<std::pair<std::uint32_t, std::string>> lanes;
  constexpr std::string_view prefix = "Outline ";
  for (const XmlNode& board : boards->children) {
    if (!board.is_element() || xml_attribute(*board.element, "Type") != "StoryMap") continue;
    const XmlElement* list = xml_child(*board.element, "Lanes");
    if (!list) continue;
    for (const XmlNode& node : list->children) {
      if (!node.is_element() || node.element->name != "Lane") continue;
      const auto type = xml_attribute(*node.element, "Type");
      if (!type || !type->starts_with(prefix)) continue;
      const auto level = read_fdx_whole_exact(type->substr(prefix.size()));
      if (!level) continue;
      lanes.emplace_back(*level, lane_name(*node.element, *level));
    }
  }
  // Sorting comes before the cut so that the lowest levels survive it; lanes of equal level keep
  // their file order.
  std::stable_sort(lanes.begin(), lanes.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  if (lanes.size() > core::max_outline_layers) lanes.resize(core::max_outline_layers);
  std::vector<std::string> names;
  for (auto& lane : lanes) names.push_back(std::move(lane.second));
  // An empty list stands for the default names, so a file that merely spells them out gives the
  // same result as one without lanes.
  if (names == std::vector<std::string>{"Outline 1", "Outline 2"}) names.clear();
  return names;
}

std::optional<std::pair<std::uint8_t, core::PageGoal>> read_list_item_page_goal(
    const XmlElement& subordinate) {
  const auto level = parse_outline_level(xml_attribute(subordinate, "Level"));
  const auto start = number(subordinate, "Number");
  const auto length = number(subordinate, "Length");
  if (!level || !start || !length) return std::nullopt;
  core::PageGoal goal;
  // Number counts pages from 0, goals from 1. Start and length are rounded separately: Number 2.3
  // and Length 1.1 give from 3.25 and a length of 1.125, so to is 4.375.
  goal.from = round_to_eighths(*start + 1);
  goal.to = goal.from + round_to_eighths(*length);
  if (!core::is_valid_page_goal(goal)) return std::nullopt;
  return std::pair{*level, goal};
}

std::vector<StoryMapGoal> story_map_goals(const XmlElement& root,
                                          std::span<const core::Beat> beats) {
  std::vector<StoryMapGoal> goals;
  const XmlElement* list = xml_child(root, "ListItems");
  if (!list) return goals;
  std::unordered_set<core::Uuid> beat_ids;
  for (const core::Beat& beat : beats) beat_ids.insert(beat.id);
  std::unordered_set<core::Uuid> given;
  for (const XmlNode& node : list->children) {
    if (!node.is_element() || node.element->name != "ListItem") continue;
    const XmlElement& item = *node.element;
    if (xml_attribute(item, "Type") != "Beat") continue;
    const auto id_text = xml_attribute(item, "Id");
    if (!id_text) continue;
    auto id = core::parse_uuid(*id_text);
    if (!id) continue;
    // The first PageGoal child decides; if it turns out unusable, the item is skipped without
    // trying a later child.
    const XmlElement* page_goal = nullptr;
    for (const XmlNode& child : item.children) {
      if (child.is_element() && child.element->name == "SubordinateTo" &&
          xml_attribute(*child.element, "Type") == "PageGoal") {
        page_goal = child.element.get();
        break;
      }
    }
    if (!page_goal) continue;
    const auto read = read_list_item_page_goal(*page_goal);
    // A beat is entered in `given` after its goal has passed the checks, so a bad ListItem does
    // not block a later good one with the same id.
    if (!read || !beat_ids.contains(*id) || given.contains(*id)) continue;
    given.insert(*id);
    goals.push_back({*id, read->first, read->second});
  }
  return goals;
}

// Picks the start element first, then the end element, by distance in pages. Expects at least one
// element, a position for each, and positions in ascending order.
core::OutlineItem place_story_map_goal(const StoryMapGoal& goal,
                                       std::span<const core::ScreenplayElement> elements,
                                       std::span<const double> positions, double end) {
  const std::size_t n = elements.size();
  const double from = goal.goal.from;
  const double to = goal.goal.to;

  std::size_t nearest = 0;
  std::optional<std::size_t> nearest_structural;
  for (std::size_t i = 0; i < n; ++i) {
    const double distance = std::abs(positions[i] - from);
    // The strict comparison keeps the earliest element when several are equally near.
    if (distance < std::abs(positions[nearest] - from)) nearest = i;
    if (is_structural(elements[i].type) &&
        (!nearest_structural || distance < std::abs(positions[*nearest_structural] - from))) {
      nearest_structural = i;
    }
  }
  // A structural element within reach beats a nearer plain one: for from 3.25, a scene heading at
  // 3.5 wins over an action at 3.25, as 0.25 is within 0.4.
  const std::size_t start =
      nearest_structural && std::abs(positions[*nearest_structural] - from) <= snap_distance
          ? *nearest_structural
          : nearest;

  std::optional<std::size_t> end_element;
  // A goal that reaches the script's end, give or take 1/16 page, gets no end element. With end
  // 10, that holds from 9.9375 on.
  if (to < end - half_eighth) {
    // An element ends where the next one starts, and the last one at the script's end.
    const auto element_end = [&](std::size_t c) { return c + 1 < n ? positions[c + 1] : end; };
    std::size_t nearest_candidate = 0;
    std::optional<std::size_t> nearest_boundary;
    for (std::size_t c = 0; c < n; ++c) {
      // Later elements end no earlier, so the search can stop at the first that overshoots.
      // Element 0 is exempt, which lets it be weighed as a boundary even when it is too long.
      if (c > 0 && element_end(c) > to + half_eighth) break;
      const double distance = std::abs(element_end(c) - to);
      if (distance < std::abs(element_end(nearest_candidate) - to)) nearest_candidate = c;
      // A boundary is the last element before a structural one, or the last of the script.
      const bool boundary = c + 1 == n || is_structural(elements[c + 1].type);
      if (boundary &&
          (!nearest_boundary || distance < std::abs(element_end(*nearest_boundary) - to))) {
        nearest_boundary = c;
      }
    }
    std::size_t chosen =
        nearest_boundary && std::abs(element_end(*nearest_boundary) - to) <= snap_distance
            ? *nearest_boundary
            : nearest_candidate;
    // A short goal may find an end that precedes its snapped start; the range then covers the
    // start element alone.
    end_element = std::max(chosen, start);
  }

  core::OutlineItem item;
  item.id = core::new_uuid_v4();
  item.level = goal.level;
  item.element_id = elements[start].id;
  if (end_element) item.end_element_id = elements[*end_element].id;
  item.goal = goal.goal;
  item.beat_id = goal.beat;
  return item;
}

void sort_outline_items(std::vector<core::OutlineItem>& items,
                        std::span<const core::ScreenplayElement> elements) {
  std::unordered_map<core::Uuid, std::size_t> places;
  // try_emplace keeps the first place if an id occurs twice.
  for (std::size_t i = 0; i < elements.size(); ++i) places.try_emplace(elements[i].id, i);
  const auto place = [&](const core::OutlineItem& item) {
    const auto found = places.find(item.element_id);
    return found == places.end() ? elements.size() : found->second;
  };
  std::stable_sort(items.begin(), items.end(),
                   [&](const core::OutlineItem& a, const core::OutlineItem& b) {
                     if (place(a) != place(b)) return place(a) < place(b);
                     if (a.level != b.level) return a.level < b.level;
                     // An item without a goal counts as page 0, so it comes before items with
                     // goals on the same element and level.
                     const double from_a = a.goal ? a.goal->from : 0.0;
                     const double from_b = b.goal ? b.goal->from : 0.0;
                     // strong_order ranks all doubles, NaN included, which keeps the comparison
                     // consistent as the sort requires.
                     return std::strong_order(from_a, from_b) < 0;
                   });
}

void import_outline(const XmlElement& root, core::Project& project) {
  project.outline_layers = import_outline_layers(root);
  const std::vector<StoryMapGoal> goals = story_map_goals(root, project.beat_board.beats);
  // Page positions are worked out for the whole script, so this is skipped when no goal needs
  // them.
  if (!goals.empty()) {
    const pagination::ElementPagePositions pages =
        pagination::element_page_positions(project.elements, project.settings);
    for (const StoryMapGoal& goal : goals) {
      project.outline.push_back(
          place_story_map_goal(goal, project.elements, pages.positions, pages.end));
    }
  }
  // Runs even without goals, since the outline may already hold items from the script body.
  sort_outline_items(project.outline, project.elements);
}

}  // namespace brevane::fdx
