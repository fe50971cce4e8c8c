#pragma once
/// JSON form of the revisions block (`settings` → `revisions`): the passes,
/// the colour order, which passes show and the revised-page header, with the
/// name tables of their enumerations.
///
/// The reader judges JSON types and names only; pass ids, colours, marks and
/// dates are judged by document validation. The writer leaves out every value
/// at its default and serves the pretty file form and the compact reply form
/// alike through the caller's `JsonWriter`.

#include <array>

#include "brevane/core/result.hpp"
#include "brevane/core/settings.hpp"
#include "brevane/format/json_engine.hpp"
#include "brevane/json/json_read.hpp"
#include "brevane/json/json_record.hpp"
#include "brevane/json/json_value.hpp"
#include "brevane/json/json_write.hpp"

namespace brevane::format {

/// Wire names of `RevisionPreset`, in declared order.
inline constexpr std::array<WireName<core::RevisionPreset>, 3> revision_preset_wire_names{{
    {core::RevisionPreset::wga, core::revision_preset_names[0]},
    {core::RevisionPreset::final_draft, core::revision_preset_names[1]},
    {core::RevisionPreset::custom, core::revision_preset_names[2]},
}};

/// Wire names of `RevisionsShown`, in declared order.
inline constexpr std::array<WireName<core::RevisionsShown>, 5> revisions_shown_wire_names{{
    {core::RevisionsShown::active, core::revisions_shown_names[0]},
    {core::RevisionsShown::all, core::revisions_shown_names[1]},
    {core::RevisionsShown::collated, core::revisions_shown_names[2]},
    {core::RevisionsShown::pass, core::revisions_shown_names[3]},
    {core::RevisionsShown::none, core::revisions_shown_names[4]},
}};

/// Wire names of `RevisionHeaderPages`, in declared order.
inline constexpr std::array<WireName<core::RevisionHeaderPages>, 3>
    revision_header_pages_wire_names{{
        {core::RevisionHeaderPages::revised, core::revision_header_pages_names[0]},
        {core::RevisionHeaderPages::all, core::revision_header_pages_names[1]},
        {core::RevisionHeaderPages::off, core::revision_header_pages_names[2]},
    }};

/// Wire names of `RevisionDateStyle`, in declared order.
inline constexpr std::array<WireName<core::RevisionDateStyle>, 3> revision_date_style_wire_names{{
    {core::RevisionDateStyle::short_, core::revision_date_style_names[0]},
    {core::RevisionDateStyle::long_, core::revision_date_style_names[1]},
    {core::RevisionDateStyle::custom, core::revision_date_style_names[2]},
}};

/// Wire names of `RevisionHeaderSide`, in declared order.
inline constexpr std::array<WireName<core::RevisionHeaderSide>, 2> revision_header_side_wire_names{{
    {core::RevisionHeaderSide::right, core::revision_header_side_names[0]},
    {core::RevisionHeaderSide::left, core::revision_header_side_names[1]},
}};

/// Wire names of `CastListOrder`, in declared order.
inline constexpr std::array<WireName<core::CastListOrder>, 3> cast_list_order_wire_names{{
    {core::CastListOrder::appearance, core::cast_list_order_names[0]},
    {core::CastListOrder::speeches, core::cast_list_order_names[1]},
    {core::CastListOrder::alphabetical, core::cast_list_order_names[2]},
}};

/// The reading functions behind the rules below, each storing into `out`
/// only on success.
namespace field_rules {
ReadResult revision_set(const JsonValue& json, core::RevisionSet& out);
ReadResult revision_color(const JsonValue& json, core::RevisionColor& out);
ReadResult revision_header(const JsonValue& json, core::RevisionHeader& out);
ReadResult revisions(const JsonValue& json, core::Revisions& out);
}  // namespace field_rules

/// One pass: an object only ("struct RevisionSet"). `id` (u32), `name` and
/// `color` are required, missing ones reported in that order; `page_color`,
/// `started` and `issued` take a string or null; a missing `mark` is "*";
/// other keys are kept.
inline constexpr FieldRule<core::RevisionSet, field_rules::revision_set> read_revision_set{};

/// One step of a custom colour order: {"name", "color", "page_color"}, all
/// three required strings, or an array of the three ("... expected struct
/// RevisionColor with 3 elements" when shorter); other keys are dropped.
inline constexpr FieldRule<core::RevisionColor, field_rules::revision_color> read_revision_color{};

/// The revised-page header: an object or an array of up to four values
/// (pages, style, custom, position), absent ones at their defaults; other
/// keys are dropped; `custom` refuses null.
inline constexpr FieldRule<core::RevisionHeader, field_rules::revision_header>
    read_revision_header{};

/// The revisions block: an object only ("struct Revisions"), no key
/// required, undeclared keys kept in `extra_fields` (null when there are
/// none, so `revisions_is_default` holds for an empty object). The first bad
/// member in ascending key order fails the read.
inline constexpr FieldRule<core::Revisions, field_rules::revisions> read_revisions{};

/// The revisions block read from the value of a `revisions` key, or the
/// reader's message.
core::Result<core::Revisions> revisions_from_value(const JsonValue& json);

/// Writes the block as an object: `mode` only when true, `current` and
/// `shown_pass` when present, `sets` and `custom_order` when not empty,
/// `preset` unless "wga", `shown` unless "all", `text_color` and `marks` only
/// as false, `page_color` and `print_page_color` only as true, `header`
/// unless every header field is at its default, then the kept keys. The
/// settings writer leaves the whole key out when `revisions_is_default`
/// holds.
void write_revisions_json(JsonWriter& writer, const core::Revisions& revisions);

/// Writes a pass: `id`, `name`, `color`, `page_color` when present, `mark`
/// always, `started` and `issued` when present, then its kept keys.
void write_revision_set_json(JsonWriter& writer, const core::RevisionSet& pass);

}  // namespace brevane::format
