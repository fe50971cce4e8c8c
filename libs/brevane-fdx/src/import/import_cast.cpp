/*
 * Turns the Member entries of a Cast element into character profiles. The import loop repeats a
 * single-step scan until it yields nothing; the cursor and the set of used names carry over from
 * step to step, so each step resumes where the last one stopped.
 */
#include "import/import_cast.hpp"

#include "brevane/core/cues.hpp"
#include "brevane/core/unicode_text.hpp"

namespace brevane::fdx {
namespace {

// Trimmed, without the NUL characters no document text may hold.
std::string member_text(std::string_view value) {
  std::string text(value);
  std::erase(text, '\0');
  return std::string(core::trim_white_space(text));
}

}  // namespace

std::optional<core::CharacterProfile> next_cast_member_profile(
    std::span<const XmlNode> members, std::size_t& cursor, std::unordered_set<std::string>& used) {
  for (; cursor < members.size(); ++cursor) {
    const XmlNode& node = members[cursor];
    if (!node.is_element() || node.element->name != "Member") continue;
    const auto character = xml_attribute(*node.element, "Character");
    const auto actor = xml_attribute(*node.element, "Actor");
    if (!character || !actor) continue;
    core::CharacterProfile profile;
    profile.name = member_text(*character);
    profile.actor = member_text(*actor);
    std::string key = core::normalize_name(profile.name);
    // The name is claimed last, so a member with a blank actor does not block a later member of
    // the same character that does name one.
    if (profile.actor.empty() || key.empty() || !used.insert(std::move(key)).second) continue;
    profile.id = core::new_uuid_v4();
    // Returning skips the loop's own increment, so the cursor is moved past this member here.
    ++cursor;
    return profile;
  }
  return std::nullopt;
}

std::vector<core::CharacterProfile> import_cast_members(const XmlElement& root) {
  std::vector<core::CharacterProfile> profiles;
  const XmlElement* cast = xml_child(root, "Cast");
  if (!cast) return profiles;
  std::unordered_set<std::string> used;
  std::size_t cursor = 0;
  while (auto profile = next_cast_member_profile(cast->children, cursor, used)) {
    profiles.push_back(std::move(*profile));
  }
  return profiles;
}

}  // namespace brevane::fdx
