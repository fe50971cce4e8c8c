/*
 * Builds the beat board from two parts of the tree: ListItems holds the beats and the links
 * between them, and DisplayBoards holds the places of the beats, joined by Id. The list is walked
 * twice, beats first, so a link may stand ahead of the beats it connects. Both walks share one set
 * of used ids, which keeps the id of each beat and connection unique. Each record also keeps its
 * source XML and a signature for the round trip.
 */
#include "import/import_beat_board.hpp"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "brevane/fdx/fdx_round_trip.hpp"
#include "fdx_values.hpp"
#include "signature/fdx_signature.hpp"
#include "text_runs.hpp"

namespace brevane::fdx {
namespace {

// Beats without a usable place stand in one row, at 40, 320, 600 and so on; a step of 280 leaves a
// gap of 40 between beats 240 wide.
constexpr double row_start = 40;
constexpr double row_step = 280;
constexpr double default_width = 240;
constexpr double default_height = 200;

using BoardIndex = std::unordered_map<std::string, const XmlElement*>;

BoardIndex board_items(const XmlElement& root) {
  BoardIndex index;
  const XmlElement* boards = xml_child(root, "DisplayBoards");
  if (!boards) return index;
  for (const XmlNode& node : boards->children) {
    if (!node.is_element() || xml_attribute(*node.element, "Type") != "Beat") continue;
    for (const XmlNode& item : node.element->children) {
      if (!item.is_element() || item.element->name != "Item") continue;
      if (const auto id = xml_attribute(*item.element, "Id")) {
        // If an Id occurs more than once, the last item wins. The values point into the tree, so
        // the index must not outlive it.
        index.insert_or_assign(std::string(*id), item.element.get());
      }
    }
  }
  return index;
}

std::optional<double> number(const XmlElement& element, std::string_view name) {
  const auto value = xml_attribute(element, name);
  return value ? read_fdx_number(*value) : std::nullopt;
}

// n is the number of beats imported before this one, including those with places of their own, so
// each fallback position in the row is different.
core::BoardRect beat_rect(const XmlElement& list_item, const BoardIndex& index, std::size_t n) {
  const core::BoardRect row{row_start + row_step * static_cast<double>(n), row_start, default_width,
                            default_height};
  const auto id = xml_attribute(list_item, "Id");
  if (index.empty() || !id) return row;
  // Ids are matched as written, so a difference in letter case means no match and a place in the
  // row.
  const auto found = index.find(std::string(*id));
  if (found == index.end()) return row;
  const auto left = number(*found->second, "Left");
  const auto top = number(*found->second, "Top");
  const auto width = number(*found->second, "Width");
  const auto height = number(*found->second, "Height");
  // All four numbers are needed and both sizes must be above zero; otherwise the whole rectangle
  // comes from the row, never a mix. Left and Top may be negative.
  if (!left || !top || !width || !height || !(*width > 0) || !(*height > 0)) return row;
  return {*left, *top, *width, *height};
}

core::Uuid record_id(const XmlElement& item, std::unordered_set<core::Uuid>& used) {
  core::Uuid id = core::new_uuid_v4();
  if (const auto text = xml_attribute(item, "Id")) {
    // The file's id is kept only if it parses and is still free. When two items carry the same id,
    // the first keeps it and the second gets a new one, so links to that id lead to the first.
    if (auto parsed = core::parse_uuid(*text); parsed && !used.contains(*parsed)) id = *parsed;
  }
  used.insert(id);
  return id;
}

json::JsonObject round_trip(const XmlElement& item, FdxSignature signature) {
  json::JsonObject object;
  object.insert_or_assign("xml", xml_compact_text(item));
  object.insert_or_assign("signature", std::move(signature));
  return object;
}

}  // namespace

std::optional<core::Uuid> read_beat_reference(std::span<const XmlAttribute> attributes,
                                              const std::unordered_set<core::Uuid>& beats,
                                              std::string_view name) {
  for (const XmlAttribute& attribute : attributes) {
    if (attribute.name != name) continue;
    auto id = core::parse_uuid(attribute.value);
    if (id && beats.contains(*id)) return *id;
    // The first attribute of that name decides, even when its value is no known beat.
    return std::nullopt;
  }
  return std::nullopt;
}

core::BeatBoard import_beat_board(const XmlElement& root, FdxImportReport& report) {
  core::BeatBoard board;
  const XmlElement* list = xml_child(root, "ListItems");
  if (!list) return board;
  const BoardIndex index = board_items(root);
  std::unordered_set<core::Uuid> used;
  std::vector<std::string> kinds;

  for (const XmlNode& node : list->children) {
    if (!node.is_element() || node.element->name != "ListItem") continue;
    const XmlElement& item = *node.element;
    const auto type = xml_attribute(item, "Type");
    if (type == "PeerLink") continue;
    if (type != "Beat") {
      std::string kind = type ? std::string(*type) : "unnamed";
      // Each kind is listed once, in the order it first appears.
      if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
        kinds.push_back(std::move(kind));
      continue;
    }
    core::Beat beat;
    beat.id = record_id(item, used);
    beat.rect = beat_rect(item, index, board.beats.size());
    beat.title = xml_attribute(item, "Title").value_or("");
    // No document text holds a NUL character.
    std::erase(beat.title, '\0');
    if (const XmlElement* content = xml_child(item, "Content")) {
      beat.body = paragraphs_text(content->children);
    }
    if (const auto colour = xml_attribute(item, "Color")) beat.color = colour_from_fdx(*colour);
    // Done last, because the signature is made from the beat as it stands here; a field filled in
    // afterwards would not be reflected in it.
    beat.extra_fields = with_round_trip(beat.extra_fields, round_trip(item, beat_signature(beat)));
    board.beats.push_back(std::move(beat));
  }

  // Kept apart from used, which also takes in connection ids during the second walk, while the
  // ends of a link must be beats.
  std::unordered_set<core::Uuid> beat_ids;
  for (const core::Beat& beat : board.beats) beat_ids.insert(beat.id);
  for (const XmlNode& node : list->children) {
    if (!node.is_element() || node.element->name != "ListItem") continue;
    const XmlElement& item = *node.element;
    if (xml_attribute(item, "Type") != "PeerLink") continue;
    const auto from = read_beat_reference(item.attributes, beat_ids, "StartPoint");
    const auto to = read_beat_reference(item.attributes, beat_ids, "EndPoint");
    // Skips a link that lacks an end, names an unknown beat or joins a beat to itself.
    if (!from || !to || *from == *to) continue;
    core::BeatConnection connection;
    connection.id = record_id(item, used);
    connection.from = *from;
    connection.to = *to;
    connection.extra_fields = with_round_trip(connection.extra_fields,
                                              round_trip(item, connection_signature(connection)));
    board.connections.push_back(std::move(connection));
  }

  for (const std::string& kind : kinds) {
    report.kept.push_back("Beat Board items of the kind \"" + kind + "\"");
  }
  return board;
}

}  // namespace brevane::fdx
