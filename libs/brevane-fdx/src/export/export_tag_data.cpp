/*
 * Merges the document's breakdown with a kept TagData element into three linked lists: categories,
 * item definitions and tags. write_tag_data builds them in that order, since a definition needs
 * the Id its category was written with, and a tag names definitions by item id. The registry is
 * read here and not filled, so the paragraphs must have been written first. The new lists are
 * built beside the kept ones and replace them only when the content of at least one list differs;
 * otherwise the kept element is returned as it came.
 */
#include "export/export_tag_data.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "brevane/core/cast_list.hpp"
#include "brevane/core/unicode_text.hpp"
#include "brevane/core/uuid.hpp"
#include "fdx_values.hpp"
#include "tag_category_keys.hpp"

namespace brevane::fdx {
namespace {

// `id` has to be spelled the way format_uuid writes a UUID, because standard_for_id compares it as
// text.
struct StandardCategory {
  std::string_view name;
  std::string_view id;
};

// Final Draft's standard categories; Number is the place in the list + 1.
constexpr std::array<StandardCategory, 29> standard_categories = {{
    {"Synopsis", "d21468d3-85f4-4b46-91e5-9368290e0d30"},
    {"Cast Members", "01fc9642-84ff-4366-b37c-a3068dee57e8"},
    {"Background Actors", "028a4e2b-b507-4d09-88ab-90e3edae9071"},
    {"Stunts", "0377dbe6-77a3-41af-bda8-86eb2468fdbf"},
    {"Vehicles", "04721a56-f54b-49c8-80ad-d53887d6b851"},
    {"Props", "05c556eb-6bc1-4a3a-b09f-f8b5ba1b6afa"},
    {"Camera", "334ea9fc-bc43-42f8-8ced-2ed0e2ebe586"},
    {"Special Effects", "069e18b8-2109-4f3d-94e7-d802027a60a8"},
    {"Wardrobe", "0726fa85-1e65-4ab8-87de-bf21d09b01f0"},
    {"Makeup/Hair", "08ae1eef-32ce-415f-9a9b-0982d2453ec4"},
    {"Animals", "09cb0d1c-ce01-4f22-bb64-b5f2e6c491c6"},
    {"Animal Wrangler", "0ae40617-cc7c-48e6-ae2b-5aaecc09986f"},
    {"Music", "0b0b44c9-aa4b-4c40-88b1-d94472ad7a26"},
    {"Sound", "0ce7d308-096d-4603-8fe8-349f72cd89ff"},
    {"Art Department", "f3d0235b-9025-4224-b0ee-7159f60cc96a"},
    {"Set Dressing", "0debb71b-5743-4c53-80cc-e17e841ce645"},
    {"Greenery", "0e7a8fc5-5441-4bad-a9bf-5ddd3fe51c69"},
    {"Special Equipment", "0ff5cda4-4d43-4cfe-940f-91380c46fdad"},
    {"Security", "109d0eaa-0334-4823-ac0c-b44d3f209dc4"},
    {"Additional Labor", "1179a4b1-70ee-4011-b4a2-809a0af09e92"},
    {"Visual Effects", "12ab0932-e3b9-4b4a-bcd0-3da1b4e61d5e"},
    {"Mechanical Effects", "135cc9d1-c4d5-4d00-83d9-571f584ea9cd"},
    {"Miscellaneous", "148267ae-50ae-4746-8202-659fb7447b55"},
    {"Notes", "15b6f4fd-4e74-4ad8-9971-b239d88c2997"},
    {"Script Day", "9b3b7a7f-0d52-4701-a7b0-38ab7d9be4ef"},
    {"Unit", "72872919-2e5f-4924-ba28-632b5559922e"},
    {"Sequence", "44a47bd9-e2e1-4cf3-aa44-f8419bddf17b"},
    {"Location", "371cf3ee-b46d-4a12-be5d-28dafbf2ca05"},
    {"Comments", "ca4b6c00-f7a8-4dcb-9659-c4cc51da162a"},
}};

// The colour of a standard category that has no built-in counterpart. It also stands where a
// built-in colour does not convert to FDX.
constexpr std::string_view unkeyed_colour = "#94AA11150000";

// The first standard category whose name is the built-in category `key`.
const StandardCategory* standard_for_key(std::string_view key) {
  // The table holds no keys; each row's name is translated to its key and compared. A category of
  // the user's own matches no row and gives nullptr.
  for (const StandardCategory& row : standard_categories) {
    if (builtin_category_for_name(row.name) == key) return &row;
  }
  return nullptr;
}

// The pointers lead into `element` and are valid only while its children are. Each child is held
// by its own unique_ptr, so adding siblings does not move it.
std::vector<XmlElement*> element_children(XmlElement& element) {
  std::vector<XmlElement*> children;
  for (XmlNode& child : element.children) {
    if (child.is_element()) children.push_back(child.element.get());
  }
  return children;
}

// With several children of the name, the first one counts.
XmlElement* child_named(XmlElement& element, std::string_view name) {
  for (XmlNode& child : element.children) {
    if (child.is_element() && child.element->name == name) return child.element.get();
  }
  return nullptr;
}

// The standard category with this Id, compared as a UUID.
const StandardCategory* standard_for_id(std::optional<std::string_view> id) {
  if (!id) return nullptr;
  const auto uuid = core::parse_uuid(*id);
  if (!uuid) return nullptr;
  // Parsing and formatting again evens out the spelling, so an Id in upper case still finds its
  // row. Text that is no UUID has been turned away before.
  const std::string text = core::format_uuid(*uuid);
  for (const StandardCategory& row : standard_categories) {
    if (row.id == text) return &row;
  }
  return nullptr;
}

// Category Ids as written so far, compared as UUIDs where they are ones.
class CategoryIds {
 public:
  // `id` when no category has it yet, else a fresh one.
  std::string claim(std::string id) {
    while (!used_.insert(normal(id)).second) id = core::format_uuid(core::new_uuid_v4());
    // The insert that ended the loop has also recorded this id, so a later claim of the same one
    // gets a fresh UUID.
    return id;
  }

