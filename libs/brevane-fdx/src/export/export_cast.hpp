#pragma once
/// The `Cast` section: a `Member` pairing each character that has an actor
/// with that actor. A kept section keeps its members, their actors brought up
/// to date; characters it lacks follow as new members.

#include <optional>
#include <span>

#include "brevane/core/cast_list.hpp"
#include "brevane/fdx/xml_tree.hpp"

namespace brevane::fdx {

/// The section for `characters`, matched by normalised name; with `kept`,
/// that element patched.
XmlElement write_cast_list(std::span<const core::CharacterProfile> characters,
                           std::optional<XmlElement> kept);

}  // namespace brevane::fdx
