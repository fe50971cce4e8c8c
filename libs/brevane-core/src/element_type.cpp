/*
 * Answers questions about screenplay element types from one constant table that holds a name, a
 * display label and a successor for each type. Lookups by type go straight to a row through
 * `info`, while a lookup by name walks the types and compares. Names read from text go through
 * `element_type_from_name`, which turns a miss into an error that lists the accepted names.
 */
#include "brevane/core/element_type.hpp"

namespace brevane::core {
namespace {

struct ElementTypeInfo {
  std::string_view name;
  std::string_view label;
  ElementType next;
};

// One row per type, in ordinal order; the static_assert below keeps the table
// and the enumeration the same length.
constexpr std::array<ElementTypeInfo, element_type_count> type_table = {{
    {"scene_heading", "Scene Heading", ElementType::action},
    {"action", "Action", ElementType::action},
    {"character", "Character", ElementType::dialogue},
    {"dialogue", "Dialogue", ElementType::action},
    {"parenthetical", "Parenthetical", ElementType::dialogue},
    {"transition", "Transition", ElementType::action},
    {"shot", "Shot", ElementType::action},
    {"general_text", "General Text", ElementType::action},
    {"new_act", "New Act", ElementType::scene_heading},
    {"end_of_act", "End of Act", ElementType::new_act},
    {"lyrics", "Lyrics", ElementType::lyrics},
    {"centered", "Centered", ElementType::action},
    {"script_title", "Script Title", ElementType::transition},
    {"end_of_script", "End of Script", ElementType::action},
}};
// Only the count is checked: two swapped rows would still compile and give each type the other's
// name, label and successor.
static_assert(type_table.size() == all_element_types.size());

const ElementTypeInfo& info(ElementType type) {
  return type_table[element_type_index(type)];
}

}  // namespace

std::string_view element_type_name(ElementType type) {
  return info(type).name;
}

std::string_view element_type_label(ElementType type) {
  return info(type).label;
}

// Character leads to dialogue and dialogue to action, while action and lyrics lead to themselves.
ElementType next_element_type(ElementType type) {
  return info(type).next;
}

bool is_act_boundary(ElementType type) {
  return type == ElementType::new_act || type == ElementType::end_of_act;
}

bool is_structural_type(ElementType type) {
  return is_act_boundary(type) || type == ElementType::scene_heading ||
         type == ElementType::script_title || type == ElementType::end_of_script;
}

// The match is exact, case included, so the label "Scene Heading" is not found, only
// "scene_heading".
std::optional<ElementType> find_element_type(std::string_view name) {
  for (ElementType type : all_element_types) {
    if (info(type).name == name) return type;
  }
  return std::nullopt;
}

std::string unknown_element_type_error(std::string_view name) {
  std::string message = "unknown variant `";
  message.append(name);
  message.append("`, expected one of ");
  // The list follows the table's order, so it begins with `scene_heading`, `action`.
  for (std::size_t i = 0; i < type_table.size(); ++i) {
    if (i > 0) message.append(", ");
    message.push_back('`');
    message.append(type_table[i].name);
    message.push_back('`');
  }
  return message;
}

Result<ElementType> element_type_from_name(std::string_view name) {
  if (auto type = find_element_type(name)) return *type;
  return fail(unknown_element_type_error(name));
}

}  // namespace brevane::core
