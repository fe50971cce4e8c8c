#pragma once
/// Shared rules over the planning records: the cast list, outline layer
/// names, breakdown categories, the text a note covers, unique element ids
/// and the default kind of a Beat Board group.
///
/// The PDF export prints the cast list and the notes; the FDX reader and
/// writer and document validation use the layer, category and id rules. The
/// user interface applies the same cast-list, layer-name and category rules.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/element.hpp"
#include "brevane/core/settings.hpp"

namespace brevane::core {

/// A character profile (an entry of the project's `characters`).
struct CharacterProfile {
  Uuid id;
  std::string name;
  std::string description;
  std::string actor;
  std::string notes;
  std::optional<std::string> color;
  /// The character is left off the printed cast list.
  bool omit_from_cast_list = false;
  ExtraFields extra_fields;
};

/// One line of the cast list.
struct CastListEntry {
  /// The normalised character name (`normalize_name`).
  std::string name;
  /// The profile's description, trimmed; empty without one.
  std::string description;
  /// The number of cues.
  std::uint64_t speeches = 0;

  friend bool operator==(const CastListEntry&, const CastListEntry&) = default;
};

/// The cast list: one entry per normalised name, first the names of the
/// cues in order of first appearance (each cue one speech), then the names
/// of profiles no cue uses (0 speeches). A profile with an empty name, or
/// with the name of an earlier profile, is ignored; a profile gives its
/// entry the trimmed description, and one marked `omit_from_cast_list`
/// removes its entry. Then ordered: appearance as found, speeches most
/// first (ties keep their order), alphabetical by code points.
std::vector<CastListEntry> build_cast_list(std::span<const ScreenplayElement> elements,
                                           std::span<const CharacterProfile> profiles,
                                           CastListOrder order);

/// The default name of outline layer `number` (from 1): "Outline 1", ...
std::string default_layer_name(std::uint64_t number);

/// The outline layer names shown: the stored names, or "Outline 1" and
/// "Outline 2" when none are stored, extended with default names up to the
/// deepest level among `item_levels` (the outline items' levels).
std::vector<std::string> outline_layer_names(std::span<const std::string> stored,
                                             std::span<const std::uint8_t> item_levels);

/// True when `name` can name a layer: not empty, no white space at either
/// end, at most 40 characters, no control character.
bool is_valid_layer_name(std::string_view name);

/// Shapes a breakdown category marks its tags with.
enum class TagMarkShape : std::uint8_t { highlight, circle, asterisk, box, underline };
/// Wire names of `TagMarkShape`, by ordinal.
inline constexpr std::array<std::string_view, 5> tag_mark_shape_names = {
    "highlight", "circle", "asterisk", "box", "underline"};

/// A breakdown category.
struct TagCategory {
  /// A built-in key or a UUID text.
  std::string id;
  std::string name;
  /// "#rrggbb".
  std::string color;
  TagMarkShape mark = TagMarkShape::highlight;
  ExtraFields extra_fields;
};

/// The twenty-five built-in breakdown categories, in their fixed order.
std::vector<TagCategory> builtin_tag_categories();

/// The categories in use: a copy of the document's own when it has at least
/// one, else the built-in ones.
std::vector<TagCategory> tag_categories(std::span<const TagCategory> document_categories);

/// True when `id` may be a category id: one of the twenty-five built-in ids
/// (exactly), or a UUID in one of its four text forms: 32 hex digits, the
/// hyphenated 8-4-4-4-12 form, that form in braces, or that form after
/// "urn:uuid:" in any letter case.
bool is_builtin_category(std::string_view id);

/// The stretch of script a note anchor covers.
struct AnchoredText {
  /// Index of the element the anchor starts in.
  std::size_t element_index = 0;
  /// The covered text, one blank between the pieces of successive elements.
  std::string text;

  friend bool operator==(const AnchoredText&, const AnchoredText&) = default;
};

/// The text `anchor` covers, counting code points of each element's display
/// text; none when an element is missing, the end lies before the start, or
/// an offset lies beyond its element's text.
std::optional<AnchoredText> anchored_text(std::span<const ScreenplayElement> elements,
                                          const NoteAnchor& anchor);

/// True when no two elements share an id.
bool element_ids_unique(std::span<const ScreenplayElement> elements);

/// The kind of a Beat Board group whose record names none: "custom".
std::string default_beat_group_kind();

}  // namespace brevane::core
