#pragma once
/// JSON forms of the small records an element carries: styled runs
/// (`TextStyle`), revised runs (`RevisionMark`), breakdown tags (`TagMark`),
/// locked page starts (`PageLock`) and the picture it shows
/// (`ElementImage`).
///
/// Each record is read from an object or from an array listing its values in
/// field order, and keeps none of the keys it does not declare. Writers always
/// write objects, keys in field order, and serve the pretty file form and the
/// compact reply form alike through the caller's `JsonWriter`. The same style
/// list also carries the styles of title-page lines.

#include <array>
#include <vector>

#include "brevane/core/element.hpp"
#include "brevane/format/json_engine.hpp"
#include "brevane/json/json_read.hpp"
#include "brevane/json/json_record.hpp"
#include "brevane/json/json_value.hpp"
#include "brevane/json/json_write.hpp"

namespace brevane::format {

/// The wire names of the style kinds, in their fixed order; one table for
/// reading and writing.
inline constexpr std::array<WireName<core::TextStyleKind>, core::text_style_kind_count>
    text_style_kind_wire_names{{
        {core::TextStyleKind::bold, core::text_style_kind_names[0]},
        {core::TextStyleKind::italic, core::text_style_kind_names[1]},
        {core::TextStyleKind::underline, core::text_style_kind_names[2]},
        {core::TextStyleKind::strikethrough, core::text_style_kind_names[3]},
        {core::TextStyleKind::color, core::text_style_kind_names[4]},
        {core::TextStyleKind::highlight, core::text_style_kind_names[5]},
    }};

/// The reading functions behind the rules below, each storing into `out`
/// only on success.
namespace field_rules {
ReadResult text_style_kind(const JsonValue& json, core::TextStyleKind& out);
ReadResult text_style(const JsonValue& json, core::TextStyle& out);
ReadResult text_styles(const JsonValue& json, std::vector<core::TextStyle>& out);
ReadResult revision_mark(const JsonValue& json, core::RevisionMark& out);
ReadResult tag_mark(const JsonValue& json, core::TagMark& out);
ReadResult page_lock(const JsonValue& json, core::PageLock& out);
ReadResult element_image(const JsonValue& json, core::ElementImage& out);
}  // namespace field_rules

/// A style kind: its name, or a one-key object naming it with null as value;
/// names match exactly ("unknown variant `Bold`, expected one of `bold`,
/// ...").
inline constexpr FieldRule<core::TextStyleKind, field_rules::text_style_kind>
    read_text_style_kind{};

/// One styled run: {"style", "from", "to", "value"} or [style, from, to] /
/// [style, from, to, value]. "value" is an optional text (null: none, "" is
/// kept); names in messages "struct TextStyle" / "... with 4 elements".
inline constexpr FieldRule<core::TextStyle, field_rules::text_style> read_text_style{};

/// A list of styled runs ("a sequence"), the first failing run failing it.
/// Serves the styles of elements, omitted scenes and title-page lines.
inline constexpr FieldRule<std::vector<core::TextStyle>, field_rules::text_styles>
    read_text_styles{};

/// One revised run: {"set", "from", "to"} or [set, from, to]; "set" is a u32.
inline constexpr FieldRule<core::RevisionMark, field_rules::revision_mark> read_revision_mark{};

/// One breakdown tag: {"item", "from", "to"} or [item, from, to]; "item" is
/// a UUID in any accepted form.
inline constexpr FieldRule<core::TagMark, field_rules::tag_mark> read_tag_mark{};

/// One locked page start: {"label", "offset"} or [label] / [label, offset];
/// the offset defaults to 0.
inline constexpr FieldRule<core::PageLock, field_rules::page_lock> read_page_lock{};

/// The picture an element shows: {"id", "width", "height"} or [id, width,
/// height]. Sizes take any number, rounded to the nearest float; a magnitude
/// beyond the float range becomes the largest finite float of its sign, so
/// no infinity enters the record (validation refuses such sizes anyway).
inline constexpr FieldRule<core::ElementImage, field_rules::element_image> read_element_image{};

/// Writes a run as an object: "style", "from", "to", then "value" when set.
void write_text_style(JsonWriter& writer, const core::TextStyle& style);

/// Writes the runs as an array of `write_text_style` objects (the value of a
/// "styles" key; callers leave the key out for an empty list).
void text_styles_to_json(JsonWriter& writer, const std::vector<core::TextStyle>& styles);

/// Writes a revised run as an object: "set", "from", "to".
void write_revision_mark(JsonWriter& writer, const core::RevisionMark& mark);

/// Writes a tag as an object: "item" (lower-case hyphenated), "from", "to".
void write_tag_mark(JsonWriter& writer, const core::TagMark& tag);

/// Writes a page lock as an object: "label", then "offset" unless it is 0.
void write_page_lock(JsonWriter& writer, const core::PageLock& lock);

/// Writes a picture reference as an object: "id", "width", "height", the
/// sizes in the shortest text that reads back as the same float ("2.0").
void write_element_image(JsonWriter& writer, const core::ElementImage& image);

}  // namespace brevane::format
