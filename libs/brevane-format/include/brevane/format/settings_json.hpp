#pragma once
/// JSON form of the document settings (`settings`): page size, language,
/// scene-number display, page numbers, header and footer bands, margins,
/// continuations, watermark, cast-list order, element format overrides,
/// sentence breaks, page lock date, target length and revisions.
///
/// One reader serves the document file, issue snapshots and the documents
/// that arrive with commands; one writer per record serves the pretty file
/// form and the compact reply form through the caller's `JsonWriter`. The
/// reader judges JSON types and names only (ranges are document validation's
/// job); the writer leaves out every value at its default.

#include <array>

#include "brevane/core/element_format.hpp"
#include "brevane/core/result.hpp"
#include "brevane/core/settings.hpp"
#include "brevane/format/json_engine.hpp"
#include "brevane/json/json_read.hpp"
#include "brevane/json/json_record.hpp"
#include "brevane/json/json_value.hpp"
#include "brevane/json/json_write.hpp"

namespace brevane::format {

/// Wire names of `PageSize`, in declared order.
inline constexpr std::array<WireName<core::PageSize>, 2> page_size_wire_names{{
    {core::PageSize::letter, core::page_size_names[0]},
    {core::PageSize::a4, core::page_size_names[1]},
}};

/// Wire names of `PageNumberPosition`, in declared order.
inline constexpr std::array<WireName<core::PageNumberPosition>, 4> page_number_position_wire_names{{
    {core::PageNumberPosition::top_right, core::page_number_position_names[0]},
    {core::PageNumberPosition::top_center, core::page_number_position_names[1]},
    {core::PageNumberPosition::bottom_center, core::page_number_position_names[2]},
    {core::PageNumberPosition::bottom_right, core::page_number_position_names[3]},
}};

/// Wire names of `PageNumberStyle`, in declared order.
inline constexpr std::array<WireName<core::PageNumberStyle>, 4> page_number_style_wire_names{{
    {core::PageNumberStyle::period, core::page_number_style_names[0]},
    {core::PageNumberStyle::plain, core::page_number_style_names[1]},
    {core::PageNumberStyle::dashes, core::page_number_style_names[2]},
    {core::PageNumberStyle::word, core::page_number_style_names[3]},
}};

/// The reading functions behind the rules below, each storing into `out`
/// only on success.
namespace field_rules {
ReadResult page_band(const JsonValue& json, core::PageBand& out);
ReadResult element_format(const JsonValue& json, core::ElementFormat& out);
ReadResult element_formats(const JsonValue& json, core::ElementFormatOverrides& out);
ReadResult settings(const JsonValue& json, core::DocumentSettings& out);
}  // namespace field_rules

/// A header or footer band, from an object only ("struct PageBand"): `left`,
/// `center`, `right` (strings), `first_page` (bool), other keys kept.
inline constexpr FieldRule<core::PageBand, field_rules::page_band> page_band_from_value{};

/// One type's format override, from an object only ("struct ElementFormat").
/// Every declared key takes null as "not overridden"; the indents any
/// number, the spacings a u32, `alignment` and `next_element` a name; other
/// keys are kept.
inline constexpr FieldRule<core::ElementFormat, field_rules::element_format> read_element_format{};

/// The overrides, from an object ("a map") keyed by element type names; a
/// key that names no type fails with the fourteen names.
inline constexpr FieldRule<core::ElementFormatOverrides, field_rules::element_formats>
    read_element_formats{};

/// The settings, from an object only ("struct DocumentSettings"). Members
/// are read in ascending key order and the first bad value fails; only then
/// does a missing `page_size` fail ("missing field `page_size`"). Absent
/// keys take their defaults, undeclared keys are kept.
inline constexpr FieldRule<core::DocumentSettings, field_rules::settings> read_settings{};

/// The settings read from the value of a `settings` key, or the reader's
/// message.
core::Result<core::DocumentSettings> settings_from_value(const JsonValue& json);

/// True when a band has nothing to write: empty texts, `first_page` false
/// and no kept keys.
bool page_band_is_empty(const core::PageBand& band);

/// Writes the settings as an object: `page_size` and `language` always, every
/// other declared key only when it differs from its default (nested records
/// compared whole, floats exactly), then the kept keys in ascending order.
void write_settings_json(JsonWriter& writer, const core::DocumentSettings& settings);

/// Writes a band as an object: each text when not empty, `first_page` only
/// when true, then the kept keys. The settings writer calls it only for a
/// band that is not empty.
void write_page_band_json(JsonWriter& writer, const core::PageBand& band);

/// Writes the page size as its name ("letter", "a4"); the library summaries
/// use it for their own key.
void write_page_size_json(JsonWriter& writer, core::PageSize page_size);

/// Writes one type's override as an object holding only the present fields
/// in declared order, then its kept keys ("{}" when it holds none).
void write_element_format_json(JsonWriter& writer, const core::ElementFormat& format);

}  // namespace brevane::format
