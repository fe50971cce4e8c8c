/*
 * Turns the script into the Content element and works out where each element's text begins in it.
 * `write_content` places outline paragraphs ahead of the element they belong to, wraps dual
 * dialogue in one paragraph, then fills the scene properties and builds the position index from
 * the finished tree. Both later steps match paragraphs to elements purely by order, so a paragraph
 * added or left out here shifts every match after it.
 */
#include "export/export_content.hpp"

#include <optional>
#include <unordered_set>

#include "brevane/core/cues.hpp"
#include "brevane/fdx/fdx_round_trip.hpp"
#include "brevane/fdx/xml_reader.hpp"
#include "export/export_paragraph.hpp"
#include "import/paragraph_import.hpp"
#include "script_body.hpp"
#include "signature/fdx_signature.hpp"

namespace brevane::fdx {
namespace {

using OutlineParagraphs = std::unordered_map<core::Uuid, std::vector<XmlElement>>;

// The item's kept paragraphs while it is unchanged since the import; none
// when anything about them is unusable.
std::optional<std::vector<XmlElement>> kept_outline_paragraphs(const core::OutlineItem& item) {
  // All or nothing: one member that is not a string or does not parse drops the whole list, and
  // the item is then written anew. An empty array counts as kept, so such an item writes no
  // paragraphs.
  if (!item.extra_fields) return std::nullopt;
  const json::JsonValue* round_trip = item.extra_fields->find(round_trip_key);
  const json::JsonObject* object = round_trip ? round_trip->as_object() : nullptr;
  if (!object) return std::nullopt;
  const json::JsonValue* signature = object->find("signature");
  if (!signature || !signature->as_string() ||
      *signature->as_string() != outline_item_signature(item)) {
    return std::nullopt;
  }
  const json::JsonValue* xml = object->find("xml");
  if (!xml || !xml->as_array()) return std::nullopt;
  std::vector<XmlElement> paragraphs;
  for (const json::JsonValue& member : *xml->as_array()) {
    if (!member.as_string()) return std::nullopt;
    auto parsed = parse_xml_document(*member.as_string());
    if (!parsed) return std::nullopt;
    paragraphs.push_back(std::move(parsed).value());
  }
  return paragraphs;
}

// Groups the paragraphs by the element they stand before, in outline order within each group. An
// unchanged item gives back its kept paragraphs; otherwise a title paragraph is made, followed by
// one Summary paragraph per line.
OutlineParagraphs outline_paragraphs(const core::Project& project) {
  std::unordered_map<core::Uuid, const core::Beat*> beats;
  for (const core::Beat& beat : project.beat_board.beats) beats.emplace(beat.id, &beat);
  OutlineParagraphs placed;
  for (const core::OutlineItem& item : project.outline) {
    if (item.level >= 4) continue;
    // A beat with a page goal goes out as the beat's list item.
    if (item.goal && item.beat_id && beats.contains(*item.beat_id)) continue;
    std::vector<XmlElement>& list = placed[item.element_id];
    if (auto kept = kept_outline_paragraphs(item)) {
      for (XmlElement& paragraph : *kept) list.push_back(std::move(paragraph));
      continue;
    }
    std::string_view title = item.title;
    // An item without a title of its own takes that of its beat, if the beat still exists.
    if (title.empty() && item.beat_id) {
      if (auto beat = beats.find(*item.beat_id); beat != beats.end()) title = beat->second->title;
    }
    list.push_back(new_paragraph("Outline " + std::to_string(item.level), item.id, title));
    if (item.summary.empty()) continue;
    // Splits at each LF and keeps empty lines: "a", an empty line and "b" give three paragraphs,
    // and a trailing LF gives a last empty one.
    for (std::size_t start = 0;;) {
      const std::size_t end = item.summary.find('\n', start);
      const std::string_view summary = item.summary;
      list.push_back(new_paragraph(
          "Summary", core::new_uuid_v4(),
          summary.substr(start, end == std::string::npos ? std::string::npos : end - start)));
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  return placed;
}

void place_outline(XmlElement& content, OutlineParagraphs& outline, const core::Uuid& id) {
  auto entry = outline.find(id);
  if (entry == outline.end()) return;
  for (XmlElement& paragraph : entry->second) append_xml_child(content, std::move(paragraph));
  // Erased once placed, so the same paragraphs, already moved from, cannot be placed again.
  outline.erase(entry);
}

// Starts from the kept wrapper when it parses, else from an empty paragraph; Type and id are
// filled in only where missing, so kept values survive.
XmlElement dual_wrapper(const core::ScreenplayElement& first) {
  std::optional<XmlElement> wrapper;
  if (auto kept = preserved_fdx_text(first.extra_fields, "dual_wrapper")) {
    if (auto parsed = parse_xml_document(*kept)) wrapper = std::move(parsed).value();
  }
  if (!wrapper) wrapper = XmlElement{"Paragraph", {}, {}};
  if (!xml_attribute(*wrapper, "Type")) wrapper->attributes.push_back({"Type", "General"});
  if (!xml_attribute(*wrapper, "id")) {
    wrapper->attributes.push_back({"id", core::format_uuid(core::new_uuid_v4())});
  }
  return std::move(*wrapper);
}

// Takes the wrapper's first DualDialogue out of its children, or makes one.
XmlElement take_dual_dialogue(XmlElement& wrapper) {
  for (auto at = wrapper.children.begin(); at != wrapper.children.end(); ++at) {
    if (at->is_element() && at->element->name == "DualDialogue") {
      // Moved out before the erase, which destroys the node that owns it. The caller appends it
      // again after the lines are added, so it ends up as the wrapper's last child.
      XmlElement dual = std::move(*at->element);
      wrapper.children.erase(at);
      return dual;
    }
  }
  return XmlElement{"DualDialogue", {}, {}};
}

bool is_scene_heading_paragraph(const XmlNode& node) {
  return node.is_element() && xml_attribute(*node.element, "Type") == "Scene Heading";
}

// The text directly inside the paragraph's Text children.
std::string paragraph_text(const XmlElement& paragraph) {
  std::string text;
  for (const XmlNode& child : paragraph.children) {
    if (!child.is_element() || child.element->name != "Text") continue;
    for (const XmlNode& run : child.element->children) {
      if (!run.is_element()) text += run.text;
    }
  }
  return text;
}

}  // namespace

WrittenContent write_content(const FdxExportContext& context, FdxTagRegistry& registry) {
  const core::Project& project = context.document->project;
  const std::vector<core::ScreenplayElement>& elements = project.elements;
  const std::vector<core::DualSide> sides = core::dual_dialogue_sides(elements);
  OutlineParagraphs outline = outline_paragraphs(project);

  XmlElement content{"Content", {}, {}};
  for (std::size_t i = 0; i < elements.size();) {
    const core::ScreenplayElement& element = elements[i];
    if (sides[i] != core::DualSide::first) {
      place_outline(content, outline, element.id);
      append_xml_child(content, write_paragraph(element, registry));
      if (element.type == core::ElementType::scene_heading && element.synopsis) {
        for (XmlElement& line : summary_paragraphs(*element.synopsis)) {
          append_xml_child(content, std::move(line));
        }
      }
      ++i;
      continue;
    }
    XmlElement wrapper = dual_wrapper(element);
    XmlElement dual = take_dual_dialogue(wrapper);
    std::size_t end = i;
    bool seen_second = false;
    // Takes one pair of sides. With first, first, second, second, first the group ends before the
    // fifth element, which opens a new pair. The element at `i` is a first side, so the loop takes
    // at least one and the outer loop moves on.
    while (end < elements.size() && sides[end] != core::DualSide::none &&
           !(seen_second && sides[end] == core::DualSide::first)) {
      seen_second = seen_second || sides[end] == core::DualSide::second;
      append_xml_child(dual, write_paragraph(elements[end], registry));
      ++end;
    }
    append_xml_child(wrapper, std::move(dual));
    // The outline of all grouped elements goes ahead of the wrapper, as direct children of the
    // Content and not inside the DualDialogue.
    for (std::size_t j = i; j < end; ++j) place_outline(content, outline, elements[j].id);
    append_xml_child(content, std::move(wrapper));
    i = end;
  }
  fill_scene_properties(content, elements, context);
  // Has to be built before `content` is moved into the result; the index owns its texts, so the
  // move does not affect it.
  ContentPositionIndex positions = build_content_position_index(content, elements);
  return {std::move(content), std::move(positions)};
}

void fill_scene_properties(XmlElement& content,
                           const std::vector<core::ScreenplayElement>& elements,
                           const FdxExportContext& context) {
  // Without a kept script signature there is nothing to compare with, so the script counts as
  // changed.
  const bool script_unchanged =
      context.kept_signatures.find("script") && !part_changed(context, "script");
  // `next` only moves forward, pairing the first heading element with the first Scene Heading
  // paragraph, the second with the second, and so on. Only direct children of the Content are
  // looked at.
  std::size_t next = 0;
  for (std::size_t h = 0; h < elements.size(); ++h) {
    if (elements[h].type != core::ElementType::scene_heading) continue;
    while (next < content.children.size() && !is_scene_heading_paragraph(content.children[next])) {
      ++next;
    }
    if (next == content.children.size()) return;
    XmlElement& paragraph = *content.children[next++].element;
    const XmlElement* kept = xml_child(paragraph, "SceneProperties");
    // Kept numbers stay only when the script is unchanged and both Length and Page are there;
    // otherwise they are replaced if the context has an entry for the element index `h`.
    if (script_unchanged && kept && xml_attribute(*kept, "Length") &&
        xml_attribute(*kept, "Page")) {
      continue;
    }
    const auto entry = context.scene_properties.find(h);
    if (entry == context.scene_properties.end()) continue;
    if (!kept) {
      paragraph.children.insert(
          paragraph.children.begin(),
          XmlNode{std::make_unique<XmlElement>(XmlElement{"SceneProperties", {{"Title", ""}}, {}}),
                  {}});
    }
    // Looked up again because `kept` is null when the element was just inserted. The cast only
    // undoes the const of `xml_child`; the paragraph itself is not const.
    XmlElement& properties = const_cast<XmlElement&>(*xml_child(paragraph, "SceneProperties"));
    // The entry holds the page first and the length second.
    set_xml_attribute(properties, "Length", entry->second.second);
    set_xml_attribute(properties, "Page", entry->second.first);
    sort_xml_attributes(properties);
  }
}

ContentPositionIndex build_content_position_index(
    const XmlElement& content, const std::vector<core::ScreenplayElement>& elements) {
  // Positions count UTF-16 units, plus one for each paragraph's end. An outline line "Act" takes 0
  // to 3, so a heading "INT." after it starts at 4 and the next paragraph at 9.
  ContentPositionIndex index;
  std::uint64_t position = 0;
  std::size_t next = 0;
  // False once every element has its paragraph.
  auto visit = [&](const XmlElement& paragraph) {
    std::string text = paragraph_text(paragraph);
    const std::uint64_t length = utf16_length(text);
    const auto type = xml_attribute(paragraph, "Type");
    // Outline and Summary paragraphs take up room but belong to no element, so they move the
    // position and leave `next` alone.
    if (type == "Summary" || parse_outline_level(type)) {
      position += length + 1;
      return true;
    }
    if (next == elements.size()) return false;
    index.insert_or_assign(elements[next++].id, std::pair{position, std::move(text)});
    position += length + 1;
    return true;
  };
  for (const XmlNode& node : content.children) {
    if (!node.is_element() || node.element->name != "Paragraph") continue;
    // The wrapper adds no length of its own; only the paragraphs inside its DualDialogue are
    // counted.
    if (const XmlElement* dual = xml_child(*node.element, "DualDialogue")) {
      for (const XmlNode& inner : dual->children) {
        if (!inner.is_element() || inner.element->name != "Paragraph") continue;
        if (!visit(*inner.element)) return index;
      }
    } else if (!visit(*node.element)) {
      return index;
    }
  }
  return index;
}

}  // namespace brevane::fdx
