/*
 * Imports tagging in two stages. The TagData section is read into categories, items and a table
 * from tag number to item ids; then each element's stored paragraph XML is parsed again to find
 * which stretches of text carry which number. The table links the two, so reading must finish
 * before the first element is marked. Text ranges are counted in code points of the element's
 * displayed text.
 */
#include "import/import_tags.hpp"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "brevane/core/cast_list.hpp"
#include "brevane/core/cues.hpp"
#include "brevane/core/unicode_text.hpp"
#include "brevane/fdx/fdx_round_trip.hpp"
#include "brevane/fdx/xml_reader.hpp"
#include "fdx_values.hpp"
#include "tag_category_keys.hpp"
#include "text_runs.hpp"

namespace brevane::fdx {
namespace {

constexpr std::string_view miscellaneous = "miscellaneous";
constexpr std::string_view default_category_colour = "#9e9e9e";

// One line of text: trimmed, control characters dropped, trimmed again.
std::string one_line_name(std::string_view text) {
  return std::string(
      core::trim_white_space(without_control_characters(core::trim_white_space(text))));
}

// A stretch of text from `from` up to but not including `to`, in code points, with its TagNumber.
struct TaggedRun {
  std::uint64_t from = 0;
  std::uint32_t number = 0;
  std::uint64_t to = 0;
};

// For these types an AllCaps style does not change the text that mark() measures; for the others
// the text is upper-cased first.
bool keeps_case(core::ElementType type) {
  using core::ElementType;
  return type == ElementType::scene_heading || type == ElementType::character ||
         type == ElementType::transition || type == ElementType::shot ||
         type == ElementType::new_act || type == ElementType::end_of_act;
}

// Call read() once, then mark() for each element. The index holds pointers into the XML tree, so
// the tree must outlive read().
class TagImport {
 public:
  core::Breakdown read(const XmlElement& tag_data) {
    // Definitions look up their category through this index, so it is filled first.
    index_categories(tag_data);
    read_definitions(tag_data);
    core::Breakdown breakdown;
    // With no new category the list stays empty; otherwise the new ones follow those from
    // core::tag_categories.
    if (!new_categories_.empty()) {
      breakdown.categories = core::tag_categories({});
      std::unordered_set<std::string> listed;
      for (core::TagCategory& category : new_categories_) {
        // A category without a name is left out, and the loop below moves its items to
        // miscellaneous. The created_ test there spares items in built-in categories.
        if (category.name.empty()) continue;
        listed.insert(category.id);
        breakdown.categories.push_back(std::move(category));
      }
      for (core::TagItem& item : items_) {
        if (created_.contains(item.category) && !listed.contains(item.category)) {
          item.category = miscellaneous;
        }
      }
    }
    breakdown.items = std::move(items_);
    // Relies on known_ from read_definitions, not on items_, which has been moved out by now.
    read_tags(tag_data);
    return breakdown;
  }

  void mark(core::ScreenplayElement& element) const {
    const auto xml = preserved_fdx_text(element.extra_fields, "xml");
    // A plain text search spares the parse for paragraphs without tags.
    if (!xml || xml->find("TagNumber") == std::string_view::npos) return;
    auto paragraph = parse_xml_document(*xml);
    if (!paragraph) return;
    const bool all_caps = !keeps_case(element.type);
    std::vector<TaggedRun> runs;
    std::uint64_t offset = 0;
    for (const XmlNode& node : paragraph->children) {
      if (!node.is_element() || node.element->name != "Text") continue;
      std::string text;
      for (const XmlNode& child : node.element->children) {
        if (!child.is_element()) text += child.text;
      }
      std::erase(text, '\0');  // as the paragraph import drops it
      if (all_caps &&
          has_token(style_tokens(xml_attribute(*node.element, "Style").value_or("")), "AllCaps")) {
        // Done before counting, because a change of case can change the length: in Unicode, ß
        // becomes SS.
        text = core::upper_case(text);
      }
      const std::uint64_t start = offset;
      // Untagged runs advance the offset too, so later tagged runs land in the right place.
      offset += core::code_point_count(text);
      const auto number_text = xml_attribute(*node.element, "TagNumber");
      const auto number = number_text ? read_fdx_whole(*number_text) : std::nullopt;
      if (number && offset > start) runs.push_back({start, *number, offset});
    }
    // If the total length differs from the displayed text, the offsets cannot be trusted to fit,
    // and the element's existing tags stay untouched.
    if (runs.empty() || offset != core::display_text_length(element)) return;
    std::vector<core::TagMark> marks;
    for (const TaggedRun& run : runs) {
      const auto entry = tags_.find(run.number);
      if (entry == tags_.end()) continue;
      for (const core::Uuid& item : entry->second) {
        // Formatting may split one tagged phrase into several runs. Runs 0 to 4 and 4 to 9 with
        // the same item become one mark 0 to 9; a gap between them starts a new mark.
        auto joined = std::find_if(marks.begin(), marks.end(), [&](const core::TagMark& mark) {
          return mark.item == item && mark.to == run.from;
        });
        if (joined != marks.end()) {
          joined->to = run.to;
        } else {
          marks.push_back({item, run.from, run.to});
        }
      }
    }
    // Replaces earlier tags, even with an empty list when no number is known. Signing follows so
    // that it sees the new tags.
    element.tags = std::move(marks);
    sign_element_round_trip(element);
  }

