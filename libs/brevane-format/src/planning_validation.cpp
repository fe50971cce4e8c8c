/*
 * Checks the planning data of a document: the beat board, notes, character profiles, breakdown and
 * outline. The five validate functions do not depend on one another and change nothing. They stop
 * at the first broken rule, so the order of the checks decides which error is reported when
 * several apply. Most rules come down to sets of IDs: inserting finds repeats, and looking up
 * finds references to things that do not exist. Notes, tags and outline items also refer to script
 * elements, so those checks take the elements as well.
 */
#include "brevane/format/planning_validation.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "brevane/core/colors.hpp"
#include "brevane/core/cues.hpp"
#include "brevane/core/unicode_text.hpp"

namespace brevane::format {

namespace {

using Check = core::Result<void, DocumentError>;

constexpr std::string_view bad_color = "colours must be a palette name or #rrggbb";
constexpr std::string_view duplicate_item_id = "item IDs must be unique";

// The result converts to a failed Check, so callers can return it directly.
core::Failure<DocumentError> refuse(DocumentErrorKind kind, std::string detail) {
  return core::fail(DocumentError::detailed(kind, std::move(detail)));
}

core::Failure<DocumentError> nul_in_text() {
  return core::fail(DocumentError::plain(DocumentErrorKind::NulInText));
}

bool contains_nul(std::string_view text) {
  return text.find('\0') != std::string_view::npos;
}

// The loop has no step of its own: next_code_point moves pos past the character it reads. Working
// on code points keeps the bytes of a longer character from being judged one by one.
bool has_control_character(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    if (core::is_control_character(core::next_code_point(text, pos))) return true;
  }
  return false;
}

// Not empty, no white space at either end, no control character.
bool is_one_line_word(std::string_view text) {
  // Trimming is used as a test: if it would shorten the text, there was white space at an end.
  // White space between words is allowed, so "red car" passes and "red car " does not.
  return !text.empty() && core::trim_white_space(text).size() == text.size() &&
         !has_control_character(text);
}

// A colour that is not set is valid.
bool has_invalid_color(const std::optional<std::string>& color) {
  return color && !core::is_valid_color(*color);
}

// Positions of the top-level elements by id. A repeated id (refused earlier
// in validation) keeps its first place, as a search from the start would.
std::unordered_map<core::Uuid, std::size_t> element_places(
    std::span<const core::ScreenplayElement> elements) {
  std::unordered_map<core::Uuid, std::size_t> places;
  places.reserve(elements.size());
  for (std::size_t i = 0; i < elements.size(); ++i) places.try_emplace(elements[i].id, i);
  return places;
}

// Tests that both ends exist, that the end does not come before the start, and that both offsets
// lie within the displayed text. With a text of length 5, an anchor from 2 to 5 resolves, from 4
// to 2 does not, and from 2 to 6 does not.
bool anchor_resolves(const core::NoteAnchor& anchor,
                     std::span<const core::ScreenplayElement> elements,
                     const std::unordered_map<core::Uuid, std::size_t>& places) {
  const auto from = places.find(anchor.from.element_id);
  const auto to = places.find(anchor.to.element_id);
  if (from == places.end() || to == places.end() || to->second < from->second) return false;
  // Offsets are compared just within one element. Across two elements, a start at offset 9 and an
  // end at offset 0 of a later one is in order. Equal offsets are allowed, so an anchor may cover
  // no text.
  if (to->second == from->second && anchor.to.offset < anchor.from.offset) return false;
  // An offset equal to the length is valid and stands for the end of the text.
  return anchor.from.offset <= core::display_text_length(elements[from->second]) &&
         anchor.to.offset <= core::display_text_length(elements[to->second]);
}

// The finite tests are needed besides the size tests, because infinity is greater than 0.
// Positions may be negative or 0.
bool rect_is_sound(const core::BoardRect& rect) {
  return std::isfinite(rect.x) && std::isfinite(rect.y) && std::isfinite(rect.width) &&
         std::isfinite(rect.height) && rect.width > 0 && rect.height > 0;
}

// The tag and scene-item rules over one element.
Check check_element_tags(const core::ScreenplayElement& element,
                         const std::unordered_set<core::Uuid>& item_ids) {
  // The length is worked out once for all tags, and not at all for an element without any.
  if (!element.tags.empty()) {
    const std::uint64_t length = core::display_text_length(element);
    for (const core::TagMark& tag : element.tags) {
      if (!item_ids.contains(tag.item)) {
        return refuse(DocumentErrorKind::Breakdown, "a tag names an unknown item");
      }
      // The end is exclusive and a tag must cover at least one character. For a text of length 10,
      // 8 to 10 is valid, while 10 to 10 and 8 to 11 are refused. Since from is below to, testing
      // to against the length covers both.
      if (!(tag.from < tag.to && tag.to <= length)) {
        return refuse(DocumentErrorKind::Breakdown,
                      "tags must cover characters of the element's text");
      }
    }
  }
  // The heading rule applies just to elements that list items, so other types pass with an empty
  // list.
  if (element.scene_items.empty()) return {};
  if (element.type != core::ElementType::scene_heading) {
    return refuse(DocumentErrorKind::Breakdown, "only scene headings list scene items");
  }
  std::unordered_set<core::Uuid> listed;
  for (const core::Uuid& id : element.scene_items) {
    // The insert runs for known items and fails on the second mention of the same ID, so one
    // message serves both cases.
    if (!item_ids.contains(id) || !listed.insert(id).second) {
      return refuse(DocumentErrorKind::Breakdown, "scene items name known items, each once");
    }
  }
  return {};
}

}  // namespace

