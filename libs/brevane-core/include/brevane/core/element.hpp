#pragma once
/// `ScreenplayElement`: one paragraph of the script in memory, with the small
/// records it carries (styled, revised and tagged runs, page locks, its
/// picture, and the scene it holds while omitted).
///
/// Plain data only: reading and writing the JSON form is the format
/// library's job, the rules over these records live in cues, character
/// styles and the other model modules.
///
/// Offsets (`from`, `to`, `offset`) count Unicode code points of the
/// element's display text (`element_display_text`: for a cue its name and
/// extensions, for every other element its `text`); a run covers `from` up to
/// but not including `to`.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/element_type.hpp"
#include "brevane/core/optional_box.hpp"
#include "brevane/core/uuid.hpp"

namespace brevane::json {
struct JsonObject;
}  // namespace brevane::json

namespace brevane::core {

/// The JSON keys a record does not declare, kept to be written back.
///
/// Core never looks inside: the JSON tree belongs to the JSON engine, and
/// the format library alone fills and writes it. Holding it behind a pointer to a const
/// object keeps core free of any JSON type while the element stays one record
/// from the file to the paginator; sharing is safe because it never changes
/// after reading. Null when the record had no undeclared key.
using ExtraFields = std::shared_ptr<const json::JsonObject>;

/// Kinds of styled run, in their fixed order.
enum class TextStyleKind : std::uint8_t {
  bold,
  italic,
  underline,
  strikethrough,
  color,
  highlight
};

/// Number of style kinds.
inline constexpr std::size_t text_style_kind_count = 6;

/// The wire names of the style kinds, indexed by ordinal.
inline constexpr std::array<std::string_view, text_style_kind_count> text_style_kind_names = {
    "bold", "italic", "underline", "strikethrough", "color", "highlight"};

/// The wire name of `kind` ("bold", ...).
constexpr std::string_view text_style_kind_name(TextStyleKind kind) {
  return text_style_kind_names[static_cast<std::size_t>(kind)];
}

/// The kind named exactly `name`, or none.
constexpr std::optional<TextStyleKind> find_text_style_kind(std::string_view name) {
  for (std::size_t i = 0; i < text_style_kind_names.size(); ++i) {
    if (text_style_kind_names[i] == name) return static_cast<TextStyleKind>(i);
  }
  return std::nullopt;
}

/// One styled run. `value` is the colour of a color or highlight run.
struct TextStyle {
  TextStyleKind style = TextStyleKind::bold;
  std::uint64_t from = 0;
  std::uint64_t to = 0;
  std::optional<std::string> value;

  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

/// One run revised in the revision pass whose id is `set`.
struct RevisionMark {
  std::uint32_t set = 0;
  std::uint64_t from = 0;
  std::uint64_t to = 0;

  friend bool operator==(const RevisionMark&, const RevisionMark&) = default;
};

/// One breakdown tag: the run it covers and the breakdown item's id.
struct TagMark {
  Uuid item;
  std::uint64_t from = 0;
  std::uint64_t to = 0;

  friend bool operator==(const TagMark&, const TagMark&) = default;
};

/// A locked page that begins inside the element at code point `offset`.
struct PageLock {
  std::string label;
  std::uint64_t offset = 0;

  friend bool operator==(const PageLock&, const PageLock&) = default;
};

/// The picture an element shows: a stored image's id and its displayed size
/// in inches.
struct ElementImage {
  Uuid id;
  float width = 0;
  float height = 0;

  friend bool operator==(const ElementImage&, const ElementImage&) = default;
};

/// A place in the script: an element and a code point of its display text.
struct NotePoint {
  Uuid element_id;
  std::uint64_t offset = 0;

  friend bool operator==(const NotePoint&, const NotePoint&) = default;
};

/// The stretch of script a note is attached to.
struct NoteAnchor {
  NotePoint from;
  NotePoint to;

  friend bool operator==(const NoteAnchor&, const NoteAnchor&) = default;
};

/// A script note. Declared here because an omitted scene keeps the notes
/// that lay inside it.
struct TovikNote {
  Uuid id;
  std::string text;
  std::optional<std::string> color;
  bool resolved = false;
  NoteAnchor anchor;
  /// Undeclared JSON keys, written back after the declared ones. Compared
  /// by identity in `==`, like every `ExtraFields`.
  ExtraFields extra_fields;

  friend bool operator==(const TovikNote&, const TovikNote&) = default;
};

struct ScreenplayElement;

/// What an omitted scene held: its heading's text and styles, its other
/// elements and the notes within them. Owns its elements.
struct OmittedScene {
  std::string text;
  std::vector<TextStyle> styles;
  std::vector<ScreenplayElement> elements;
  std::vector<TovikNote> notes;
};

/// One element of the script.
///
/// A script holds hundreds of thousands of these, so the layout is kept
/// tight: the one-byte fields sit together after the id, and the omitted
/// scene and the picture, which few elements have, live out of line
/// (`OptionalBox`). The writer emits the fields in its own fixed order.
struct ScreenplayElement {
  /// Unique in the document.
  Uuid id;
  ElementType type = ElementType::action;
  /// Set on the cue of the second speech of a dual-dialogue pair.
  bool dual_dialogue = false;
  /// A page break is forced before this element.
  bool starts_new_page = false;
  /// For a cue the speaker's name without its extensions.
  std::string text;
  /// A scene heading's own number (an empty text is a number that is set).
  std::optional<std::string> scene_number;
  std::optional<std::string> synopsis;
  /// A palette name or "#rrggbb".
  std::optional<std::string> scene_color;
  /// A cue's extensions in order, each without its parentheses.
  std::vector<std::string> character_extensions;
  std::vector<TextStyle> styles;
  std::vector<RevisionMark> revisions;
  std::vector<PageLock> page_locks;
  std::vector<TagMark> tags;
  /// Breakdown items listed for the scene as a whole.
  std::vector<Uuid> scene_items;
  OptionalBox<OmittedScene> omitted_scene;
  OptionalBox<ElementImage> image;
  /// Undeclared JSON keys, written back after the declared ones.
  ExtraFields extra_fields;
};

}  // namespace brevane::core