 private:
  // Two spellings of one UUID become the same text and so count as a clash; an Id that is no UUID
  // is compared letter by letter.
  static std::string normal(std::string_view id) {
    const auto uuid = core::parse_uuid(id);
    return uuid ? core::format_uuid(*uuid) : std::string(id);
  }
  std::unordered_set<std::string> used_;
};

// An id that is no UUID gets a random one on each call, so the caller has to remember the result
// and not ask twice for one category.
std::string category_id(const core::TagCategory& category) {
  if (auto uuid = core::parse_uuid(category.id)) return core::format_uuid(*uuid);
  return core::format_uuid(core::new_uuid_v4());
}

// Numbers 3, 9 and 5 give 10: gaps are not filled. Elements without a readable Number are passed
// over, and with none at all the count starts at 1.
std::uint32_t next_number_after(std::span<XmlElement* const> elements) {
  std::optional<std::uint32_t> largest;
  for (const XmlElement* element : elements) {
    const auto number = number_attribute(element->attributes);
    if (number && (!largest || *number > *largest)) largest = number;
  }
  return largest ? *largest + 1 : 1;
}

XmlNode element_node(XmlElement element) {
  return XmlNode{std::make_unique<XmlElement>(std::move(element)), {}};
}

}  // namespace

// Builds the list for a TagData that has none of its own. The position in the table fixes each
// Number, so moving a row would renumber those after it.
XmlElement write_tag_categories() {
  XmlElement list{"TagCategories", {}, {}};
  for (std::size_t n = 0; n < standard_categories.size(); ++n) {
    const StandardCategory& row = standard_categories[n];
    XmlElement category{"TagCategory",
                        {{"Id", std::string(row.id)},
                         {"Name", std::string(row.name)},
                         {"Number", std::to_string(n + 1)},
                         {"Style", "Bold"}},
                        {}};
    // Synopsis is the one category written without a Color.
    if (row.name != "Synopsis") {
      std::string colour(unkeyed_colour);
      // The colour is found in steps: name to built-in key, key to built-in category, its colour
      // to the FDX form. If a step finds nothing, the default stays.
      if (const auto key = builtin_category_for_name(row.name)) {
        for (const core::TagCategory& builtin : core::builtin_tag_categories()) {
          if (builtin.id != *key) continue;
          if (auto fdx = fdx_colour(builtin.color)) colour = std::move(*fdx);
          break;
        }
      }
      set_xml_attribute_owned(category, "Color", std::move(colour));
    }
    sort_xml_attributes(category);
    append_xml_child(list, std::move(category));
  }
  return list;
}

std::optional<std::uint32_t> number_attribute(std::span<const XmlAttribute> attributes) {
  for (const XmlAttribute& attribute : attributes) {
    // The first Number decides even when it cannot be read; no later one is tried.
    if (attribute.name == "Number") return read_fdx_whole(attribute.value);
  }
  return std::nullopt;
}

// Both sides become sorted lists of compact texts, so neither the order of the elements nor the
// white space between them counts as a change, but repetition does: A, B equals B, A and differs
// from A, A, B. A section missing from `data` compares as an empty one.
bool tag_section_unchanged(std::span<const XmlNode> data, std::string_view section,
                           std::span<const XmlNode> children) {
  const auto texts = [](std::span<const XmlNode> nodes) {
    std::vector<std::string> compact;
    for (const XmlNode& node : nodes) {
      if (node.is_element()) compact.push_back(xml_compact_text(*node.element));
    }
    std::sort(compact.begin(), compact.end());
    return compact;
  };
  std::span<const XmlNode> old;
  for (const XmlNode& node : data) {
    if (node.is_element() && node.element->name == section) {
      old = node.element->children;
      break;
    }
  }
  return texts(old) == texts(children);
}

std::optional<XmlElement> write_tag_data(const core::Breakdown& breakdown,
                                         std::optional<XmlElement> kept,
                                         const FdxTagRegistry& registry) {
  // With nothing kept, no items and no tagged text there is nothing to say, and the file gets no
  // TagData at all.
  if (!kept && breakdown.items.empty() && registry.kept_numbers.empty() &&
      registry.tag_runs.empty()) {
    return std::nullopt;
  }
  XmlElement data = kept ? std::move(*kept) : XmlElement{"TagData", {}, {}};

  // A kept list goes back as the file had it, names, Numbers, colours and
  // Ids alike, so that its tagged items keep their links; only categories
  // the document added follow it.
  XmlElement* kept_list = child_named(data, "TagCategories");
  // A copy, because `data` must still hold the old list for the comparison at the end.
  XmlElement list = kept_list ? clone_xml_element(*kept_list) : write_tag_categories();

  // Each Id once: a later category with an Id already written gets a fresh
  // one. A category is found by its key and, for a document category named
  // by a UUID, by that Id as well.
  CategoryIds written_ids;
  // Leads from the category an item names, be it a built-in key or a UUID, to the Id written for
  // it. try_emplace lets the first category in the list win where two claim the same key.
  std::unordered_map<std::string, std::string> category_ids;
  std::vector<std::pair<const StandardCategory*, std::string>> standard_ids;
  for (XmlElement* category : element_children(list)) {
    const auto kept_id = xml_attribute(*category, "Id");
    // A category without an Id stays in the list, but no definition can refer to it.
    if (!kept_id) continue;
    std::string id = written_ids.claim(std::string(*kept_id));
    // Rewritten only on a clash, so a kept Id otherwise stays in the file's own spelling.
    if (id != *kept_id) set_xml_attribute(*category, "Id", id);
    if (const auto key = fdx_tag_category_key(category->attributes)) {
      category_ids.try_emplace(*key, id);
    }
    if (const auto uuid = core::parse_uuid(id)) {
      category_ids.try_emplace(core::format_uuid(*uuid), id);
      if (const StandardCategory* row = standard_for_id(id)) standard_ids.emplace_back(row, id);
    }
  }
  // A kept category holding a standard Id under a name of the file's own
  // ("Cast" for "Cast Members") is that standard category: the built-in
  // category's items go there rather than into a second one.
  for (const auto& [row, id] : standard_ids) {
    // Runs after the whole list has been read, so a category that matched the key by its own
    // attributes takes precedence over one that matches just by Id.
    if (const auto key = builtin_category_for_name(row->name)) category_ids.try_emplace(*key, id);
  }
  // Added categories continue after the largest Number in the list: the full standard list ends at
  // 29, so the first one gets 30.
  std::uint32_t next_category = next_number_after(element_children(list));
  const std::vector<core::TagCategory> in_use = core::tag_categories(breakdown.categories);
  for (const core::TagItem& item : breakdown.items) {
    // Categories are added on demand: one that no item uses is not written, and one already
    // written is not repeated for the next item.
    if (category_ids.contains(item.category)) continue;
    const auto category =
        std::find_if(in_use.begin(), in_use.end(),
                     [&](const core::TagCategory& c) { return c.id == item.category; });
    // An item whose category the document does not know adds none, and for lack of an entry in
    // category_ids its definition is skipped further down.
    if (category == in_use.end()) continue;
    const StandardCategory* row = standard_for_key(category->id);
    // A built-in category takes the standard Id and name, another one its own. claim still swaps
    // the Id if the list already holds it under some other category.
    const std::string id = written_ids.claim(row ? std::string(row->id) : category_id(*category));
    XmlElement written{"TagCategory",
                       {{"Id", id},
                        {"Name", row ? std::string(row->name) : category->name},
                        {"Number", std::to_string(next_category++)},
                        {"Style", "Bold"}},
                       {}};
    if (auto colour = fdx_colour(category->color)) set_xml_attribute(written, "Color", *colour);
    sort_xml_attributes(written);
    append_xml_child(list, std::move(written));
    // The key equals item.category, which is what the test at the top of the loop and the
    // definitions below look up.
    category_ids.emplace(category->id, id);
  }

  std::unordered_map<std::string, std::uint32_t> kept_definitions;
  if (XmlElement* definitions = child_named(data, "TagDefinitions")) {
    for (XmlElement* definition : element_children(*definitions)) {
      const auto id = xml_attribute(*definition, "Id");
      const auto number = number_attribute(definition->attributes);
      // Lower case, because the lookup below uses the text format_uuid writes. If an Id occurs
      // twice, the later Number counts.
      if (id && number) kept_definitions.insert_or_assign(core::lower_case(*id), *number);
    }
  }
  // Starts past all the kept Numbers, including those of items that are gone, so that a new item
  // does not take over an old Number: with 4 and 7 kept, it starts at 8.
  std::uint32_t next_definition = 1;
  for (const auto& [id, number] : kept_definitions)
    next_definition = std::max(next_definition, number + 1);
  XmlElement definitions{"TagDefinitions", {}, {}};
  for (const core::TagItem& item : breakdown.items) {
    const auto category = category_ids.find(item.category);
    if (category == category_ids.end()) continue;
    std::string id = core::format_uuid(item.id);
    const auto kept_number = kept_definitions.find(id);
    // An item the file already defined keeps its Number under any new name or category; the others
    // draw the next free one.
    const std::uint32_t number =
        kept_number != kept_definitions.end() ? kept_number->second : next_definition++;
    append_xml_child(definitions, XmlElement{"TagDefinition",
                                             {{"CatId", category->second},
                                              {"Id", std::move(id)},
                                              {"Label", item.name},
                                              {"Number", std::to_string(number)}},
                                             {}});
  }

  XmlElement tags{"Tags", {}, {}};
  if (XmlElement* kept_tags = child_named(data, "Tags")) {
    for (XmlElement* tag : element_children(*kept_tags)) {
      const auto number = number_attribute(tag->attributes);
      // A kept Tag goes on only if its Number was collected from paragraph XML that is reused. One
      // whose tagged text is gone or was written anew is dropped, as nothing would point to it.
      if (number && registry.kept_numbers.contains(*number)) {
        append_xml_child(tags, clone_xml_element(*tag));
      }
    }
  }
  // Each newly written run gets one Tag under the number its text carries, with a DefId for each
  // item; the DefId text is the Id written in that item's definition.
  for (const FdxTagRun& run : registry.tag_runs) {
    XmlElement tag{"Tag", {{"Number", std::to_string(run.number)}}, {}};
    for (const core::Uuid& item : run.item_ids) {
      XmlElement def{"DefId", {}, {}};
      set_xml_text(def, core::format_uuid(item));
      append_xml_child(tag, std::move(def));
    }
    append_xml_child(tags, std::move(tag));
  }

  // All three are compared while `data` still holds the old lists. If they match, `data` goes back
  // with its order and white space intact; a difference in one replaces all three.
  if (tag_section_unchanged(data.children, "TagCategories", list.children) &&
      tag_section_unchanged(data.children, "TagDefinitions", definitions.children) &&
      tag_section_unchanged(data.children, "Tags", tags.children)) {
    return data;
  }
  // Lists the file did not have are appended in this order.
  XmlElement* replacements[] = {&list, &definitions, &tags};
  bool placed[] = {false, false, false};
  for (XmlNode& child : data.children) {
    if (!child.is_element()) continue;
    for (std::size_t k = 0; k < 3; ++k) {
      if (child.element->name != replacements[k]->name) continue;
      // Copied and not moved, because a second child of the same name is replaced as well, and
      // later children are still compared with this list's name.
      child.element = std::make_unique<XmlElement>(clone_xml_element(*replacements[k]));
      placed[k] = true;
    }
  }
  for (std::size_t k = 0; k < 3; ++k) {
    // A list not placed above has no further use, so here it can be moved.
    if (!placed[k]) data.children.push_back(element_node(std::move(*replacements[k])));
  }
  return data;
}

}  // namespace brevane::fdx
