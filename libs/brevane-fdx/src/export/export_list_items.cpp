/*
 * Rebuilds the list of beats and links from the project while reusing imported XML wherever a
 * stored signature still matches. write_list_items strips the old beats and links from the
 * section, then appends one item per beat and per connection in board order. The XML to reuse
 * comes from the extra_fields of each beat or connection, not from the stripped section, so
 * whatever was deleted from the board disappears from the output. Page goals are worked out once
 * for the whole project and applied to each beat's item last.
 */
#include "export/export_list_items.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "brevane/core/colors.hpp"
#include "brevane/fdx/fdx_round_trip.hpp"
#include "export/export_element_settings.hpp"
#include "export/export_text_runs.hpp"
#include "fdx_values.hpp"
#include "import/import_outline.hpp"

namespace brevane::fdx {
namespace {

// Empty both for a beat without a colour and for a colour name that named_color_hex does not know;
// set_colour then removes the attribute.
std::optional<std::string> beat_colour(const core::Beat& beat) {
  const auto hex = beat.color ? core::named_color_hex(*beat.color) : std::nullopt;
  return hex ? fdx_colour(*hex) : std::nullopt;
}

void set_colour(XmlElement& item, const std::optional<std::string>& colour) {
  if (colour) {
    set_xml_attribute(item, "Color", *colour);
  } else {
    remove_xml_attribute(item, "Color");
  }
  sort_xml_attributes(item);
}

bool has_type(const XmlNode& node, std::string_view type) {
  return node.is_element() && xml_attribute(*node.element, "Type") == type;
}

bool is_page_goal(const XmlNode& node) {
  return node.is_element() && node.element->name == "SubordinateTo" && has_type(node, "PageGoal");
}

// Writes one paragraph per line and puts the new Content first, ahead of the item's other child
// elements. An empty body still gives one paragraph, without a run, and "a\n" gives two, the
// second without a run.
void write_body(XmlElement& item, std::string_view body) {
  XmlElement content{"Content", {}, {}};
  const std::vector<XmlAttribute> font = {
      {"AdornmentStyle", "0"}, {"Font", "Arial"}, {"RevisionID", "0"}, {"Size", "12"}};
  for (std::size_t start = 0;;) {
    const std::size_t end = body.find('\n', start);
    // On the last line end is npos, and substr cuts the oversized count at the end of the body.
    const std::string_view line = body.substr(start, end - start);
    XmlElement paragraph = new_formatted_paragraph("Left", 0, 3.06, 0);
    if (!line.empty()) append_xml_child(paragraph, write_text_run(line, {}, font));
    append_xml_child(content, std::move(paragraph));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  std::erase_if(item.children, [](const XmlNode& node) {
    return !node.is_element() || node.element->name == "Content";
  });
  item.children.insert(item.children.begin(),
                       XmlNode{std::make_unique<XmlElement>(std::move(content)), {}});
}

std::string three_decimals(double value) {
  char text[64];
  const int length = std::snprintf(text, sizeof text, "%.3f", value);
  // A value too long for the buffer becomes "0.000" rather than a truncated number.
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof text) return "0.000";
  return text;
}

XmlElement page_goal_child(const BeatPageGoal& entry) {
  return XmlElement{"SubordinateTo",
                    {{"Length", three_decimals(entry.goal.to - entry.goal.from)},
                     {"Level", "Outline " + std::to_string(entry.level)},
                     {"Number", three_decimals(entry.goal.from - 1)},
                     {"Order", "0"},
                     {"Type", "PageGoal"}},
                    {}};
}

void apply_page_goal(const FdxExportContext& context, XmlElement& item, const core::Beat& beat,
                     const std::map<core::Uuid, BeatPageGoal>& goals) {
  // While the story map is unchanged, the item keeps whatever goal its XML already holds.
  if (!story_map_changed(context)) return;
  const auto entry = goals.find(beat.id);
  const auto child = std::find_if(item.children.begin(), item.children.end(), is_page_goal);
  if (child != item.children.end()) {
    const auto stored = read_list_item_page_goal(*child->element);
    if (entry != goals.end()) {
      if (stored && stored->first == entry->second.level && stored->second == entry->second.goal)
        return;
    } else {
      // A goal in the XML that the project no longer has is dropped only if a story_map signature
      // was kept or no_kept_nodes is set, and only if it could be read; otherwise it stays.
      if (!context.kept_signatures.find("story_map") && !context.no_kept_nodes) return;
      if (!stored) return;
    }
    // Removes every page goal of the item, not just the one compared above, so at most one remains
    // after the insert.
    std::erase_if(item.children, is_page_goal);
  }
  if (entry == goals.end()) return;
  item.children.insert(item.children.begin(),
                       XmlNode{std::make_unique<XmlElement>(page_goal_child(entry->second)), {}});
}

XmlElement link_item(const core::BeatConnection& connection) {
  return XmlElement{"ListItem",
                    {{"EndCap", "None"},
                     {"EndPoint", core::format_uuid(connection.to)},
                     {"FrontCap", "None"},
                     {"Id", core::format_uuid(connection.id)},
                     {"StartPoint", core::format_uuid(connection.from)},
                     {"Type", "PeerLink"}},
                    {}};
}

}  // namespace

XmlElement write_beat_list_item(const FdxExportContext& context, const core::Beat& beat,
                                const std::map<core::Uuid, BeatPageGoal>& goals) {
  std::optional<XmlElement> kept = kept_record_xml(beat.extra_fields);
  const std::optional<std::string> colour = beat_colour(beat);
  XmlElement item;
  if (kept && preserved_fdx_text(beat.extra_fields, "signature") == beat_signature(beat)) {
    item = std::move(*kept);
    const auto stored = xml_attribute(item, "Color");
    // Colours are compared as parsed values, so a kept attribute that merely spells the same
    // colour differently is left as it was.
    const auto kept_colour = stored ? colour_from_fdx(*stored) : std::nullopt;
    const auto current = colour ? colour_from_fdx(*colour) : std::nullopt;
    if (kept_colour != current) set_colour(item, colour);
  } else {
    // A changed beat still starts from its kept XML when there is some, so its Id and the
    // attributes and child elements not written below survive.
    item = kept
               ? std::move(*kept)
               : XmlElement{"ListItem", {{"Id", core::format_uuid(beat.id)}, {"Type", "Beat"}}, {}};
    set_xml_attribute(item, "Title", beat.title);
    set_colour(item, colour);
    write_body(item, beat.body);
  }
  // Has to follow write_body: both insert at the front, and this order puts a new goal before
  // Content.
  apply_page_goal(context, item, beat, goals);
  return item;
}

XmlElement write_list_items(const FdxExportContext& context, std::optional<XmlElement> kept) {
  const core::BeatBoard& board = context.document->project.beat_board;
  XmlElement section = kept ? std::move(*kept) : XmlElement{"ListItems", {}, {}};
  std::erase_if(section.children, [](const XmlNode& node) {
    return !node.is_element() || has_type(node, "Beat") || has_type(node, "PeerLink");
  });
  const std::map<core::Uuid, BeatPageGoal> goals = beat_page_goals(context.document->project);
  for (const core::Beat& beat : board.beats) {
    append_xml_child(section, write_beat_list_item(context, beat, goals));
  }
  for (const core::BeatConnection& connection : board.connections) {
    std::optional<XmlElement> stored;
    // Without a stored signature the comparison fails, and the link is built new; the same happens
    // when the signature matches but no kept XML can be had.
    if (preserved_fdx_text(connection.extra_fields, "signature") ==
        connection_signature(connection)) {
      stored = kept_record_xml(connection.extra_fields);
    }
    append_xml_child(section, stored ? std::move(*stored) : link_item(connection));
  }
  return section;
}

}  // namespace brevane::fdx
