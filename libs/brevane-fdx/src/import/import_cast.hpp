#pragma once
/// FDX cast members (`Cast` / `Member` with Character and Actor) into
/// character profiles: one per character that names an actor, the first
/// member of a character winning.

#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "brevane/core/cast_list.hpp"
#include "brevane/fdx/xml_tree.hpp"

namespace brevane::fdx {

/// The next profile among `members` from `cursor` on, skipping members
/// without an actor, without a name, or of a character already in `used`
/// (keys by `normalize_name`); none at the end.
std::optional<core::CharacterProfile> next_cast_member_profile(
    std::span<const XmlNode> members, std::size_t& cursor, std::unordered_set<std::string>& used);

/// The profiles of the root's first Cast, in member order.
std::vector<core::CharacterProfile> import_cast_members(const XmlElement& root);

}  // namespace brevane::fdx
