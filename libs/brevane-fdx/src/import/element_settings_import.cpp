/*
 * Turns ElementSettings elements into format overrides that hold only differences from the
 * built-in format. Known types go through read_element_settings, with the children taken from the
 * file or, for a type the file does not declare, from the standard settings. Custom types are
 * collected in a map by name, and the first centred one can also supply part of the centered
 * format. That last step leaves an existing centered entry alone, so its result depends on what
 * settings already holds when it is called.
 */
#include "import/element_settings_import.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "fdx_values.hpp"
#include "import/standard_settings.hpp"
#include "text_runs.hpp"

namespace brevane::fdx {
namespace {

// Takes the children instead of their parent because read_element_settings is given only those.
// The first match wins, and the pointer is valid only as long as the tree.
const XmlElement* child_in(std::span<const XmlNode> children, std::string_view name) {
  for (const XmlNode& child : children) {
    if (child.is_element() && child.element->name == name) return child.element.get();
  }
  return nullptr;
}

std::optional<double> number_attribute(const XmlElement& element, std::string_view name) {
  const auto value = xml_attribute(element, name);
  return value ? read_fdx_number(*value) : std::nullopt;
}

// Has to test each field that read_element_settings can set: an override missing from this list
// would be dropped whenever it was the only one.
bool is_empty(const core::ElementFormat& f) {
  return !f.left_indent && !f.right_indent && !f.alignment && !f.space_before && !f.space_after &&
         !f.uppercase && !f.bold && !f.italic && !f.underline && !f.starts_new_page &&
         !f.line_spacing && !f.next_element;
}

core::PageSize page_size(bool a4) {
  return a4 ? core::PageSize::a4 : core::PageSize::letter;
}

// The ElementSettings children of the root whose Type FDX's list lacks.
template <class Visit>
void for_each_custom(const XmlElement& root, Visit visit) {
  for (const XmlNode& node : root.children) {
    if (!node.is_element() || node.element->name != "ElementSettings") continue;
    const auto type = xml_attribute(*node.element, "Type");
    // Names are compared exactly, so "action" in lower case counts as a custom type. An element
    // without a Type is passed over.
    if (type && !element_type_from_fdx(*type)) visit(*node.element, *type);
  }
}

}  // namespace

// Each of the three child elements is handled on its own, and one that is absent leaves its fields
// unset, so the built-in format d stays in force for them.
core::ElementFormat read_element_settings(std::span<const XmlNode> children, core::ElementType type,
                                          bool page_is_a4) {
  const core::ResolvedElementFormat d = core::default_element_format(type, page_size(page_is_a4));
  core::ElementFormat f;
  if (const XmlElement* font = child_in(children, "FontSpec")) {
    const auto tokens = style_tokens(xml_attribute(*font, "Style").value_or(""));
    // A missing token says something too: a FontSpec without "Bold" on a type that is bold by
    // default stores bold as false.
    const auto set = [&](std::optional<bool>& field, std::string_view token, bool built_in) {
      const bool on = has_token(tokens, token);
      if (on != built_in) field = on;
    };
    set(f.uppercase, "AllCaps", d.uppercase);
    set(f.bold, "Bold", d.bold);
    set(f.italic, "Italic", d.italic);
    set(f.underline, "Underline", d.underline);
  }
  if (const XmlElement* paragraph = child_in(children, "ParagraphSpec")) {
    auto left = number_attribute(*paragraph, "LeftIndent");
    auto right = number_attribute(*paragraph, "RightIndent");
    // The indents are judged as a pair, since either one alone gives no width to check.
    if (left && right) {
      const double l = std::clamp(*left, 0.0, 8.5);
      const double r = std::clamp(*right, 0.0, 8.5);
      // Less than one inch of text width discards both indents. Left 7.8 and right 8.6 are clamped
      // to 7.8 and 8.5, which leaves 0.7, so the built-in indents stay.
      if (r - l >= 1.0) {
        // The tolerance keeps rounding in the file from becoming an override: 1.504 against a
        // built-in 1.5 stores nothing.
        if (std::fabs(l - d.left_indent) > 0.005) f.left_indent = l;
        if (std::fabs(r - d.right_indent) > 0.005) f.right_indent = r;
      }
    }
    const auto alignment_value = xml_attribute(*paragraph, "Alignment");
    // A missing or unknown Alignment reads as left, which is itself an override when the built-in
    // alignment is something else.
    core::Alignment alignment = core::Alignment::left;
    if (alignment_value == "Center") alignment = core::Alignment::center;
    if (alignment_value == "Right") alignment = core::Alignment::right;
    if (alignment != d.alignment) f.alignment = alignment;
    if (const auto before = number_attribute(*paragraph, "SpaceBefore")) {
      // Rounds to whole lines, with halves going up: 24 gives 2 lines and 18 gives 1.5, hence also
      // 2.
      const double lines = std::round(*before / 12);
      // Bounded before the conversion, so a huge value cannot overflow it.
      const std::uint32_t n = lines < 0 ? 0 : static_cast<std::uint32_t>(std::min(lines, 1000.0));
      // The comparison uses the count before it is capped, and at most 9 lines are stored.
      if (n != d.space_before) f.space_before = std::min<std::uint32_t>(n, 9);
      // SpaceBefore then accounts for the whole gap, so a built-in space after is set to zero
      // instead of being added to it.
      if (d.space_after != 0) f.space_after = 0;
    }
    if (const auto page = xml_attribute(*paragraph, "StartsNewPage")) {
      const bool starts = fdx_flag_on(page);
      if (starts != d.starts_new_page) f.starts_new_page = starts;
    }
    if (const auto spacing = number_attribute(*paragraph, "Spacing")) {
      // Fractions go up to the next whole spacing: 1.5 gives 2 and anything above 3 gives 3. A
      // result of 1 is not stored.
      const double n = std::max(std::ceil(*spacing), 1.0);
      if (n != 1) f.line_spacing = static_cast<std::uint32_t>(std::min(n, 3.0));
    }
  }
  if (const XmlElement* behavior = child_in(children, "Behavior")) {
    if (const auto key = xml_attribute(*behavior, "ReturnKey")) {
      const auto next = element_type_from_fdx(*key);
      if (next && *next != d.next_element) f.next_element = *next;
    }
  }
  return f;
}

void import_known_element_settings(const XmlElement& root, bool page_is_a4,
                                   core::DocumentSettings& settings) {
  std::set<core::ElementType> declared;
  for (const XmlNode& node : root.children) {
    if (!node.is_element() || node.element->name != "ElementSettings") continue;
    const auto name = xml_attribute(*node.element, "Type");
    const auto type = name ? element_type_from_fdx(*name) : std::nullopt;
    if (!type) continue;
    // Recorded before the format is read, so a type whose settings equal the built-in ones still
    // counts as declared and is not given the standard settings below.
    declared.insert(*type);
    core::ElementFormat format = read_element_settings(node.element->children, *type, page_is_a4);
    // A repeated type replaces the earlier format as a whole, without merging fields; a repeat
    // that has no overrides leaves the earlier one standing.
    if (!is_empty(format)) settings.element_formats.insert_or_assign(*type, std::move(format));
  }
  // A type the file leaves out has the format's standard settings, which
  // differ from the built-in formats (one blank line before a cue, say).
  for (const core::ElementType type : core::all_element_types) {
    if (declared.contains(type)) continue;
    const std::optional<XmlElement> standard = standard_element_settings(type, page_is_a4);
    if (!standard) continue;
    core::ElementFormat format = read_element_settings(standard->children, type, page_is_a4);
    if (!is_empty(format)) settings.element_formats.insert_or_assign(type, std::move(format));
  }
}

CustomTypeSettingsMap import_custom_element_settings(const XmlElement& root, bool page_is_a4,
                                                     core::DocumentSettings& settings) {
  if (!settings.element_formats.contains(core::ElementType::centered)) {
    const XmlElement* first = nullptr;
    for_each_custom(root, [&](const XmlElement& element, std::string_view) {
      const XmlElement* paragraph = xml_child(element, "ParagraphSpec");
      // The visitor cannot end the walk early, so the test on first is what keeps a later centred
      // type from replacing it.
      if (!first && paragraph && xml_attribute(*paragraph, "Alignment") == "Center") {
        first = &element;
      }
    });
    if (first) {
      // Read as centered, so that the differences are taken against that type's own built-in
      // format.
      const core::ElementFormat read =
          read_element_settings(first->children, core::ElementType::centered, page_is_a4);
      // Only these three fields are carried over; the custom type's font, indents and line spacing
      // stay out of the centered format.
      core::ElementFormat kept;
      kept.space_before = read.space_before;
      kept.space_after = read.space_after;
      kept.starts_new_page = read.starts_new_page;
      if (!is_empty(kept))
        settings.element_formats.insert_or_assign(core::ElementType::centered, kept);
    }
  }

  CustomTypeSettingsMap custom;
  for_each_custom(root, [&](const XmlElement& element, std::string_view type) {
    CustomTypeSettings entry;
    if (const XmlElement* paragraph = xml_child(element, "ParagraphSpec")) {
      if (const auto left = xml_attribute(*paragraph, "LeftIndent")) {
        // An indent that does not read as a number is left empty, just like a missing one.
        entry.left_indent = read_fdx_number(*left);
      }
      if (const auto right = xml_attribute(*paragraph, "RightIndent")) {
        entry.right_indent = read_fdx_number(*right);
      }
      entry.centered = xml_attribute(*paragraph, "Alignment") == "Center";
    }
    if (const XmlElement* font = xml_child(element, "FontSpec")) {
      if (const auto style = xml_attribute(*font, "Style")) {
        for (std::string_view token : style_tokens(*style)) entry.style_tokens.emplace_back(token);
      }
    }
    if (const XmlElement* behavior = xml_child(element, "Behavior")) {
      if (const auto paginate = xml_attribute(*behavior, "PaginateAs")) {
        entry.paginate_as = std::string(*paginate);
      }
    }
    // The last of several settings with the same name wins here, while the centered format above
    // comes from the first match.
    custom.insert_or_assign(std::string(type), std::move(entry));
  });
  return custom;
}

}  // namespace brevane::fdx
