/*
 * Writes the Cast section by first mapping normalised names to actors, then patching the kept
 * members, then appending members for characters not yet written. The set of written names links
 * the last two steps, so a name already present gets no new member.
 */
#include "export/export_cast.hpp"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "brevane/core/cues.hpp"
#include "brevane/core/unicode_text.hpp"
#include "export/export_text_runs.hpp"

namespace brevane::fdx {

XmlElement write_cast_list(std::span<const core::CharacterProfile> characters,
                           std::optional<XmlElement> kept) {
  // The latest character of a name decides its actor.
  std::unordered_map<std::string, std::string> actors;
  // A later character of the same name replaces the actor only if it has one; an empty actor does
  // not clear an earlier one.
  for (const core::CharacterProfile& character : characters) {
    const std::string_view actor = core::trim_white_space(character.actor);
    if (!actor.empty()) actors.insert_or_assign(core::normalize_name(character.name), actor);
  }
  XmlElement section = kept ? std::move(*kept) : XmlElement{"Cast", {}, {}};
  std::unordered_set<std::string> written;
  for (XmlNode& child : section.children) {
    if (!child.is_element() || child.element->name != "Member") continue;
    std::string name =
        core::normalize_name(xml_attribute(*child.element, "Character").value_or(""));
    // A member whose character has no actor in the document keeps the actor from the file.
    if (const auto actor = actors.find(name); actor != actors.end()) {
      set_xml_attribute(*child.element, "Actor", actor->second);
    }
    written.insert(std::move(name));
  }
  for (const core::CharacterProfile& character : characters) {
    std::string name = core::normalize_name(character.name);
    const auto actor = actors.find(name);
    // When names repeat, the first character gives the spelling and the last non-empty actor is
    // written.
    if (actor == actors.end() || written.contains(name)) continue;
    append_xml_child(
        section, XmlElement{"Member",
                            {{"Actor", actor->second},
                             {"Character", std::string(core::trim_white_space(character.name))}},
                            {}});
    written.insert(std::move(name));
  }
  return section;
}

}  // namespace brevane::fdx