// Goes over the board once per rule instead of once per beat. A repeated ID is therefore reported
// before a bad colour, even if the beat with the bad colour comes first.
Check validate_beat_board(const core::BeatBoard& board) {
  std::unordered_set<core::Uuid> image_ids;
  for (const core::EmbeddedImage& image : board.images) image_ids.insert(image.id);
  for (const core::Beat& beat : board.beats) {
    if (beat.image_id && !image_ids.contains(*beat.image_id)) {
      return refuse(DocumentErrorKind::Image, "a beat shows an image that is not stored");
    }
  }

  // One set is shared by beats, groups and connections, so a group may not reuse the ID of a beat
  // either. Image IDs are not part of it.
  std::unordered_set<core::Uuid> ids;
  ids.reserve(board.beats.size() + board.groups.size() + board.connections.size());
  bool unique = true;
  // Once unique is false the insert is no longer run; the set is then incomplete, which does no
  // harm because the check fails below.
  for (const core::Beat& beat : board.beats) unique = unique && ids.insert(beat.id).second;
  for (const core::BeatGroup& group : board.groups) unique = unique && ids.insert(group.id).second;
  for (const core::BeatConnection& connection : board.connections) {
    unique = unique && ids.insert(connection.id).second;
  }
  if (!unique) {
    return refuse(DocumentErrorKind::BeatBoard, "beat, group, and connection IDs must be unique");
  }

  constexpr std::string_view bad_rect = "positions must be finite and sizes positive";
  for (const core::Beat& beat : board.beats) {
    if (!rect_is_sound(beat.rect))
      return refuse(DocumentErrorKind::BeatBoard, std::string(bad_rect));
  }
  for (const core::BeatGroup& group : board.groups) {
    if (!rect_is_sound(group.rect))
      return refuse(DocumentErrorKind::BeatBoard, std::string(bad_rect));
  }

  for (const core::Beat& beat : board.beats) {
    if (has_invalid_color(beat.color))
      return refuse(DocumentErrorKind::BeatBoard, std::string(bad_color));
  }
  for (const core::BeatGroup& group : board.groups) {
    if (has_invalid_color(group.color))
      return refuse(DocumentErrorKind::BeatBoard, std::string(bad_color));
  }

  for (const core::Beat& beat : board.beats) {
    if (contains_nul(beat.title) || contains_nul(beat.body)) return nul_in_text();
    for (const std::string& tag : beat.tags) {
      if (contains_nul(tag)) return nul_in_text();
    }
    for (const std::string& name : beat.characters) {
      if (contains_nul(name)) return nul_in_text();
    }
  }
  for (const core::BeatGroup& group : board.groups) {
    if (contains_nul(group.name)) return nul_in_text();
  }
  for (const core::BeatConnection& connection : board.connections) {
    if (contains_nul(connection.label)) return nul_in_text();
  }

  // A set of beats alone is needed here. The set above also holds groups and connections, and
  // would let a connection end at one of those.
  std::unordered_set<core::Uuid> beat_ids;
  for (const core::Beat& beat : board.beats) beat_ids.insert(beat.id);
  for (const core::BeatConnection& connection : board.connections) {
    if (connection.from == connection.to || !beat_ids.contains(connection.from) ||
        !beat_ids.contains(connection.to)) {
      return refuse(DocumentErrorKind::BeatBoard,
                    "connections must join two different beats on the board");
    }
  }
  return {};
}

