/*
 * Reads and writes the settings of a document as JSON, from page size and margins to the formats
 * of element types and the nested revisions block. The settings reader hands each nested object to
 * its own reader, and an error there ends the whole read. The writer goes through the same members
 * but leaves out many that hold their default, so the defaults of the core types are in effect
 * part of the stored format. Small groups such as the margins are compared as a whole and then
 * written in full. Extra members are kept for the settings, page bands, element formats and page
 * number format.
 */
#include "brevane/format/settings_json.hpp"

#include <utility>

#include "brevane/core/element_type.hpp"
#include "brevane/core/page_bands.hpp"
#include "brevane/core/revisions.hpp"
#include "brevane/format/element_json.hpp"
#include "brevane/format/json_engine.hpp"
#include "brevane/format/record_json.hpp"
#include "brevane/format/revisions_json.hpp"
#include "brevane/format/settings_keys.hpp"
#include "brevane/format/title_page_json.hpp"
#include "brevane/json/json_record.hpp"

namespace brevane::format {

namespace {

using core::DocumentSettings;
using core::ElementFormat;

// An optional flag of a format override: null or absent leaves it unset.
ReadResult read_optional_bool(const JsonValue& json, std::optional<bool>& out) {
  return read_optional(json, out, read_bool);
}

// The values gather in a local copy. If left can be read but left_position then fails, out still
// holds all four of its old values instead of a mixture.
ReadResult read_scene_number_display(const JsonValue& json, core::SceneNumberDisplay& out) {
  core::SceneNumberDisplay display;
  ReadResult result =
      read_record(json, "SceneNumberDisplay",
                  {
                      {scene_number_display_keys.left, Field::optional,
                       [&](const JsonValue& v) { return read_bool(v, display.left); }},
                      {scene_number_display_keys.right, Field::optional,
                       [&](const JsonValue& v) { return read_bool(v, display.right); }},
                      {scene_number_display_keys.left_position, Field::optional,
                       [&](const JsonValue& v) { return read_inches(v, display.left_position); }},
                      {scene_number_display_keys.right_position, Field::optional,
                       [&](const JsonValue& v) { return read_inches(v, display.right_position); }},
                  },
                  {.accepts_array = true});
  if (result) out = display;
  return result;
}

// Unlike the scene number display, this record keeps extra members, so it is read through
// read_record_with_extras and moved to the output with them.
ReadResult read_page_number_format(const JsonValue& json, core::PageNumberFormat& out) {
  core::PageNumberFormat format;
  ReadResult result = read_record_with_extras(
      json, "PageNumberFormat",
      {
          {page_number_format_keys.position, Field::optional,
           [&](const JsonValue& v) {
             return read_enum(v, page_number_position_wire_names, format.position);
           }},
          {page_number_format_keys.style, Field::optional,
           [&](const JsonValue& v) {
             return read_enum(v, page_number_style_wire_names, format.style);
           }},
      },
      format.extra_fields);
  if (!result) return result;
  out = std::move(format);
  return {};
}

// A missing margin takes the value of a new PageMargins, not the one out held before. An object
// with only top thus sets the top margin and puts the other three at their defaults.
ReadResult read_margins(const JsonValue& json, core::PageMargins& out) {
  core::PageMargins margins;
  ReadResult result =
      read_record(json, "PageMargins",
                  {
                      {margins_keys.top, Field::optional,
                       [&](const JsonValue& v) { return read_inches(v, margins.top); }},
                      {margins_keys.bottom, Field::optional,
                       [&](const JsonValue& v) { return read_inches(v, margins.bottom); }},
                      {margins_keys.header, Field::optional,
                       [&](const JsonValue& v) { return read_inches(v, margins.header); }},
                      {margins_keys.footer, Field::optional,
                       [&](const JsonValue& v) { return read_inches(v, margins.footer); }},
                  },
                  {.accepts_array = true});
  if (result) out = margins;
  return result;
}

// The three rules are read independently, and one that is missing keeps its constructed value. As
// with the margins, the result replaces out as a whole.
ReadResult read_continuations(const JsonValue& json, core::Continuations& out) {
  core::Continuations rules;
  ReadResult result =
      read_record(json, "Continuations",
                  {
                      {continuations_keys.returning_speaker, Field::optional,
                       [&](const JsonValue& v) { return read_bool(v, rules.returning_speaker); }},
                      {continuations_keys.split_speeches, Field::optional,
                       [&](const JsonValue& v) { return read_bool(v, rules.split_speeches); }},
                      {continuations_keys.split_scenes, Field::optional,
                       [&](const JsonValue& v) { return read_bool(v, rules.split_scenes); }},
                  },
                  {.accepts_array = true});
  if (result) out = rules;
  return result;
}

// Writes key and value together or nothing at all. By the time write runs the key is already out,
// so write must produce exactly one JSON value and no key. The test is on presence alone: 0 and
// false are written when they are set.
template <class T, class Write>
void write_if_present(JsonWriter& writer, std::string_view key, const std::optional<T>& value,
                      Write&& write) {
  if (!value) return;
  writer.key(key);
  write(*value);
}

}  // namespace

namespace field_rules {

// No member is required, so an empty object is a valid band. The reader serves header and footer
// alike; which one it fills depends on the output the settings reader passes in.
ReadResult page_band(const JsonValue& json, core::PageBand& out) {
  core::PageBand band;
  ReadResult result = read_record_with_extras(
      json, "PageBand",
      {
          {page_band_keys.left, Field::optional,
           [&](const JsonValue& v) { return read_string(v, band.left); }},
          {page_band_keys.center, Field::optional,
           [&](const JsonValue& v) { return read_string(v, band.center); }},
          {page_band_keys.right, Field::optional,
           [&](const JsonValue& v) { return read_string(v, band.right); }},
          {page_band_keys.first_page, Field::optional,
           [&](const JsonValue& v) { return read_bool(v, band.first_page); }},
      },
      band.extra_fields);
  if (!result) return result;
  out = std::move(band);
  return {};
}

// All members are overrides that may be unset, and unset is not the same as false or 0. A bold of
// false is a set value that overrides, while a missing bold overrides nothing; reading into plain
// values would lose that difference.
ReadResult element_format(const JsonValue& json, ElementFormat& out) {
  ElementFormat format;
  ReadResult result = read_record_with_extras(
      json, "ElementFormat",
      {
          {element_format_keys.left_indent, Field::optional,
           [&](const JsonValue& v) { return read_optional_inches(v, format.left_indent); }},
          {element_format_keys.right_indent, Field::optional,
           [&](const JsonValue& v) { return read_optional_inches(v, format.right_indent); }},
          {element_format_keys.alignment, Field::optional,
           [&](const JsonValue& v) {
             return read_optional(v, format.alignment, text_alignment_from_value);
           }},
          {element_format_keys.space_before, Field::optional,
           [&](const JsonValue& v) { return read_optional_u32(v, format.space_before); }},
          {element_format_keys.space_after, Field::optional,
           [&](const JsonValue& v) { return read_optional_u32(v, format.space_after); }},
          {element_format_keys.uppercase, Field::optional,
           [&](const JsonValue& v) { return read_optional_bool(v, format.uppercase); }},
          {element_format_keys.bold, Field::optional,
           [&](const JsonValue& v) { return read_optional_bool(v, format.bold); }},
          {element_format_keys.italic, Field::optional,
           [&](const JsonValue& v) { return read_optional_bool(v, format.italic); }},
          {element_format_keys.underline, Field::optional,
           [&](const JsonValue& v) { return read_optional_bool(v, format.underline); }},
          {element_format_keys.starts_new_page, Field::optional,
           [&](const JsonValue& v) { return read_optional_bool(v, format.starts_new_page); }},
          {element_format_keys.line_spacing, Field::optional,
           [&](const JsonValue& v) { return read_optional_u32(v, format.line_spacing); }},
          {element_format_keys.next_element, Field::optional,
           [&](const JsonValue& v) {
             // The type of the following element is read by the shared element type reader, so an
             // element format needs no list of type names of its own.
             return read_optional(v, format.next_element, read_element_type);
           }},
      },
      format.extra_fields);
  if (!result) return result;
  out = std::move(format);
  return {};
}

// The keys are names of element types and not a fixed set of members, so the object is walked
// directly instead of through a field table. Any JSON value other than an object is refused.
ReadResult element_formats(const JsonValue& json, core::ElementFormatOverrides& out) {
  const JsonObject* object = json.as_object();
  if (object == nullptr) return invalid_type(json, "a map");
  core::ElementFormatOverrides formats;
  for (const JsonMember& member : *object) {
    const std::optional<core::ElementType> type = core::find_element_type(member.key);
    // An unknown type name fails the whole read. It cannot be set aside like an extra member,
    // because the result is keyed by ElementType and has no place for a name without a type.
    if (!type) return core::fail(core::unknown_element_type_error(member.key));
    ElementFormat format;
    if (ReadResult result = read_element_format(member.value, format); !result) return result;
    formats.emplace(*type, std::move(format));
  }
  // Reached only when all names were known and all formats could be read, so an error in the last
  // entry leaves the previous overrides in place. An empty object replaces them with an empty map.
  out = std::move(formats);
  return {};
}

// Only the page size is required; an object with nothing else is complete, and the rest stays as a
// new DocumentSettings has it. Adding another required member would make stored settings without
// it unreadable.
ReadResult settings(const JsonValue& json, DocumentSettings& out) {
  DocumentSettings s;
  ReadResult result = read_record_with_extras(
      json, "DocumentSettings",
      {
          {settings_keys.page_size, Field::required,
           [&](const JsonValue& v) { return read_enum(v, page_size_wire_names, s.page_size); }},
          {settings_keys.language, Field::optional,
           [&](const JsonValue& v) { return read_string(v, s.language); }},
          {settings_keys.scene_number_display, Field::optional,
           [&](const JsonValue& v) {
             return read_scene_number_display(v, s.scene_number_display);
           }},
          {settings_keys.page_numbers, Field::optional,
           [&](const JsonValue& v) { return read_bool(v, s.page_numbers); }},
          {settings_keys.skip_first_page_number, Field::optional,
           [&](const JsonValue& v) { return read_bool(v, s.skip_first_page_number); }},
          {settings_keys.page_number_format, Field::optional,
           [&](const JsonValue& v) { return read_page_number_format(v, s.page_number_format); }},
          {settings_keys.header, Field::optional,
           [&](const JsonValue& v) { return page_band_from_value(v, s.header); }},
          {settings_keys.footer, Field::optional,
           [&](const JsonValue& v) { return page_band_from_value(v, s.footer); }},
          {settings_keys.margins, Field::optional,
           [&](const JsonValue& v) { return read_margins(v, s.margins); }},
          {settings_keys.auto_scene_numbers, Field::optional,
           [&](const JsonValue& v) { return read_bool(v, s.auto_scene_numbers); }},
          {settings_keys.notes_in_pdf, Field::optional,
           [&](const JsonValue& v) { return read_bool(v, s.notes_in_pdf); }},
          {settings_keys.continuations, Field::optional,
           [&](const JsonValue& v) { return read_continuations(v, s.continuations); }},
          {settings_keys.watermark, Field::optional,
           [&](const JsonValue& v) { return read_string(v, s.watermark); }},
          {settings_keys.cast_list_order, Field::optional,
           [&](const JsonValue& v) {
             return read_enum(v, cast_list_order_wire_names, s.cast_list_order);
           }},
          {settings_keys.element_formats, Field::optional,
           [&](const JsonValue& v) { return read_element_formats(v, s.element_formats); }},
          {settings_keys.whole_sentences, Field::optional,
           [&](const JsonValue& v) { return read_bool(v, s.whole_sentences); }},
          {settings_keys.pages_locked_on, Field::optional,
           [&](const JsonValue& v) { return read_optional_string(v, s.pages_locked_on); }},
          {settings_keys.target_pages, Field::optional,
           [&](const JsonValue& v) { return read_optional_u32(v, s.target_pages); }},
          {settings_keys.revisions, Field::optional,
           [&](const JsonValue& v) { return read_revisions(v, s.revisions); }},
      },
      s.extra_fields);
  // An error in a nested reader, say for one margin, arrives here as the error of the whole
  // settings; no part of s is handed out.
  if (!result) return result;
  out = std::move(s);
  return {};
}

}  // namespace field_rules

core::Result<DocumentSettings> settings_from_value(const JsonValue& json) {
  return read_settings(json);
}

// Decides whether a band can be left out of the settings. The first_page flag and extra members
// count as content: a band without text but with first_page set is not empty, and dropping it
// would lose the flag.
bool page_band_is_empty(const core::PageBand& band) {
  return band.left.empty() && band.center.empty() && band.right.empty() && !band.first_page &&
         !band.extra_fields;
}

// Writes a bare string value, so the caller must have written the key first.
void write_page_size_json(JsonWriter& writer, core::PageSize page_size) {
  writer.string(wire_name(page_size_wire_names, page_size));
}

// Members that are empty or false are skipped, so an empty band would come out as an empty object.
// write_settings_json avoids that by testing page_band_is_empty before it writes the key.
void write_page_band_json(JsonWriter& writer, const core::PageBand& band) {
  writer.begin_object();
  write_text_if_any(writer, page_band_keys.left, band.left);
  write_text_if_any(writer, page_band_keys.center, band.center);
  write_text_if_any(writer, page_band_keys.right, band.right);
  write_flag_if_set(writer, page_band_keys.first_page, band.first_page);
  extra_fields_to_json(writer, band.extra_fields);
  writer.end_object();
}

void write_element_format_json(JsonWriter& writer, const ElementFormat& format) {
  // These three helpers fix the JSON form by kind of member: indents as floating-point numbers,
  // line counts and spacing as unsigned integers, switches as booleans.
  const auto inches = [&](double value) { writer.f64(value); };
  const auto count = [&](std::uint32_t value) { writer.u64(value); };
  const auto flag = [&](bool value) { writer.boolean(value); };
  writer.begin_object();
  write_if_present(writer, element_format_keys.left_indent, format.left_indent, inches);
  write_if_present(writer, element_format_keys.right_indent, format.right_indent, inches);
  write_if_present(writer, element_format_keys.alignment, format.alignment,
                   [&](core::Alignment alignment) {
                     writer.string(wire_name(alignment_wire_names, alignment));
                   });
  write_if_present(writer, element_format_keys.space_before, format.space_before, count);
  write_if_present(writer, element_format_keys.space_after, format.space_after, count);
  // The flags go through write_if_present and not write_flag_if_set because an override of false
  // has to be stored. With the other helper it would vanish and read back as unset.
  write_if_present(writer, element_format_keys.uppercase, format.uppercase, flag);
  write_if_present(writer, element_format_keys.bold, format.bold, flag);
  write_if_present(writer, element_format_keys.italic, format.italic, flag);
  write_if_present(writer, element_format_keys.underline, format.underline, flag);
  write_if_present(writer, element_format_keys.starts_new_page, format.starts_new_page, flag);
  write_if_present(writer, element_format_keys.line_spacing, format.line_spacing, count);
  write_if_present(writer, element_format_keys.next_element, format.next_element,
                   [&](core::ElementType type) { element_type_to_json(writer, type); });
  extra_fields_to_json(writer, format.extra_fields);
  writer.end_object();
}

// The page size is written without a test because the reader requires it, and the language is
// written even when it is empty. Most of what follows is left out at its default, so a new member
// needs a matching default on the reading side.
void write_settings_json(JsonWriter& writer, const DocumentSettings& settings) {
  writer.begin_object();
  writer.key(settings_keys.page_size);
  write_page_size_json(writer, settings.page_size);
  writer.key(settings_keys.language);
  writer.string(settings.language);
  // One differing member is enough to write all four. If only right was changed, left and both
  // positions are stored too, and later changes to their defaults do not affect this document.
  if (!(settings.scene_number_display == core::SceneNumberDisplay{})) {
    const core::SceneNumberDisplay& display = settings.scene_number_display;
    writer.key(settings_keys.scene_number_display);
    writer.begin_object();
    writer.key(scene_number_display_keys.left);
    writer.boolean(display.left);
    writer.key(scene_number_display_keys.right);
    writer.boolean(display.right);
    writer.key(scene_number_display_keys.left_position);
    writer.f64(display.left_position);
    writer.key(scene_number_display_keys.right_position);
    writer.f64(display.right_position);
    writer.end_object();
  }
  // This form fits flags whose default is false. A false leaves no key, and the reader then keeps
  // the constructed value; if that became true in DocumentSettings, a stored false would come back
  // as true.
  write_flag_if_set(writer, settings_keys.page_numbers, settings.page_numbers);
  write_flag_if_set(writer, settings_keys.skip_first_page_number, settings.skip_first_page_number);
  // Once the format is not the default, position and style are both written, even if just one of
  // them was changed.
  if (!core::page_number_format_is_default(settings.page_number_format)) {
    writer.key(settings_keys.page_number_format);
    writer.begin_object();
    writer.key(page_number_format_keys.position);
    writer.string(wire_name(page_number_position_wire_names, settings.page_number_format.position));
    writer.key(page_number_format_keys.style);
    writer.string(wire_name(page_number_style_wire_names, settings.page_number_format.style));
    // Extra members belong to this nested object, so they are written before it is closed and not
    // with those of the settings.
    extra_fields_to_json(writer, settings.page_number_format.extra_fields);
    writer.end_object();
  }
  // Header and footer share one loop body, with the header first. The pairs hold references into
  // settings, so no band is copied. The first entry spells out the pair type, which lets the
  // second be a plain brace list.
  for (const auto& [key, band] :
       {std::pair<std::string_view, const core::PageBand&>{settings_keys.header, settings.header},
        {settings_keys.footer, settings.footer}}) {
    if (page_band_is_empty(band)) continue;
    writer.key(key);
    write_page_band_json(writer, band);
  }
  // As with the scene numbers, the margins are written as a full set of four or not at all.
  if (!(settings.margins == core::PageMargins{})) {
    writer.key(settings_keys.margins);
    writer.begin_object();
    writer.key(margins_keys.top);
    writer.f64(settings.margins.top);
    writer.key(margins_keys.bottom);
    writer.f64(settings.margins.bottom);
    writer.key(margins_keys.header);
    writer.f64(settings.margins.header);
    writer.key(margins_keys.footer);
    writer.f64(settings.margins.footer);
    writer.end_object();
  }
  write_flag_if_set(writer, settings_keys.auto_scene_numbers, settings.auto_scene_numbers);
  write_flag_if_set(writer, settings_keys.notes_in_pdf, settings.notes_in_pdf);
  // All three rules are written out, false ones included. Leaving out a false here would let the
  // reader fall back on the constructed value.
  if (!(settings.continuations == core::Continuations{})) {
    writer.key(settings_keys.continuations);
    writer.begin_object();
    writer.key(continuations_keys.returning_speaker);
    writer.boolean(settings.continuations.returning_speaker);
    writer.key(continuations_keys.split_speeches);
    writer.boolean(settings.continuations.split_speeches);
    writer.key(continuations_keys.split_scenes);
    writer.boolean(settings.continuations.split_scenes);
    writer.end_object();
  }
  write_text_if_any(writer, settings_keys.watermark, settings.watermark);
  // The order by appearance leaves no key, so it has to be the value a new DocumentSettings starts
  // with.
  if (settings.cast_list_order != core::CastListOrder::appearance) {
    writer.key(settings_keys.cast_list_order);
    writer.string(wire_name(cast_list_order_wire_names, settings.cast_list_order));
  }
  if (!settings.element_formats.empty()) {
    writer.key(settings_keys.element_formats);
    writer.begin_object();
    for (const auto& [type, format] : settings.element_formats) {
      // The name must be one that find_element_type accepts, since the reader refuses the whole
      // map over a single unknown name.
      writer.key(core::element_type_name(type));
      // An entry without any override is still written, as an empty object, so its element type
      // stays in the map after a read.
      write_element_format_json(writer, format);
    }
    writer.end_object();
  }
  // A missing key stands for true here, so only false needs to be stored.
  if (!settings.whole_sentences) {
    writer.key(settings_keys.whole_sentences);
    writer.boolean(false);
  }
  // Text that is set but empty is still written, which keeps it apart from a value that was never
  // set.
  write_text_if_set(writer, settings_keys.pages_locked_on, settings.pages_locked_on);
  // A target of 0 is written when it is set; only an absent target drops the key.
  write_if_present(writer, settings_keys.target_pages, settings.target_pages,
                   [&](std::uint32_t pages) { writer.u64(pages); });
  // The revisions block writes its own braces, so just the key is added here. The default test
  // comes first because the block writer itself would produce an empty object.
  if (!core::revisions_is_default(settings.revisions)) {
    writer.key(settings_keys.revisions);
    write_revisions_json(writer, settings.revisions);
  }
  // Extra members go last and straight into the settings object, which must still be open at this
  // point.
  extra_fields_to_json(writer, settings.extra_fields);
  writer.end_object();
}

}  // namespace brevane::format
