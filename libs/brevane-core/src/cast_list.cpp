/*
 * Derives cast lists, outline layer names, tag categories and the text under a note anchor from
 * data passed in by the caller. No function keeps state between calls, so each can be called alone
 * and in whatever order. Speaker names from cues and from profiles meet only after
 * `normalize_name`, which makes differently typed forms of a name one entry. Ids and anchors that
 * can't be resolved come back as false or an empty optional.
 */
#include "brevane/core/cast_list.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "brevane/core/cues.hpp"
#include "brevane/core/unicode_text.hpp"

namespace brevane::core {

namespace {

struct BuiltinCategory {
  std::string_view id;
  std::string_view name;
  std::string_view color;
  TagMarkShape mark;
};

// `builtin_tag_categories` returns the rows in this order. The row count is part of the type: an
// extra row doesn't compile until it is raised, and a missing one would leave a last category with
// an empty id.
constexpr std::array<BuiltinCategory, 25> builtin_categories = {{
    {"cast", "Cast Members", "#e53935", TagMarkShape::highlight},
    {"extras", "Extras", "#fdd835", TagMarkShape::highlight},
    {"background", "Background Actors", "#43a047", TagMarkShape::highlight},
    {"stunts", "Stunts", "#fb8c00", TagMarkShape::highlight},
    {"vehicles", "Vehicles", "#ec407a", TagMarkShape::highlight},
    {"props", "Props", "#8e24aa", TagMarkShape::highlight},
    {"camera", "Camera", "#5c6bc0", TagMarkShape::highlight},
    {"special_effects", "Special Effects", "#1e88e5", TagMarkShape::highlight},
    {"wardrobe", "Wardrobe", "#37474f", TagMarkShape::circle},
    {"makeup", "Makeup/Hair", "#37474f", TagMarkShape::asterisk},
    {"animals", "Animals", "#f48fb1", TagMarkShape::highlight},
    {"animal_wrangler", "Animal Wrangler", "#c2185b", TagMarkShape::highlight},
    {"music", "Music", "#795548", TagMarkShape::highlight},
    {"sound", "Sound", "#a1887f", TagMarkShape::highlight},
    {"art_department", "Art Department", "#7cb342", TagMarkShape::highlight},
    {"set_dressing", "Set Dressing", "#9e9d24", TagMarkShape::highlight},
    {"greenery", "Greenery", "#2e7d32", TagMarkShape::highlight},
    {"special_equipment", "Special Equipment", "#37474f", TagMarkShape::box},
    {"security", "Security", "#546e7a", TagMarkShape::highlight},
    {"additional_labor", "Additional Labor", "#78909c", TagMarkShape::highlight},
    {"visual_effects", "Visual Effects", "#00897b", TagMarkShape::highlight},
    {"mechanical_effects", "Mechanical Effects", "#0277bd", TagMarkShape::highlight},
    {"locations", "Locations", "#00acc1", TagMarkShape::highlight},
    {"miscellaneous", "Miscellaneous", "#bdbdbd", TagMarkShape::highlight},
    {"notes", "Notes", "#37474f", TagMarkShape::underline},
}};

// Counted in code points, so 40 two-byte letters (80 bytes) still fit.
constexpr std::size_t max_layer_name_length = 40;

bool is_hex_digit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

/// True for 8-4-4-4-12 hex digits joined by hyphens.
bool is_hyphenated_uuid(std::string_view text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The hyphens follow groups of 8, 4, 4 and 4 digits: 8, then 8 + 1 + 4 = 13, then 18 and 23.
    const bool hyphen_place = i == 8 || i == 13 || i == 18 || i == 23;
    if (hyphen_place ? text[i] != '-' : !is_hex_digit(text[i])) return false;
  }
  return true;
}

// The length picks the form to test: 32 for plain digits, 38 for braces, 9 + 36 = 45 for the urn
// prefix, and otherwise the hyphenated check, which insists on 36.
bool is_uuid_text(std::string_view text) {
  if (text.size() == 32) return std::all_of(text.begin(), text.end(), is_hex_digit);
  if (text.size() == 38 && text.front() == '{' && text.back() == '}') {
    return is_hyphenated_uuid(text.substr(1, 36));
  }
  constexpr std::string_view urn_prefix = "urn:uuid:";
  if (text.size() == urn_prefix.size() + 36 &&
      equals_ignoring_ascii_case(text.substr(0, urn_prefix.size()), urn_prefix)) {
    return is_hyphenated_uuid(text.substr(urn_prefix.size()));
  }
  return is_hyphenated_uuid(text);
}

}  // namespace