// Notes are checked one after the other, so the first bad note decides the error. Their anchors
// are looked up among the top-level elements, which means that a place found just inside an
// omitted scene does not count as existing.
Check validate_notes(std::span<const core::TovikNote> notes,
                     std::span<const core::ScreenplayElement> elements) {
  // Built once, so that resolving an anchor needs two lookups and no search through the script for
  // every note.
  const auto places = element_places(elements);
  std::unordered_set<core::Uuid> ids;
  for (const core::TovikNote& note : notes) {
    if (!ids.insert(note.id).second) {
      return refuse(DocumentErrorKind::Note, "note IDs must be unique");
    }
    if (contains_nul(note.text)) return nul_in_text();
    if (has_invalid_color(note.color)) {
      return refuse(DocumentErrorKind::Note, std::string(bad_color));
    }
    if (!anchor_resolves(note.anchor, elements, places)) {
      return refuse(DocumentErrorKind::Note,
                    "anchors must point forwards into existing elements' text");
    }
  }
  return {};
}

Check validate_characters(std::span<const core::CharacterProfile> profiles) {
  std::unordered_set<core::Uuid> ids;
  std::unordered_set<std::string> names;
  for (const core::CharacterProfile& profile : profiles) {
    if (!ids.insert(profile.id).second) {
      return refuse(DocumentErrorKind::Character, "character IDs must be unique");
    }
    // Names are compared in their normalized form, so two spellings that normalize to the same
    // text count as one name. A name that normalizes to nothing counts as missing.
    std::string name = core::normalize_name(profile.name);
    if (name.empty()) return refuse(DocumentErrorKind::Character, "characters need a name");
    // The name is moved into the set, so the test for an empty name has to come before this.
    if (!names.insert(std::move(name)).second) {
      return refuse(DocumentErrorKind::Character, "two characters cannot have the same name");
    }
    // The stored name is tested here, not the normalized one that was compared above.
    if (contains_nul(profile.name) || contains_nul(profile.description) ||
        contains_nul(profile.actor) || contains_nul(profile.notes)) {
      return nul_in_text();
    }
    if (has_invalid_color(profile.color)) {
      return refuse(DocumentErrorKind::Character, std::string(bad_color));
    }
  }
  return {};
}

