#pragma once
/// `ElementType`: the fourteen kinds of screenplay paragraph, and the one
/// table of their names, labels, hot-key texts and follow-on types.
///
/// Every reader and writer of element types (documents, settings, FDX, text
/// export) goes through `element_type_name` and `element_type_from_name`, so
/// the wire names exist exactly once on the native side.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "brevane/core/result.hpp"

namespace brevane::core {

/// The element kinds. The ordinal is fixed: tables of per-type data are
/// indexed by it and the in-memory element stores it in one byte.
enum class ElementType : std::uint8_t {
  scene_heading,
  action,
  character,
  dialogue,
  parenthetical,
  transition,
  shot,
  general_text,
  new_act,
  end_of_act,
  lyrics,
  centered,
  script_title,
  end_of_script,
};

/// Number of element types.
inline constexpr std::size_t element_type_count = 14;

/// All element types in ordinal order.
inline constexpr std::array<ElementType, element_type_count> all_element_types = {
    ElementType::scene_heading, ElementType::action,        ElementType::character,
    ElementType::dialogue,      ElementType::parenthetical, ElementType::transition,
    ElementType::shot,          ElementType::general_text,  ElementType::new_act,
    ElementType::end_of_act,    ElementType::lyrics,        ElementType::centered,
    ElementType::script_title,  ElementType::end_of_script,
};

/// The ordinal of `type` (0 for scene_heading ... 13 for end_of_script).
constexpr std::size_t element_type_index(ElementType type) {
  return static_cast<std::size_t>(type);
}

/// The name used in JSON, settings and the editor ("scene_heading", ...).
std::string_view element_type_name(ElementType type);

/// The display label ("Scene Heading", ...).
std::string_view element_type_label(ElementType type);

/// The built-in type that Enter creates after an element of `type`.
ElementType next_element_type(ElementType type);

/// True for new_act and end_of_act.
bool is_act_boundary(ElementType type);

/// True for the types an omitted scene leaves in place: scene_heading,
/// new_act, end_of_act, script_title and end_of_script.
bool is_structural_type(ElementType type);

/// The type whose name is exactly `name` (case matters), or none.
std::optional<ElementType> find_element_type(std::string_view name);

/// The reading message for a text that names no element type:
/// "unknown variant `NAME`, expected one of `scene_heading`, ..., `end_of_script`".
std::string unknown_element_type_error(std::string_view name);

/// The type named exactly `name`, or `unknown_element_type_error(name)`.
Result<ElementType> element_type_from_name(std::string_view name);

}  // namespace brevane::core
