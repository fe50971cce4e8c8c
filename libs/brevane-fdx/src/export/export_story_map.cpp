/*
 * Lays out the beats and outline layers as display boards. write_story_map refills or creates the
 * Beat board on each call and goes on to story_map_board only when the Story Map changed. That
 * step takes its beats from beat_outline_levels, which reads the layer back from the list item
 * written for each beat, so the board follows the list. Lanes are settled before the items,
 * because each Story Map Item refers to its lane by id.
 */
#include "export/export_story_map.hpp"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "brevane/core/cast_list.hpp"
#include "export/export_list_items.hpp"
#include "export/export_text_runs.hpp"
#include "script_body.hpp"

namespace brevane::fdx {
namespace {

bool has_type(const XmlNode& node, std::string_view type) {
  return node.is_element() && xml_attribute(*node.element, "Type") == type;
}

// Text nodes go together with the Items, so no white space from between them piles up. Other child
// elements stay, among them the Lanes of a Story Map.
void remove_items(XmlElement& board) {
  std::erase_if(board.children, [](const XmlNode& node) {
    return !node.is_element() || node.element->name == "Item";
  });
}

// Each call draws a new Id, so a board made here is distinct from one made before.
XmlElement new_board(std::string_view type, std::string_view height, std::string_view width,
                     std::string_view zoom) {
  return XmlElement{"DisplayBoard",
                    {{"Height", std::string(height)},
                     {"Id", core::format_uuid(core::new_uuid_v4())},
                     {"ScrollOrigin", "0,0"},
                     {"Type", std::string(type)},
                     {"Width", std::string(width)},
                     {"ZoomLevel", std::string(zoom)}},
                    {}};
}

// Fills `base` with one Item per beat and then one per connection. The attributes of the board
// itself, such as its size and zoom, are left as they came.
XmlElement beat_board(const core::BeatBoard& board, XmlElement base) {
  remove_items(base);
  double dx = 0, dy = 0;
  // On an empty list min_element answers the end, which must not be dereferenced.
  if (!board.beats.empty()) {
    const auto [left, top] =
        std::pair{std::min_element(
                      board.beats.begin(), board.beats.end(),
                      [](const core::Beat& a, const core::Beat& b) { return a.rect.x < b.rect.x; })
                      ->rect.x,
                  std::min_element(
                      board.beats.begin(), board.beats.end(),
                      [](const core::Beat& a, const core::Beat& b) { return a.rect.y < b.rect.y; })
                      ->rect.y};
    // A board that reaches below zero is shifted as a whole, so the distances between beats hold:
    // for x values of -60 and 200, dx is 100 and the beats land at 40 and 300. Each axis is judged
    // on its own, and one without negative values is not moved.
    if (left < 0) dx = 40 - left;
    if (top < 0) dy = 40 - top;
  }
  std::unordered_map<core::Uuid, std::pair<double, double>> centres;
  for (const core::Beat& beat : board.beats) {
    const core::BoardRect& rect = beat.rect;
    // Centres include the shift but are not rounded yet, so the connection boxes move with the
    // beats and are rounded just once.
    centres.insert_or_assign(
        beat.id, std::pair{rect.x + dx + rect.width / 2, rect.y + dy + rect.height / 2});
    append_xml_child(base, XmlElement{"Item",
                                      {{"Height", board_whole(rect.height)},
                                       {"Id", core::format_uuid(beat.id)},
                                       {"Left", board_whole(rect.x + dx)},
                                       {"Top", board_whole(rect.y + dy)},
                                       {"Width", board_whole(rect.width)}},
                                      {}});
  }
  for (const core::BeatConnection& connection : board.connections) {
    // These are the values a midpoint of 0,0 would give; they stand when either end of the
    // connection is not a beat on the board.
    std::string left = "-30", top = "-10";
    const auto from = centres.find(connection.from);
    const auto to = centres.find(connection.to);
    if (from != centres.end() && to != centres.end()) {
      // Half the box is taken off the midpoint: centres at 100 and 300 across give 200 - 30 = 170.
      left = board_whole((from->second.first + to->second.first) / 2 - 30);
      top = board_whole((from->second.second + to->second.second) / 2 - 10);
    }
    append_xml_child(base, XmlElement{"Item",
                                      {{"Height", "20"},
                                       {"Id", core::format_uuid(connection.id)},
                                       {"Left", left},
                                       {"Top", top},
                                       {"Width", "60"}},
                                      {}});
  }
  return base;
}

// The lane of layer `level` in `lanes`, found or added; answers its id.
std::string lane_id(XmlElement& lanes, std::uint8_t level, const std::string& label) {
  const std::string type = "Outline " + std::to_string(level);
  for (XmlNode& child : lanes.children) {
    // The first lane of the Type is used; its Label is renewed while its Level stays as kept.
    if (!child.is_element() || xml_attribute(*child.element, "Type") != type) continue;
    XmlElement& lane = *child.element;
    set_xml_attribute(lane, "Label", label);
    sort_xml_attributes(lane);
    // A kept id is reused as it is spelled, so the lane keeps its identity; a lane without one is
    // given an id, since the items need something to refer to.
    if (auto id = xml_attribute(lane, "Id")) return std::string(*id);
    std::string id = core::format_uuid(core::new_uuid_v4());
    set_xml_attribute(lane, "Id", id);
    sort_xml_attributes(lane);
    return id;
  }
  std::string id = core::format_uuid(core::new_uuid_v4());
  // Level falls by two per layer: 9 - 2 * level gives 7, 5 and 3 for layers 1, 2 and 3.
  append_xml_child(
      lanes,
      XmlElement{
          "Lane",
          {{"Id", id}, {"Label", label}, {"Level", std::to_string(9 - 2 * level)}, {"Type", type}},
          {}});
  return id;
}

// Finds or creates the board and its Lanes, brings the lanes up to date and then replaces the
// items. The steps add and remove children, so the order in which the iterators are taken and used
// matters.
void story_map_board(const FdxExportContext& context, XmlElement& section) {
  const core::Project& project = context.document->project;
  const std::vector<std::pair<std::string, std::uint8_t>> placed =
      beat_outline_levels(context, beat_page_goals(project));
  std::vector<std::uint8_t> item_levels;
  for (const core::OutlineItem& item : project.outline) item_levels.push_back(item.level);
  const std::vector<std::string> names =
      core::outline_layer_names(project.outline_layers, item_levels);

  auto board = std::find_if(section.children.begin(), section.children.end(),
                            [](const XmlNode& node) { return has_type(node, "StoryMap"); });
  if (board == section.children.end()) {
    // With no beat to place and no outline layer, a missing board is not created. An existing one
    // is still worked through, so that its old items disappear.
    if (placed.empty() && project.outline_layers.empty()) return;
    append_xml_child(section, new_board("StoryMap", "90", "14600", "730.000"));
    // Appending invalidates the iterator found before; the new board is the last child.
    board = section.children.end() - 1;
  }
  XmlElement& map = *board->element;
  auto lanes = std::find_if(map.children.begin(), map.children.end(), [](const XmlNode& node) {
    return node.is_element() && node.element->name == "Lanes";
  });
  if (lanes == map.children.end()) {
    map.children.insert(map.children.begin(),
                        XmlNode{std::make_unique<XmlElement>(XmlElement{"Lanes", {}, {}}), {}});
    // The insertion invalidates `lanes` too, so it is taken again from the front, where the new
    // element went.
    lanes = map.children.begin();
  }
  // At least two lanes, and at most three from the document's layers.
  std::size_t count =
      std::max<std::size_t>(2, std::min<std::size_t>(project.outline_layers.size(), 3));
  // A beat can sit on a layer the document does not list: with one layer and a beat on layer 3,
  // the count goes from 2 to 3. This also keeps the index into lane_ids below within range.
  for (const auto& [id, level] : placed) count = std::max<std::size_t>(count, level);
  std::vector<std::string> lane_ids;
  for (std::uint8_t level = 1; level <= count; ++level) {
    // A layer past the known names gets a plain label such as "Outline 3".
    const std::string label =
        level <= names.size() ? names[level - 1] : "Outline " + std::to_string(level);
    lane_ids.push_back(lane_id(*lanes->element, level, label));
  }
  // Comes after the lanes are done, because removing children can invalidate `lanes`.
  remove_items(map);
  for (const auto& [id, level] : placed) {
    append_xml_child(map, XmlElement{"Item", {{"Id", id}, {"LaneId", lane_ids[level - 1]}}, {}});
  }
}

}  // namespace

std::string board_whole(double value) {
  // A value just below zero rounds to negative zero, which the integer
  // conversion turns into a plain 0.
  return std::to_string(saturating_round(value));
}

std::vector<std::pair<std::string, std::uint8_t>> beat_outline_levels(
    const FdxExportContext& context, const std::map<core::Uuid, BeatPageGoal>& goals) {
  std::vector<std::pair<std::string, std::uint8_t>> placed;
  for (const core::Beat& beat : context.document->project.beat_board.beats) {
    // The item is written just to read its layer back and is then dropped, so the rule for a
    // beat's layer lives in one place.
    const XmlElement item = write_beat_list_item(context, beat, goals);
    for (const XmlNode& child : item.children) {
      if (!child.is_element() || child.element->name != "SubordinateTo") continue;
      const auto level = parse_outline_level(xml_attribute(*child.element, "Level"));
      // A SubordinateTo whose Level is unreadable does not end the search; the first readable one
      // does, so a beat is placed once at most.
      if (!level) continue;
      placed.emplace_back(core::format_uuid(beat.id), *level);
      break;
    }
  }
  return placed;
}

XmlElement write_story_map(const FdxExportContext& context, std::optional<XmlElement> kept) {
  XmlElement section = kept ? std::move(*kept) : XmlElement{"DisplayBoards", {}, {}};
  const core::BeatBoard& board = context.document->project.beat_board;
  const auto found = std::find_if(section.children.begin(), section.children.end(),
                                  [](const XmlNode& node) { return has_type(node, "Beat"); });
  // The board is moved through beat_board and put back into the same node, so it keeps its place
  // among the other boards. A section without a Beat board gets a new one as its first child.
  if (found != section.children.end()) {
    *found->element = beat_board(board, std::move(*found->element));
  } else {
    section.children.insert(section.children.begin(),
                            XmlNode{std::make_unique<XmlElement>(beat_board(
                                        board, new_board("Beat", "10000", "24000", "100.000"))),
                                    {}});
  }
  // When nothing changed, a kept Story Map stays as it was, lanes and items included.
  if (story_map_changed(context)) story_map_board(context, section);
  return section;
}

}  // namespace brevane::fdx