// Counts cues first and merges profiles second, so entries start in order of first appearance and
// profiles without a cue follow with zero speeches.
std::vector<CastListEntry> build_cast_list(std::span<const ScreenplayElement> elements,
                                           std::span<const CharacterProfile> profiles,
                                           CastListOrder order) {
  std::vector<CastListEntry> entries;
  // Holds positions in `entries`, not pointers, because a later `push_back` may move the entries.
  std::map<std::string, std::size_t, std::less<>> index_of;
  const auto entry_for = [&](const std::string& key) -> CastListEntry& {
    // `entries.size()` is read before the entry is added, so it is the position a new entry is
    // about to take; for a known key it is ignored.
    const auto [found, added] = index_of.try_emplace(key, entries.size());
    if (added) entries.push_back(CastListEntry{key, "", 0});
    return entries[found->second];
  };
  for (const ScreenplayElement& element : elements) {
    if (element.type != ElementType::character) continue;
    const std::string key = normalize_name(character_cue_text(element));
    if (!key.empty()) entry_for(key).speeches += 1;
  }
  std::set<std::string, std::less<>> seen_profiles;
  std::set<std::string, std::less<>> omitted;
  for (const CharacterProfile& profile : profiles) {
    std::string key = normalize_name(profile.name);
    // The first profile of a name wins: a later duplicate changes neither the description nor the
    // omission.
    if (key.empty() || !seen_profiles.insert(key).second) continue;
    entry_for(key).description = std::string(trim_white_space(profile.description));
    if (profile.omit_from_cast_list) omitted.insert(std::move(key));
  }
  // Must wait until both loops are done, since erasing shifts the positions stored in `index_of`.
  // An omitted name goes even when it has speeches.
  std::erase_if(entries, [&](const CastListEntry& entry) { return omitted.contains(entry.name); });

  switch (order) {
    case CastListOrder::speeches:
      // Stability keeps ties in order of appearance: counts 3, 5, 3 become 5, 3, 3 with the first
      // 3 still ahead of the second.
      std::stable_sort(entries.begin(), entries.end(),
                       [](const auto& a, const auto& b) { return a.speeches > b.speeches; });
      break;
    case CastListOrder::alphabetical:
      // UTF-8 byte order is code-point order; a name that begins another
      // comes first.
      std::stable_sort(entries.begin(), entries.end(),
                       [](const auto& a, const auto& b) { return a.name < b.name; });
      break;
    case CastListOrder::appearance:
      break;
  }
  return entries;
}

std::string default_layer_name(std::uint64_t number) {
  return "Outline " + std::to_string(number);
}

// Level n needs n names. With one stored name and a deepest level of 3, "Outline 2" and "Outline
// 3" are added; stored names are kept even beyond the deepest level.
std::vector<std::string> outline_layer_names(std::span<const std::string> stored,
                                             std::span<const std::uint8_t> item_levels) {
  std::vector<std::string> names(stored.begin(), stored.end());
  if (names.empty()) names = {default_layer_name(1), default_layer_name(2)};
  // The empty case is separate because `max_element` would return the end iterator, which must not
  // be dereferenced.
  const std::uint8_t deepest =
      item_levels.empty() ? 0 : *std::max_element(item_levels.begin(), item_levels.end());
  while (names.size() < deepest) names.push_back(default_layer_name(names.size() + 1));
  return names;
}

