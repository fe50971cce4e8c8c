/*
 * Converts screenplay elements to paragraphs, reusing the imported XML as far as it still fits.
 * write_paragraph returns a copy of the kept paragraph when the element's signature is unchanged;
 * otherwise it patches the kept attributes and rebuilds the children in a fixed order: scene
 * properties, picture, text runs, then the other kept elements. The tag registry is shared by the
 * calls and gathers the tag numbers found in reused paragraphs. The remaining functions build
 * plain paragraphs and split a synopsis into one paragraph per line.
 */
#include "export/export_paragraph.hpp"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "brevane/core/colors.hpp"
#include "brevane/core/cues.hpp"
#include "brevane/core/element_type.hpp"
#include "brevane/fdx/fdx_round_trip.hpp"
#include "fdx_values.hpp"
#include "signature/fdx_signature.hpp"

namespace brevane::fdx {
namespace {

XmlElement* first_child(XmlElement& element, std::string_view name) {
  return const_cast<XmlElement*>(xml_child(element, name));
}

void remove_children_named(XmlElement& element, std::string_view name) {
  std::erase_if(element.children, [name](const XmlNode& child) {
    return child.is_element() && child.element->name == name;
  });
}

// The attributes every Text child of the kept paragraph shares, Style,
// Color and Background aside; the defaults when there is none in common.
std::vector<XmlAttribute> font_attributes(const std::optional<XmlElement>& kept) {
  std::vector<XmlAttribute> common;
  // Marks the first run by a flag, not by common being empty: runs with nothing in common empty
  // the list, and a later run must not fill it again.
  bool first = true;
  if (kept) {
    for (const XmlNode& child : kept->children) {
      if (!child.is_element() || child.element->name != "Text") continue;
      const std::vector<XmlAttribute>& attributes = child.element->attributes;
      if (first) {
        auto at = attributes.cbegin();
        while (auto attribute = next_text_attribute(at, attributes.cend())) {
          common.push_back(std::move(*attribute));
        }
        first = false;
        continue;
      }
      // Strikes out what this run lacks or sets differently: after Font A, Size 12 and then Font
      // A, Size 14, only Font is left.
      std::erase_if(common, [&](const XmlAttribute& attribute) {
        return xml_attribute(*child.element, attribute.name) != attribute.value;
      });
    }
  }
  // The defaults replace an empty list only; a partial one is not topped up.
  if (common.empty()) return default_font_attributes();
  return common;
}

// Whole points of an inch length taken in single precision.
std::string picture_points(float inches) {
  return std::to_string(saturating_round(static_cast<double>(std::round(inches * 72.0f))));
}

XmlElement picture(const core::ElementImage& image) {
  XmlElement element{"Picture", {}, {}};
  element.attributes.push_back({"Height", picture_points(image.height)});
  element.attributes.push_back({"Id", core::format_uuid(image.id)});
  element.attributes.push_back({"Width", picture_points(image.width)});
  return element;
}

// Copies the kept paragraph whole, apart from the synopsis, after recording its tag numbers in the
// registry.
XmlElement reused_paragraph(const XmlElement& kept, FdxTagRegistry& registry) {
  collect_kept_tag_numbers(registry, kept);
  XmlElement copy = clone_xml_element(kept);
  // The synopsis goes out as Summary paragraphs of their own.
  if (XmlElement* properties = first_child(copy, "SceneProperties")) {
    remove_children_named(*properties, "Summary");
  }
  return copy;
}

}  // namespace

XmlElement write_paragraph(const core::ScreenplayElement& element, FdxTagRegistry& registry) {
  std::optional<XmlElement> kept = kept_element_paragraph(element);
  const auto signature = preserved_fdx_text(element.extra_fields, "signature");
  // All three conditions are needed: without kept XML or a stored signature there is nothing to
  // compare, and the paragraph is written from the element.
  if (kept && signature && *signature == element_signature(element)) {
    return reused_paragraph(*kept, registry);
  }

  std::optional<core::ElementType> kept_as;
  if (auto as = preserved_fdx_text(element.extra_fields, "as")) {
    kept_as = core::find_element_type(*as);
  }
  const auto kept_type = preserved_fdx_text(element.extra_fields, "type");
  // The file's own type name is reused only while the element still has the type recorded under
  // "as". With "General" stored, "General" goes out until the element's type changes; then
  // fdx_type_name decides.
  const std::string type_name(kept_type && kept_as == element.type ? *kept_type
                                                                   : fdx_type_name(element.type));
  const bool action_like = type_name == "Action" || type_name == "General";
  // Must be read before kept is moved into paragraph on the next step.
  const std::vector<XmlAttribute> font = font_attributes(kept);

  XmlElement paragraph = kept ? std::move(*kept) : XmlElement{"Paragraph", {}, {}};
  set_xml_attribute(paragraph, "Type", type_name);
  // An id from the file wins over the element's own, so a paragraph keeps its identity when its
  // text is edited.
  if (!xml_attribute(paragraph, "id")) {
    set_xml_attribute_owned(paragraph, "id", core::format_uuid(element.id));
  }
  if (element.type == core::ElementType::scene_heading && element.scene_number) {
    set_xml_attribute(paragraph, "Number", *element.scene_number);
  } else {
    // Clears a number left over from when the element was a numbered scene heading.
    remove_xml_attribute(paragraph, "Number");
  }
  if (element.starts_new_page) {
    set_xml_attribute(paragraph, "StartsNewPage", "Yes");
  } else {
    remove_xml_attribute(paragraph, "StartsNewPage");
  }
  if (element.type == core::ElementType::centered && action_like) {
    // Only "Center" is ever set or removed here; another kept alignment, such as "Right", is left
    // alone.
    set_xml_attribute(paragraph, "Alignment", "Center");
  } else if (xml_attribute(paragraph, "Alignment") == "Center") {
    remove_xml_attribute(paragraph, "Alignment");
  }
  sort_xml_attributes(paragraph);

  std::vector<XmlNode> kept_children;
  std::optional<XmlElement> properties;
  for (XmlNode& child : paragraph.children) {
    if (!child.is_element()) continue;
    const std::string& name = child.element->name;
    // Text and pictures are dropped because they are rebuilt from the element below; kept
    // DynamicLabel children are dropped too.
    if (name == "Text" || name == "Picture" || name == "DynamicLabel") continue;
    if (name == "SceneProperties") {
      properties = std::move(*child.element);
      continue;
    }
    kept_children.push_back(std::move(child));
  }
  // The nodes worth keeping have been moved out by now, so what is cleared is moved-from or
  // unwanted.
  paragraph.children.clear();

  // An element that is no longer a scene heading loses its kept scene properties, as they are
  // appended only here.
  if (element.type == core::ElementType::scene_heading && (properties || element.scene_color)) {
    if (!properties) properties = XmlElement{"SceneProperties", {{"Title", ""}}, {}};
    std::optional<std::string> colour;
    if (element.scene_color) {
      if (auto hex = core::named_color_hex(*element.scene_color)) colour = fdx_colour(*hex);
    }
    if (colour) {
      set_xml_attribute_owned(*properties, "Color", std::move(*colour));
    } else {
      // Reached when the scene has no colour and also when its colour name is unknown, so an
      // outdated colour never remains.
      remove_xml_attribute(*properties, "Color");
    }
    sort_xml_attributes(*properties);
    remove_children_named(*properties, "Summary");
    append_xml_child(paragraph, std::move(*properties));
  }

  const std::string text = element.type == core::ElementType::character
                               ? core::character_cue_text(element)
                               : element.text;
  if (element.image) append_xml_child(paragraph, picture(*element.image));
  // A picture without text gets no runs, while an element without a picture goes through
  // write_styled_runs even when its text is empty.
  if (!element.image || !text.empty()) {
    for (XmlElement& run : write_styled_runs(text, element.styles, element.revisions, font,
                                             &registry, element.tags)) {
      append_xml_child(paragraph, std::move(run));
    }
  }
  for (XmlNode& child : kept_children) paragraph.children.push_back(std::move(child));
  return paragraph;
}

// Empty text gives a paragraph without a Text child, unlike the lines of summary_paragraphs, which
// always carry one.
XmlElement new_paragraph(std::string_view type, const core::Uuid& id, std::string_view text) {
  XmlElement paragraph{
      "Paragraph", {{"Type", std::string(type)}, {"id", core::format_uuid(id)}}, {}};
  if (!text.empty()) {
    XmlElement run{"Text", {}, {}};
    set_xml_text(run, text);
    append_xml_child(paragraph, std::move(run));
  }
  return paragraph;
}

// Blank lines are kept: "A\n\nB" gives three paragraphs, the middle one with an empty Text, and an
// empty synopsis gives one. The ids are new on each call, so two exports of the same synopsis
// differ in them.
std::vector<XmlElement> summary_paragraphs(std::string_view synopsis) {
  std::vector<XmlElement> paragraphs;
  for (std::size_t start = 0;;) {
    const std::size_t end = synopsis.find('\n', start);
    const std::string_view line = synopsis.substr(
        start, end == std::string_view::npos ? std::string_view::npos : end - start);
    XmlElement paragraph{
        "Paragraph", {{"Type", "Summary"}, {"id", core::format_uuid(core::new_uuid_v4())}}, {}};
    XmlElement run{"Text", {}, {}};
    if (!line.empty()) set_xml_text(run, line);
    append_xml_child(paragraph, std::move(run));
    paragraphs.push_back(std::move(paragraph));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return paragraphs;
}

// Walks all descendants, but does not look at a TagNumber on the element passed in. Values that
// read_fdx_whole cannot read are passed over.
void collect_kept_tag_numbers(FdxTagRegistry& registry, const XmlElement& element) {
  for (const XmlNode& child : element.children) {
    if (!child.is_element()) continue;
    if (auto number = xml_attribute(*child.element, "TagNumber")) {
      if (auto value = read_fdx_whole(*number)) registry.kept_numbers.insert(*value);
    }
    collect_kept_tag_numbers(registry, *child.element);
  }
}

}  // namespace brevane::fdx