 private:
  void index_categories(const XmlElement& tag_data) {
    const XmlElement* categories = xml_child(tag_data, "TagCategories");
    if (!categories) return;
    for (const XmlNode& node : categories->children) {
      if (!node.is_element()) continue;
      if (const auto id = xml_attribute(*node.element, "Id")) {
        // Of categories with the same Id, the last one wins.
        category_elements_.insert_or_assign(std::string(*id), node.element.get());
      }
    }
  }

  // Gives the key for a definition's category and, as a side effect, records a new category on
  // first use. A missing or unknown CatId gives miscellaneous.
  std::string category_key(const XmlElement& definition) {
    const auto cat_id = xml_attribute(definition, "CatId");
    if (!cat_id) return std::string(miscellaneous);
    const auto found = category_elements_.find(std::string(*cat_id));
    if (found == category_elements_.end()) return std::string(miscellaneous);
    const XmlElement& category = *found->second;
    auto key = fdx_tag_category_key(category.attributes);
    if (!key) return std::string(miscellaneous);
    const auto name = xml_attribute(category, "Name");
    // A built-in name needs no new category, so its key is returned before anything is recorded.
    if (name && builtin_category_for_name(*name)) return *key;
    // insert() succeeds once per key, so later categories with the same key add nothing, and the
    // first name and colour stay.
    if (created_.insert(*key).second) {
      core::TagCategory made;
      made.id = *key;
      made.name = one_line_name(name.value_or(""));
      const auto colour = xml_attribute(category, "Color");
      made.color = (colour ? colour_from_fdx(*colour) : std::nullopt)
                       .value_or(std::string(default_category_colour));
      new_categories_.push_back(std::move(made));
    }
    return *key;
  }

  void read_definitions(const XmlElement& tag_data) {
    const XmlElement* definitions = xml_child(tag_data, "TagDefinitions");
    if (!definitions) return;
    for (const XmlNode& node : definitions->children) {
      if (!node.is_element()) continue;
      const XmlElement& definition = *node.element;
      const auto id_text = xml_attribute(definition, "Id");
      if (!id_text) continue;
      auto id = core::parse_uuid(*id_text);
      if (!id) continue;
      std::string label = one_line_name(xml_attribute(definition, "Label").value_or(""));
      // The label is tested first, so a definition without one does not claim its id; a later one
      // with the same id and a label is still accepted. After that, the first wins.
      if (label.empty() || !known_.insert(*id).second) continue;
      core::TagItem item;
      item.id = *id;
      item.category = category_key(definition);
      item.name = std::move(label);
      items_.push_back(std::move(item));
    }
  }

  void read_tags(const XmlElement& tag_data) {
    const XmlElement* tags = xml_child(tag_data, "Tags");
    if (!tags) return;
    for (const XmlNode& node : tags->children) {
      if (!node.is_element()) continue;
      const auto number_text = xml_attribute(*node.element, "Number");
      const auto number = number_text ? read_fdx_whole(*number_text) : std::nullopt;
      if (!number) continue;
      std::vector<core::Uuid> items;
      for (const XmlNode& child : node.element->children) {
        if (!child.is_element() || child.element->name != "DefId") continue;
        std::string text;
        for (const XmlNode& inner : child.element->children) {
          if (!inner.is_element()) text += inner.text;
        }
        auto id = core::parse_uuid(core::trim_white_space(text));
        // Ids without an accepted definition are dropped, so marks cannot point at a missing item.
        if (id && known_.contains(*id)) items.push_back(*id);
      }
      // A repeated Number replaces the earlier entry. An empty list is stored as well and yields
      // no marks.
      tags_.insert_or_assign(*number, std::move(items));
    }
  }

  std::unordered_map<std::string, const XmlElement*> category_elements_;
  // Ids of the definitions accepted so far.
  std::set<core::Uuid> known_;
  // Keys of categories made from the file, including nameless ones that read() later leaves out.
  std::unordered_set<std::string> created_;
  std::vector<core::TagCategory> new_categories_;
  std::vector<core::TagItem> items_;
  // From tag number to its items; one number may stand for several.
  std::unordered_map<std::uint32_t, std::vector<core::Uuid>> tags_;
};

}  // namespace

core::Breakdown import_tag_data(const XmlElement& root,
                                std::vector<core::ScreenplayElement>& elements) {
  const XmlElement* tag_data = xml_child(root, "TagData");
  if (!tag_data) return {};
  TagImport tags;
  core::Breakdown breakdown = tags.read(*tag_data);
  for (core::ScreenplayElement& element : elements) tags.mark(element);
  return breakdown;
}

}  // namespace brevane::fdx
