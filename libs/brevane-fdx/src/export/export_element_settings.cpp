/*
 * Builds the ElementSettings of paragraph types, and paragraphs that carry their own geometry. New
 * and kept settings take the same path: a skeleton is made when nothing was kept, and the same
 * patches then run over either, so the document's formats decide style, geometry and the next
 * type. The defaults for types not yet written go through that path too, while the hidden Summary
 * and outline types share a builder with mostly fixed values. Attributes are sorted again after
 * each patch, because setting one may add it out of order.
 */
#include "export/export_element_settings.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "export/export_text_runs.hpp"
#include "fdx_values.hpp"

namespace brevane::fdx {
namespace {

using core::ElementType;

// The defaults are written in this order, whatever order the script uses the types in. A type
// missing from the list gets no default settings, so a new element type has to be added here as
// well.
constexpr std::array default_order = {
    ElementType::general_text, ElementType::scene_heading, ElementType::action,
    ElementType::character,    ElementType::parenthetical, ElementType::dialogue,
    ElementType::transition,   ElementType::shot,          ElementType::new_act,
    ElementType::end_of_act,   ElementType::lyrics,        ElementType::script_title,
    ElementType::end_of_script};

// Names the type whose page-breaking rules a new setting borrows: act lines follow scene headings,
// lyrics follow dialogue, and title and end lines follow general text. The remaining types name
// themselves.
std::string_view paginate_as(ElementType type) {
  switch (type) {
    case ElementType::new_act:
    case ElementType::end_of_act:
      return "Scene Heading";
    case ElementType::lyrics:
      return "Dialogue";
    case ElementType::script_title:
    case ElementType::end_of_script:
      return "General";
    default:
      return fdx_type_name(type);
  }
}

// Joins the styles that are set with '+' in a fixed order, so bold and uppercase give
// "Bold+AllCaps" and a format with none gives an empty string.
std::string style_words(const core::ResolvedElementFormat& format) {
  std::string words;
  for (const auto& [set, word] : {std::pair{format.bold, "Bold"},
                                  {format.italic, "Italic"},
                                  {format.underline, "Underline"},
                                  {format.uppercase, "AllCaps"}}) {
    if (!set) continue;
    if (!words.empty()) words += '+';
    words += word;
  }
  return words;
}

// A kept Spacing stands while it prints as `line_spacing` lines (1.5 is
// kept for double spacing).
bool spacing_matches(std::optional<std::string_view> kept, std::uint32_t line_spacing) {
  if (!kept) return false;
  const auto number = read_fdx_number(*kept);
  if (!number) return false;
  // The kept number is rounded up and held between 1 and 3 before comparing: 1.5 counts as 2
  // lines, 0.5 as 1 and 4 as 3.
  const double lines = std::min(std::max(std::ceil(*number), 1.0), 3.0);
  return lines == static_cast<double>(line_spacing);
}

// The lookup hands back a const pointer; casting that away is valid because the element passed in
// is itself not const. The result is null when there is no such child, which callers must test.
XmlElement* child_named(XmlElement& element, std::string_view name) {
  return const_cast<XmlElement*>(xml_child(element, name));
}

XmlElement element(std::string name, std::vector<XmlAttribute> attributes) {
  return XmlElement{std::move(name), std::move(attributes), {}};
}

// Settings shared by the hidden types, which differ only in name, size, style, left indent, space
// before, pagination and outline level. Return leads to a Summary paragraph from each of them.
XmlElement hidden_settings(std::string type, std::string size, std::string_view style,
                           std::string left_indent, std::string space_before,
                           std::string_view paginate, std::string level) {
  // `type` is copied, not moved, because the ParagraphSpec below needs it again.
  XmlElement settings = element("ElementSettings", {{"Type", type}});
  append_xml_child(settings, element("FontSpec", {{"AdornmentStyle", "0"},
                                                  {"Color", "#87878F8FE0E0"},
                                                  {"Font", "Arial"},
                                                  {"RevisionID", "0"},
                                                  {"Size", std::move(size)},
                                                  {"Style", std::string(style)}}));
  append_xml_child(settings, element("ParagraphSpec", {{"Alignment", "Left"},
                                                       {"FirstIndent", "0.00"},
                                                       {"Leading", "Regular"},
                                                       {"LeftIndent", std::move(left_indent)},
                                                       {"RightIndent", "7.50"},
                                                       {"SpaceBefore", std::move(space_before)},
                                                       {"Spacing", "1"},
                                                       {"StartsNewPage", "No"},
                                                       {"Type", type}}));
  append_xml_child(settings, element("Behavior", {{"PaginateAs", std::string(paginate)},
                                                  {"ReturnKey", "Summary"}}));
  append_xml_child(settings, element("Outline", {{"CanHide", "Yes"}, {"Level", std::move(level)}}));
  return settings;
}

}  // namespace

std::string_view fdx_alignment_name(core::Alignment alignment) {
  switch (alignment) {
    case core::Alignment::center:
      return "Center";
    case core::Alignment::right:
      return "Right";
    // Left also serves as the result for a value outside the enumeration, so the function has an
    // answer on every path.
    case core::Alignment::left:
      break;
  }
  return "Left";
}

XmlElement write_element_settings(ElementType type, const core::ResolvedElementFormat& format,
                                  std::optional<XmlElement> kept) {
  const bool is_new = !kept;
  const std::string name(fdx_type_name(type));
  XmlElement settings;
  if (kept) {
    settings = std::move(*kept);
  } else {
    // The skeleton needs all three children, because the patches below only change children that
    // exist. What it leaves out here, such as indents, alignment and ReturnKey, is filled in by
    // them.
    settings = element("ElementSettings", {{"Type", name}});
    append_xml_child(settings, element("FontSpec", default_font_attributes()));
    append_xml_child(settings, element("ParagraphSpec", {{"FirstIndent", "0.00"},
                                                         {"Leading", "Regular"},
                                                         {"Spacing", "1"},
                                                         {"Type", name}}));
    append_xml_child(settings, element("Behavior", {}));
  }
  // Kept settings that lack a FontSpec stay without one, and the same goes for the two children
  // below.
  if (XmlElement* font = child_named(settings, "FontSpec")) {
    set_xml_attribute_owned(*font, "Style", style_words(format));
    sort_xml_attributes(*font);
  }
  if (XmlElement* paragraph = child_named(settings, "ParagraphSpec")) {
    set_xml_attribute(*paragraph, "Alignment", fdx_alignment_name(format.alignment));
    set_xml_attribute_owned(*paragraph, "LeftIndent", fdx_inches(format.left_indent));
    set_xml_attribute_owned(*paragraph, "RightIndent", fdx_inches(format.right_indent));
    set_xml_attribute_owned(*paragraph, "SpaceBefore",
                            std::to_string(std::uint64_t{format.space_before} * 12));
    set_xml_attribute(*paragraph, "StartsNewPage", fdx_flag(format.starts_new_page));
    // A kept value is replaced only when it stands for another number of lines: "1.5" survives a
    // line spacing of 2 but becomes "3" for a spacing of 3.
    if (!spacing_matches(xml_attribute(*paragraph, "Spacing"), format.line_spacing)) {
      set_xml_attribute_owned(*paragraph, "Spacing", std::to_string(format.line_spacing));
    }
    sort_xml_attributes(*paragraph);
  }
  if (XmlElement* behavior = child_named(settings, "Behavior")) {
    set_xml_attribute(*behavior, "ReturnKey", fdx_type_name(format.next_element));
    // Kept settings hold on to their own PaginateAs, or to having none; only new ones get the
    // value derived from the type.
    if (is_new) set_xml_attribute(*behavior, "PaginateAs", paginate_as(type));
    sort_xml_attributes(*behavior);
  }
  return settings;
}

std::vector<XmlElement> default_element_settings(
    const std::set<ElementType>& written, bool no_kept_nodes,
    const std::vector<core::ScreenplayElement>& elements, const core::DocumentSettings& settings) {
  std::set<ElementType> used;
  for (const core::ScreenplayElement& element : elements) used.insert(element.type);
  std::vector<XmlElement> result;
  for (ElementType type : default_order) {
    if (written.contains(type)) continue;
    // Lyrics, script title and end of script are not common: they get settings only when the
    // script has such an element.
    const bool common = type != ElementType::lyrics && type != ElementType::script_title &&
                        type != ElementType::end_of_script;
    // Without kept sections, action is written even if unused, while unused lyrics are skipped.
    // With kept sections, action too needs an element in the script.
    if (!(no_kept_nodes && common) && !used.contains(type)) continue;
    result.push_back(write_element_settings(
        type, core::resolve_element_format(settings.page_size, settings.element_formats, type),
        std::nullopt));
  }
  return result;
}

XmlElement summary_element_settings() {
  return hidden_settings("Summary", "12", "HiddenText", "0.88", "12", "Outline Body", "0");
}

// `level` must be 1 to 3, since it indexes the indents. Level 1 gives size 16, indent 0.88 and
// outline level 7; level 3 gives size 12, indent 1.38 and outline level 3. The size also serves as
// the space before the paragraph.
XmlElement outline_element_settings(std::uint8_t level) {
  static constexpr std::array<std::string_view, 3> indents = {"0.88", "1.13", "1.38"};
  const std::string size = std::to_string(18 - 2 * level);
  return hidden_settings("Outline " + std::to_string(level), size, "Bold+HiddenText",
                         std::string(indents[level - 1]), size, "Outline",
                         std::to_string(9 - 2 * level));
}

XmlElement new_formatted_paragraph(std::string_view alignment, double left_indent,
                                   double right_indent, std::uint64_t space_before_lines) {
  // The attributes are listed in alphabetical order already, so this paragraph needs no sorting.
  return element("Paragraph", {{"Alignment", std::string(alignment)},
                               {"FirstIndent", "0.00"},
                               {"Leading", "Regular"},
                               {"LeftIndent", fdx_inches(left_indent)},
                               {"RightIndent", fdx_inches(right_indent)},
                               {"SpaceBefore", std::to_string(space_before_lines * 12)},
                               {"Spacing", "1"},
                               {"StartsNewPage", "No"}});
}

}  // namespace brevane::fdx