bool is_valid_layer_name(std::string_view name) {
  // A shorter trimmed view means there was White_Space at an end; a name of blanks only fails here
  // too.
  if (name.empty() || trim_white_space(name).size() != name.size()) return false;
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < name.size(); ++count) {
    if (is_control_character(next_code_point(name, pos))) return false;
  }
  return count <= max_layer_name_length;
}

std::vector<TagCategory> builtin_tag_categories() {
  std::vector<TagCategory> categories;
  categories.reserve(builtin_categories.size());
  for (const BuiltinCategory& category : builtin_categories) {
    categories.push_back(TagCategory{std::string(category.id), std::string(category.name),
                                     std::string(category.color), category.mark, nullptr});
  }
  return categories;
}

// A document's own categories replace the built-in set entirely; the two are not merged.
std::vector<TagCategory> tag_categories(std::span<const TagCategory> document_categories) {
  if (document_categories.empty()) return builtin_tag_categories();
  return {document_categories.begin(), document_categories.end()};
}

// Matches the table byte for byte, or accepts text in one of the UUID forms without looking up
// whether a category has that id.
bool is_builtin_category(std::string_view id) {
  const bool builtin =
      std::any_of(builtin_categories.begin(), builtin_categories.end(),
                  [&](const BuiltinCategory& category) { return category.id == id; });
  return builtin || is_uuid_text(id);
}

// Offsets count code points of the display text, so for a cue they include its extensions. From
// offset 4 of "Day one" to offset 2 of "Two" the result is "one Tw", together with the index of
// the first element.
std::optional<AnchoredText> anchored_text(std::span<const ScreenplayElement> elements,
                                          const NoteAnchor& anchor) {
  const auto index_of = [&](const Uuid& id) -> std::optional<std::size_t> {
    const auto found =
        std::find_if(elements.begin(), elements.end(),
                     [&](const ScreenplayElement& element) { return element.id == id; });
    if (found == elements.end()) return std::nullopt;
    return static_cast<std::size_t>(found - elements.begin());
  };
  const auto first = index_of(anchor.from.element_id);
  const auto last = index_of(anchor.to.element_id);
  // Without this check a reversed anchor would skip the loop below and pass as an empty but valid
  // text.
  if (!first || !last || *last < *first) return std::nullopt;
  if (*first == *last && anchor.to.offset < anchor.from.offset) return std::nullopt;

  AnchoredText covered{*first, {}};
  for (std::size_t k = *first; k <= *last; ++k) {
    const std::string text = element_display_text(elements[k]);
    const std::size_t length = code_point_count(text);
    // Only the outer elements are cut; those between them count in full. When both ends lie in one
    // element, both offsets apply to it.
    const std::uint64_t start = k == *first ? anchor.from.offset : 0;
    const std::uint64_t end = k == *last ? anchor.to.offset : length;
    // An offset equal to the length is valid and means the end of the text. Anything larger is
    // refused here, before `code_point_offset` could answer `npos`.
    if (start > length || end > length) return std::nullopt;
    // An empty piece still gets its blank, so the pieces stay countable.
    if (k > *first) covered.text += ' ';
    if (start < end) {
      const std::size_t from_byte = code_point_offset(text, static_cast<std::size_t>(start));
      const std::size_t to_byte = code_point_offset(text, static_cast<std::size_t>(end));
      covered.text.append(text, from_byte, to_byte - from_byte);
    }
  }
  return covered;
}

// Stops at the first repeated id, which `insert` reports as not added; an empty span counts as
// unique.
bool element_ids_unique(std::span<const ScreenplayElement> elements) {
  std::set<Uuid> ids;
  return std::all_of(elements.begin(), elements.end(), [&](const ScreenplayElement& element) {
    return ids.insert(element.id).second;
  });
}

std::string default_beat_group_kind() {
  return "custom";
}

}  // namespace brevane::core
