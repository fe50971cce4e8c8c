/*
 * Reads and writes the revisions block of a document as JSON. The readers fill a fresh local
 * record through a table of keys and lambdas, and move it to the output only once the whole read
 * succeeded, so a failure leaves the caller's value as it was. The block writer leaves out members
 * that hold their default, and a missing optional key keeps the value the fresh record was
 * constructed with; the two sets of defaults therefore have to agree. Passes and the block itself
 * also carry extra members, which are written after the known ones.
 */
#include "brevane/format/revisions_json.hpp"

#include <utility>

#include "brevane/core/revisions.hpp"
#include "brevane/format/json_engine.hpp"
#include "brevane/format/record_json.hpp"
#include "brevane/format/settings_keys.hpp"
#include "brevane/json/json_record.hpp"

namespace brevane::format {

namespace {

using core::RevisionHeader;

// Looks the value up in the same table that the matching read_enum call uses, so the spelling of a
// name is kept in one place for both directions.
template <class E, class Names>
void write_name(JsonWriter& writer, const Names& names, E value) {
  writer.string(wire_name(names, value));
}

void write_optional_u32(JsonWriter& writer, std::string_view key,
                        const std::optional<std::uint32_t>& number) {
  // Only an absent number drops the key. A number that is set to 0 is written, so a current pass
  // with id 0 is not lost.
  if (!number) return;
  writer.key(key);
  writer.u64(*number);
}

// All three members are written without a test, even when empty, because the revision_color reader
// requires each of them.
void write_revision_color(JsonWriter& writer, const core::RevisionColor& color) {
  writer.begin_object();
  writer.key(revision_color_keys.name);
  writer.string(color.name);
  writer.key(revision_color_keys.color);
  writer.string(color.color);
  writer.key(revision_color_keys.page_color);
  writer.string(color.page_color);
  writer.end_object();
}

// The header is written whole, enumerations included, as soon as one field
// differs: a reader then never has to know the defaults to see the header.
void write_revision_header(JsonWriter& writer, const RevisionHeader& header) {
  writer.begin_object();
  writer.key(revision_header_keys.pages);
  write_name(writer, revision_header_pages_wire_names, header.pages);
  writer.key(revision_header_keys.style);
  write_name(writer, revision_date_style_wire_names, header.style);
  // The custom text is the one member that may be missing from a written header; on reading, it
  // then keeps the value of a new RevisionHeader.
  write_text_if_any(writer, revision_header_keys.custom, header.custom);
  writer.key(revision_header_keys.position);
  write_name(writer, revision_header_side_wire_names, header.position);
  writer.end_object();
}

}  // namespace

namespace field_rules {

// Only id, name and color must be present. Rules on the content, such as unique ids, the form of
// colours and valid dates, are not applied here but in validate_revisions.
ReadResult revision_set(const JsonValue& json, core::RevisionSet& out) {
  core::RevisionSet pass;
  // The lambdas write to pass by reference and the field table is a temporary of this statement.
  // Both are alive for as long as the call runs, so the table must not be kept beyond it.
  ReadResult result = read_record_with_extras(
      json, "RevisionSet",
      {
          {revision_set_keys.id, Field::required,
           [&](const JsonValue& v) { return read_u32(v, pass.id); }},
          {revision_set_keys.name, Field::required,
           [&](const JsonValue& v) { return read_string(v, pass.name); }},
          {revision_set_keys.color, Field::required,
           [&](const JsonValue& v) { return read_string(v, pass.color); }},
          {revision_set_keys.page_color, Field::optional,
           [&](const JsonValue& v) { return read_optional_string(v, pass.page_color); }},
          {revision_set_keys.mark, Field::optional,
           [&](const JsonValue& v) { return read_string(v, pass.mark); }},
          {revision_set_keys.started, Field::optional,
           [&](const JsonValue& v) { return read_optional_string(v, pass.started); }},
          {revision_set_keys.issued, Field::optional,
           [&](const JsonValue& v) { return read_optional_string(v, pass.issued); }},
      },
      pass.extra_fields);
  if (!result) return result;
  out = std::move(pass);
  return {};
}

// Reads one entry of the custom order. Of the readers in this file, those that set accepts_array
// are the ones whose records keep no extra fields; read_record_with_extras does not set that
// option.
ReadResult revision_color(const JsonValue& json, core::RevisionColor& out) {
  core::RevisionColor color;
  ReadResult result =
      read_record(json, "RevisionColor",
                  {
                      {revision_color_keys.name, Field::required,
                       [&](const JsonValue& v) { return read_string(v, color.name); }},
                      {revision_color_keys.color, Field::required,
                       [&](const JsonValue& v) { return read_string(v, color.color); }},
                      {revision_color_keys.page_color, Field::required,
                       [&](const JsonValue& v) { return read_string(v, color.page_color); }},
                  },
                  {.accepts_array = true});
  if (!result) return result;
  out = std::move(color);
  return {};
}

// No member is required, so an empty object gives the header a new RevisionHeader has. The result
// replaces the old header as a whole: a member missing from the JSON does not keep the value that
// out held before.
ReadResult revision_header(const JsonValue& json, core::RevisionHeader& out) {
  RevisionHeader header;
  ReadResult result =
      read_record(json, "RevisionHeader",
                  {
                      {revision_header_keys.pages, Field::optional,
                       [&](const JsonValue& v) {
                         return read_enum(v, revision_header_pages_wire_names, header.pages);
                       }},
                      {revision_header_keys.style, Field::optional,
                       [&](const JsonValue& v) {
                         return read_enum(v, revision_date_style_wire_names, header.style);
                       }},
                      {revision_header_keys.custom, Field::optional,
                       [&](const JsonValue& v) { return read_string(v, header.custom); }},
                      {revision_header_keys.position, Field::optional,
                       [&](const JsonValue& v) {
                         return read_enum(v, revision_header_side_wire_names, header.position);
                       }},
                  },
                  {.accepts_array = true});
  if (!result) return result;
  out = std::move(header);
  return {};
}

// Relations between members are not checked while reading. The current pass, for one, may be read
// before the list of passes it refers to, so validate_revisions tests it once the block is
// complete.
ReadResult revisions(const JsonValue& json, core::Revisions& out) {
  core::Revisions block;
  ReadResult result = read_record_with_extras(
      json, "Revisions",
      {
          {revisions_keys.mode, Field::optional,
           [&](const JsonValue& v) { return read_bool(v, block.mode); }},
          {revisions_keys.current, Field::optional,
           [&](const JsonValue& v) { return read_optional_u32(v, block.current); }},
          {revisions_keys.sets, Field::optional,
           [&](const JsonValue& v) { return read_list(v, block.sets, read_revision_set); }},
          {revisions_keys.preset, Field::optional,
           [&](const JsonValue& v) {
             // A missing preset key leaves the constructed value in place. write_revisions_json
             // omits the key for wga, so wga has to be the value a new Revisions starts with.
             return read_enum(v, revision_preset_wire_names, block.preset);
           }},
          {revisions_keys.custom_order, Field::optional,
           [&](const JsonValue& v) {
             return read_list(v, block.custom_order, read_revision_color);
           }},
          {revisions_keys.shown, Field::optional,
           [&](const JsonValue& v) {
             return read_enum(v, revisions_shown_wire_names, block.shown);
           }},
          {revisions_keys.shown_pass, Field::optional,
           [&](const JsonValue& v) { return read_optional_u32(v, block.shown_pass); }},
          {revisions_keys.text_color, Field::optional,
           [&](const JsonValue& v) { return read_bool(v, block.text_color); }},
          {revisions_keys.marks, Field::optional,
           [&](const JsonValue& v) { return read_bool(v, block.marks); }},
          {revisions_keys.page_color, Field::optional,
           [&](const JsonValue& v) { return read_bool(v, block.page_color); }},
          {revisions_keys.print_page_color, Field::optional,
           [&](const JsonValue& v) { return read_bool(v, block.print_page_color); }},
          {revisions_keys.header, Field::optional,
           [&](const JsonValue& v) { return read_revision_header(v, block.header); }},
      },
      block.extra_fields);
  if (!result) return result;
  out = std::move(block);
  return {};
}

}  // namespace field_rules

core::Result<core::Revisions> revisions_from_value(const JsonValue& json) {
  return read_revisions(json);
}

// The mark is written even though the reader takes it as optional, so a stored pass does not
// depend on the default mark. Unset page colour and dates leave no key behind.
void write_revision_set_json(JsonWriter& writer, const core::RevisionSet& pass) {
  writer.begin_object();
  writer.key(revision_set_keys.id);
  writer.u64(pass.id);
  writer.key(revision_set_keys.name);
  writer.string(pass.name);
  writer.key(revision_set_keys.color);
  writer.string(pass.color);
  write_text_if_set(writer, revision_set_keys.page_color, pass.page_color);
  writer.key(revision_set_keys.mark);
  writer.string(pass.mark);
  write_text_if_set(writer, revision_set_keys.started, pass.started);
  write_text_if_set(writer, revision_set_keys.issued, pass.issued);
  // Extra members are written bare, without an object of their own, so this call must stay between
  // begin_object and end_object.
  extra_fields_to_json(writer, pass.extra_fields);
  writer.end_object();
}

// Writes a complete object, so the caller writes the key before the call, as write_settings_json
// does. A block in which all members hold their defaults and there are no extras comes out as an
// empty object.
void write_revisions_json(JsonWriter& writer, const core::Revisions& revisions) {
  writer.begin_object();
  write_flag_if_set(writer, revisions_keys.mode, revisions.mode);
  write_optional_u32(writer, revisions_keys.current, revisions.current);
  write_list_if_any(writer, revisions_keys.sets, revisions.sets, write_revision_set_json);
  if (revisions.preset != core::RevisionPreset::wga) {
    writer.key(revisions_keys.preset);
    write_name(writer, revision_preset_wire_names, revisions.preset);
  }
  write_list_if_any(writer, revisions_keys.custom_order, revisions.custom_order,
                    write_revision_color);
  // The default value all is left out and has to be what a new Revisions holds.
  if (revisions.shown != core::RevisionsShown::all) {
    writer.key(revisions_keys.shown);
    write_name(writer, revisions_shown_wire_names, revisions.shown);
  }
  // The pass is written whenever it is set, whatever shown holds, so the choice is not lost while
  // all revisions are shown.
  write_optional_u32(writer, revisions_keys.shown_pass, revisions.shown_pass);
  // For text_color and marks a missing key stands for true, the reverse of write_flag_if_set, so
  // only false is written. Using that helper here would drop a stored false, and the next read
  // would turn it back to true.
  if (!revisions.text_color) {
    writer.key(revisions_keys.text_color);
    writer.boolean(false);
  }
  if (!revisions.marks) {
    writer.key(revisions_keys.marks);
    writer.boolean(false);
  }
  write_flag_if_set(writer, revisions_keys.page_color, revisions.page_color);
  write_flag_if_set(writer, revisions_keys.print_page_color, revisions.print_page_color);
  // The header is compared as a whole with a new one, so a single changed member is enough to
  // bring in the key.
  if (!(revisions.header == RevisionHeader{})) {
    writer.key(revisions_keys.header);
    write_revision_header(writer, revisions.header);
  }
  extra_fields_to_json(writer, revisions.extra_fields);
  writer.end_object();
}

}  // namespace brevane::format