// Works in dependency order: categories first, then the items that name them, then the tags and
// scene items that name the items. Moving a later step up would test against a set that is not
// filled yet.
Check validate_breakdown(const core::Breakdown& breakdown,
                         std::span<const core::ScreenplayElement> elements) {
  // Holds views of the ID strings in breakdown, which outlives the set.
  std::unordered_set<std::string_view> category_ids;
  for (const core::TagCategory& category : breakdown.categories) {
    if (!core::is_builtin_category(category.id) || !category_ids.insert(category.id).second) {
      return refuse(DocumentErrorKind::Breakdown,
                    "category IDs must be unique standard keys or UUIDs");
    }
    if (!is_one_line_word(category.name) || !core::is_hex_color(category.color)) {
      return refuse(DocumentErrorKind::Breakdown,
                    "categories need a one-line name and a #rrggbb colour");
    }
  }

  // Items are checked against the list that tag_categories makes from the stored categories, not
  // against the stored list itself. The vector must stay alive and unchanged as long as
  // in_force_ids, which holds views into its strings.
  const std::vector<core::TagCategory> in_force = core::tag_categories(breakdown.categories);
  std::unordered_set<std::string_view> in_force_ids;
  for (const core::TagCategory& category : in_force) in_force_ids.insert(category.id);

  std::unordered_set<core::Uuid> item_ids;
  for (const core::TagItem& item : breakdown.items) {
    if (!item_ids.insert(item.id).second) {
      return refuse(DocumentErrorKind::Breakdown, std::string(duplicate_item_id));
    }
    if (!in_force_ids.contains(item.category)) {
      return refuse(DocumentErrorKind::Breakdown, "every item belongs to one of the categories");
    }
    if (!is_one_line_word(item.name)) {
      return refuse(DocumentErrorKind::Breakdown, "items need a one-line name");
    }
    if (contains_nul(item.notes)) return nul_in_text();
  }

  for (const std::string& word : breakdown.ignored_suggestions) {
    if (!is_one_line_word(word)) {
      return refuse(DocumentErrorKind::Breakdown, "ignored suggestions are one-line words");
    }
  }

  // By now item_ids is complete, so a tag may name any item, whatever its place in the list.
  for (const core::ScreenplayElement& element : elements) {
    if (Check checked = check_element_tags(element, item_ids); !checked) return checked;
  }
  // Elements kept in omitted scenes follow the same tag rules. They are not in the elements span
  // themselves, so they are reached through their holder.
  for (const core::ScreenplayElement& holder : elements) {
    if (!holder.omitted_scene) continue;
    for (const core::ScreenplayElement& kept : holder.omitted_scene->elements) {
      if (Check checked = check_element_tags(kept, item_ids); !checked) return checked;
    }
  }
  return {};
}

// Items are checked first and the layer names afterwards. The start and end of an item must be
// top-level elements, since the set below is filled from those alone.
Check validate_outline(std::span<const core::OutlineItem> items,
                       std::span<const std::string> layers,
                       std::span<const core::ScreenplayElement> elements) {
  std::unordered_set<core::Uuid> element_ids;
  element_ids.reserve(elements.size());
  for (const core::ScreenplayElement& element : elements) element_ids.insert(element.id);

  std::unordered_set<core::Uuid> ids;
  for (const core::OutlineItem& item : items) {
    if (!ids.insert(item.id).second) {
      return refuse(DocumentErrorKind::Outline, std::string(duplicate_item_id));
    }
    // The lower limit is 1, so level 0 is refused. The limit is the constant and not the number of
    // layer names given. The message spells out the number, so it has to change together with
    // max_outline_layers, as does the one for layers below.
    if (item.level < 1 || item.level > core::max_outline_layers) {
      return refuse(DocumentErrorKind::Outline, "levels must be 1 to 8");
    }
    // Unlike the names in a breakdown, a title may be empty or have white space at its ends.
    if (has_control_character(item.title)) {
      return refuse(DocumentErrorKind::Outline, "titles must be one line");
    }
    if (contains_nul(item.summary)) return nul_in_text();
    if (has_invalid_color(item.color)) {
      return refuse(DocumentErrorKind::Outline, std::string(bad_color));
    }
    if (!element_ids.contains(item.element_id)) {
      return refuse(DocumentErrorKind::Outline, "items must start at an element of the script");
    }
    // The end is optional; an item without one passes.
    if (item.end_element_id && !element_ids.contains(*item.end_element_id)) {
      return refuse(DocumentErrorKind::Outline, "items must end at an element of the script");
    }
    if (item.goal && !core::is_valid_page_goal(*item.goal)) {
      return refuse(DocumentErrorKind::Outline,
                    "page goals run forwards from page 1 by at least an eighth of a page");
    }
  }

  // Having no layer names at all is valid, and exactly max_outline_layers of them still passes.
  if (layers.size() > core::max_outline_layers) {
    return refuse(DocumentErrorKind::Outline, "at most 8 layers");
  }
  for (const std::string& name : layers) {
    if (!core::is_valid_layer_name(name)) {
      return refuse(DocumentErrorKind::Outline, "layer names are one line of 1 to 40 characters");
    }
  }
  return {};
}

}  // namespace brevane::format
