/*
 * Reads screenplay elements and text styles from a JsonTextReader straight into the core structs.
 * The list reader builds one field table, points it at the element being filled, and dispatches
 * each key by index to a reader for that member. Inline records such as marks and styles share one
 * helper that takes either an object or a positional array. An omitted scene holds elements of its
 * own, so reading recurses back into the list reader with a growing depth. The first failure ends
 * the read and is handed up through each caller.
 */
#include "brevane/format/preview_elements.hpp"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "brevane/core/element_type.hpp"
#include "brevane/format/element_json.hpp"
#include "brevane/format/json_engine.hpp"
#include "brevane/format/notes_json.hpp"
#include "brevane/format/record_json.hpp"
#include "brevane/format/text_ranges_json.hpp"
#include "brevane/json/json_members.hpp"
#include "brevane/json/json_record.hpp"

namespace brevane::format {

namespace {

using core::fail;
using Elements = std::vector<core::ScreenplayElement>;

// An enumeration name given as a string or as a one-key object whose value
// is null. `lookup` judges the name (before the value is looked at).
template <class Lookup>
ReadResult read_text_variant(JsonTextReader& reader, Lookup&& lookup) {
  // Peeking picks the form before anything is read, so a number or an array is refused as a wrong
  // type and not as an unknown name.
  const char first = reader.peek();
  if (first == '"') {
    core::Result<JsonValue> name = reader.read_value();
    if (!name) return fail(std::move(name).error());
    // The peeked quote means a successful read holds a string, so the pointer can be dereferenced.
    // The lookup's bare message goes through reader.fail, while errors the reader itself returned
    // are passed on as they are.
    if (ReadResult known = lookup(*name->as_string()); !known) return reader.fail(known.error());
    return {};
  }
  if (first != '{') return refuse_text_value(reader, "string or map");
  constexpr std::string_view single_key = "invalid value: map, expected map with a single key";
  if (ReadResult opened = reader.begin_object(); !opened) return opened;
  std::string name;
  core::Result<bool> member = reader.next_member(name);
  if (!member) return fail(std::move(member).error());
  // False means the object ended, so `{}` is refused here for having no key.
  if (!*member) return reader.fail(single_key);
  if (ReadResult known = lookup(name); !known) return reader.fail(known.error());
  core::Result<JsonValue> payload = reader.read_value();
  if (!payload) return fail(std::move(payload).error());
  // The names carry no data, so `{"X": null}` passes this step and `{"X": 1}` is refused even when
  // X is a known name.
  if (!payload->is_null()) return reader.fail(invalid_type(*payload, "unit").error);
  std::string second;
  // One more member is asked for because only a false answer proves that the object held a single
  // key.
  member = reader.next_member(second);
  if (!member) return fail(std::move(member).error());
  if (*member) return reader.fail(single_key);
  return {};
}

// A string value read straight into `out`; anything else is refused as
// `read_string` refuses it.
ReadResult read_next_string(JsonTextReader& reader, std::string& out) {
  core::Result<JsonValue> value = reader.read_value();
  if (!value) return fail(std::move(value).error());
  // `as_string` gives null for any other kind of value, which then drops to the `read_string` call
  // below for its refusal.
  if (const json::JsonString* text = value->as_string()) {
    out.assign(text->view());
    return {};
  }
  if (ReadResult read = read_string(*value, out); !read) return reader.fail(read.error());
  return {};
}

// An inline record (revision mark, tag, page lock, picture, omitted scene,
// styled run): an object whose undeclared keys are skipped unread, or an
// array of its values in field order. Lengths and messages are those of the
// tree reader; a surplus value is reported once the declared ones are read.
ReadResult read_inline_record(JsonTextReader& reader, std::string_view name,
                              std::span<const TextField> fields) {
  const char first = reader.peek();
  // In the object form the field names decide which reader runs; the array form below goes by
  // position, so the order of each table is part of the accepted format.
  if (first == '{') return read_members(reader, fields);
  if (first != '[') return refuse_text_value(reader, "struct " + std::string(name));
  if (ReadResult opened = reader.begin_array(); !opened) return opened;
  std::size_t count = 0;
  for (;;) {
    core::Result<bool> more = reader.next_item();
    if (!more) return fail(std::move(more).error());
    if (!*more) break;
    // Surplus values are skipped but still counted, so the message gives the full length: five
    // values for a three-field record report 5.
    if (count < fields.size()) {
      if (ReadResult read = fields[count].read(reader); !read) return read;
    } else if (ReadResult skipped = reader.skip_value(); !skipped) {
      return skipped;
    }
    ++count;
  }
  if (count > fields.size()) {
    return reader.fail(invalid_length(count, "fewer elements in array").error);
  }
  // A short array is accepted if only optional fields are left over. For RevisionMark, `[1, 4]`
  // stops with count 2; index 2 is the required `to`, so the error reports length 2 against 3
  // elements. For PageLock, a lone label passes, because `offset` is optional.
  for (std::size_t i = count; i < fields.size(); ++i) {
    if (fields[i].required) {
      return reader.fail(invalid_length(i, "struct " + std::string(name) + " with " +
                                               std::to_string(fields.size()) + " elements")
                             .error);
    }
  }
  return {};
}

// `read_inline_record` over a braced list of fields.
ReadResult read_inline_record(JsonTextReader& reader, std::string_view name,
                              std::initializer_list<TextField> fields) {
  // The span only borrows the braced list. That list lives until the end of the caller's full
  // expression, which covers this whole call, so the span must not be kept beyond it.
  return read_inline_record(reader, name,
                            std::span<const TextField>(fields.begin(), fields.size()));
}

// An inline record that may also be null (none); `Optional` is a
// `std::optional` or a `core::OptionalBox`.
template <class Optional, class ReadRecord>
ReadResult read_optional_inline(JsonTextReader& reader, Optional& out,
                                ReadRecord&& read_record_at) {
  using T = typename Optional::value_type;
  // No JSON value but null starts with `n`, so one character settles the case. `out` is not
  // touched on this path and stays none only if it was none before.
  if (reader.peek() == 'n') {
    JsonValue ignored;
    return read_text_field(reader, read_any, ignored);  // checks the literal is null
  }
  // The record is filled on the side and moved in last, so a failed read leaves `out` as it was.
  T record{};
  if (ReadResult read = read_record_at(reader, record); !read) return read;
  out = std::move(record);
  return {};
}

// Array form is style, from, to, value. The last may be left out, in which case `out.value` keeps
// what it had.
ReadResult style_from_text(JsonTextReader& reader, core::TextStyle& out) {
  return read_inline_record(
      reader, "TextStyle",
      {
          {"style", Field::required,
           [&](JsonTextReader& r) {
             // The lookup stores the kind as it matches the name, before the rest of an object
             // form is checked. A failed read can therefore leave `out` partly filled, and callers
             // must drop it.
             return read_text_variant(r, [&](std::string_view name) -> ReadResult {
               for (const WireName<core::TextStyleKind>& entry : text_style_kind_wire_names) {
                 if (entry.name == name) {
                   out.style = entry.value;
                   return {};
                 }
               }
               return unknown_variant(name, core::text_style_kind_names);
             });
           }},
          {"from", Field::required,
           [&](JsonTextReader& r) { return read_text_field(r, read_usize, out.from); }},
          {"to", Field::required,
           [&](JsonTextReader& r) { return read_text_field(r, read_usize, out.to); }},
          {"value", Field::optional,
           [&](JsonTextReader& r) { return read_text_field(r, read_optional_string, out.value); }},
      });
}

// The array form follows this table, so `[2, 0, 5]` gives set 2, from 0 and to 5. Reordering the
// entries would change the meaning of such arrays without any error.
ReadResult revision_mark_from_text(JsonTextReader& reader, core::RevisionMark& out) {
  return read_inline_record(
      reader, "RevisionMark",
      {
          {"set", Field::required,
           [&](JsonTextReader& r) { return read_text_field(r, read_u32, out.set); }},
          {"from", Field::required,
           [&](JsonTextReader& r) { return read_text_field(r, read_usize, out.from); }},
          {"to", Field::required,
           [&](JsonTextReader& r) { return read_text_field(r, read_usize, out.to); }},
      });
}

// Same shape as a revision mark, but the first array value is a UUID. All three fields are
// required, so no shorter array is accepted.
ReadResult tag_mark_from_text(JsonTextReader& reader, core::TagMark& out) {
  return read_inline_record(
      reader, "TagMark",
      {
          {"item", Field::required,
           [&](JsonTextReader& r) { return read_text_field(r, read_uuid, out.item); }},
          {"from", Field::required,
           [&](JsonTextReader& r) { return read_text_field(r, read_usize, out.from); }},
          {"to", Field::required,
           [&](JsonTextReader& r) { return read_text_field(r, read_usize, out.to); }},
      });
}

// A missing `offset` leaves the value the struct already had, whether the lock came as an object
// or as a one-value array.
ReadResult page_lock_from_text(JsonTextReader& reader, core::PageLock& out) {
  return read_inline_record(
      reader, "PageLock",
      {
          {"label", Field::required,
           [&](JsonTextReader& r) { return read_text_field(r, read_string, out.label); }},
          {"offset", Field::optional,
           [&](JsonTextReader& r) { return read_text_field(r, read_usize, out.offset); }},
      });
}

// All three fields are required. An array with just an id and a width fails with length 2, the
// index of `height`.
ReadResult element_image_from_text(JsonTextReader& reader, core::ElementImage& out) {
  return read_inline_record(
      reader, "ElementImage",
      {
          {"id", Field::required,
           [&](JsonTextReader& r) { return read_text_field(r, read_uuid, out.id); }},
          {"width", Field::required,
           [&](JsonTextReader& r) { return read_text_field(r, read_f32, out.width); }},
          {"height", Field::required,
           [&](JsonTextReader& r) { return read_text_field(r, read_f32, out.height); }},
      });
}

// Declared ahead because the recursion is circular: a list reads elements, an element may read an
// omitted scene, and the scene reads a list again.
ReadResult elements_from_text_at(JsonTextReader& reader, Elements& out, std::size_t depth);

ReadResult omitted_scene_from_text(JsonTextReader& reader, core::OmittedScene& out,
                                   std::size_t depth) {
  // Only `text` is required. In array form the order is text, styles, elements, notes, so notes
  // can't be given without the two before them.
  return read_inline_record(
      reader, "OmittedScene",
      {
          {"text", Field::required,
           [&](JsonTextReader& r) { return read_text_field(r, read_string, out.text); }},
          {"styles", Field::optional,
           [&](JsonTextReader& r) { return read_text_list(r, out.styles, style_from_text); }},
          {"elements", Field::optional,
           [&](JsonTextReader& r) { return elements_from_text_at(r, out.elements, depth + 1); }},
          {"notes", Field::optional,
           [&](JsonTextReader& r) -> ReadResult {
             // This reader returns a whole vector instead of filling one in place, so the result
             // is moved over on success and its error is forwarded unchanged.
             core::Result<std::vector<core::TovikNote>> notes = note_from_json(r);
             if (!notes) return fail(std::move(notes).error());
             out.notes = std::move(*notes);
             return {};
           }},
      });
}

// Declared keys are matched by their place in `element_keys`.
ReadResult element_member_from_text(JsonTextReader& reader, std::size_t field,
                                    core::ScreenplayElement& out, std::size_t depth) {
  // The case numbers must stay in step with the order of `element_keys`; moving a key there
  // without moving its case here would read the value into another member.
  switch (field) {
    case 0:
      return read_text_field(reader, read_uuid, out.id);
    case 1:
      return read_text_variant(reader, [&](std::string_view name) -> ReadResult {
        // The type takes the same two forms as a style kind, a plain string or a single key with
        // null. An unrecognised name fails the element; there is no fallback type.
        std::optional<core::ElementType> type = core::find_element_type(name);
        if (!type) return fail(core::unknown_element_type_error(name));
        out.type = *type;
        return {};
      });
    case 2:
      // The text is assigned from the parsed string's view, without the generic field helper the
      // other scalar members use.
      return read_next_string(reader, out.text);
    case 3:
      return read_text_field(reader, read_optional_string, out.scene_number);
    case 4:
      return read_text_field(reader, read_optional_string, out.synopsis);
    case 5:
      return read_text_field(reader, read_optional_string, out.scene_color);
    case 6:
      return read_text_list(reader, out.character_extensions,
                            [](JsonTextReader& r, std::string& text) {
                              return read_text_field(r, read_string, text);
                            });
    case 7:
      return read_text_list(reader, out.styles, style_from_text);
    case 8:
      return read_text_field(reader, read_bool, out.dual_dialogue);
    case 9:
      return read_text_list(reader, out.revisions, revision_mark_from_text);
    case 10:
      return read_text_list(reader, out.page_locks, page_lock_from_text);
    case 11:
      // The depth is captured by value and passed on unchanged; the step of one is taken where the
      // scene's own elements are read.
      return read_optional_inline(reader, out.omitted_scene,
                                  [depth](JsonTextReader& r, core::OmittedScene& scene) {
                                    return omitted_scene_from_text(r, scene, depth);
                                  });
    case 12:
      return read_text_field(reader, read_bool, out.starts_new_page);
    case 13:
      return read_optional_inline(reader, out.image, element_image_from_text);
    case 14:
      return read_text_list(reader, out.tags, tag_mark_from_text);
    // Any index from 15 up ends here. A key added to the end of `element_keys` needs its own case,
    // or its value would be read as a list of scene item ids.
    default:
      return read_text_list(reader, out.scene_items, [](JsonTextReader& r, core::Uuid& id) {
        return read_text_field(r, read_uuid, id);
      });
  }
}

// The element a list's field table reads into, moved on element by element.
struct ElementTarget {
  // Null until the first element is reached. The table's readers hold a reference to this struct,
  // so it must outlive the table and stay in place.
  core::ScreenplayElement* element = nullptr;
  std::size_t depth = 0;
};

// The element's declared keys, each read by its place in `element_keys`;
// the first three (id, type, text) are required. One table serves a whole
// list, so a long script does not build it again for every element.
template <std::size_t... I>
std::array<TextField, sizeof...(I)> element_fields(const ElementTarget& target,
                                                   std::index_sequence<I...>) {
  // The expansion makes one reader per key, with the index fixed at compile time. Each looks up
  // `target.element` when it runs, not when the table is built, which is what lets one table serve
  // many elements.
  return {TextField{element_keys[I], I < 3, [&target](JsonTextReader& r) {
                      return element_member_from_text(r, I, *target.element, target.depth);
                    }}...};
}

ReadResult element_from_text(JsonTextReader& reader, std::span<const TextField> fields,
                             core::ScreenplayElement& out) {
  // Unlike the inline records, an element has no array form: anything but an object is refused.
  if (reader.peek() != '{') return refuse_text_value(reader, "struct ScreenplayElement");
  JsonObject extra_fields;
  // Undeclared keys are collected here instead of being skipped, so that data this code does not
  // know stays with the element. They are stored only once the whole object has been read.
  if (ReadResult read = read_members(reader, fields, keep_other_members(extra_fields)); !read) {
    return read;
  }
  out.extra_fields = keep_extra_fields(std::move(extra_fields));
  return {};
}

// `depth` counts the omitted scenes around the list. The nesting budget
// already bounds it (each scene opens three levels); the cap keeps the
// recursion bounded for a reader given a larger budget.
ReadResult elements_from_text_at(JsonTextReader& reader, Elements& out, std::size_t depth) {
  // Checked before the list is opened, so even an empty list at the limit is refused. Depths from
  // 0 to one below the limit are accepted.
  if (depth >= max_omitted_scene_depth) return reader.fail("recursion limit exceeded");
  // Each nesting level has its own target and table. Sharing one would let a nested list repoint
  // the target while the outer element still has keys to read.
  ElementTarget target{nullptr, depth};
  const std::array<TextField, element_keys.size()> fields =
      element_fields(target, std::make_index_sequence<element_keys.size()>());
  return read_text_list(reader, out, [&](JsonTextReader& r, core::ScreenplayElement& element) {
    // This has to come before the read, as the table writes through the pointer. Setting it for
    // each element also means no address from an earlier one is used again.
    target.element = &element;
    return element_from_text(r, fields, element);
  });
}

}  // namespace

// The entry point for a whole list, starting outside any omitted scene at depth 0. Elements read
// before a failure are discarded with the local vector.
core::Result<Elements> elements_from_json(JsonTextReader& reader) {
  Elements elements;
  if (ReadResult read = elements_from_text_at(reader, elements, 0); !read) {
    return fail(std::move(read).error());
  }
  return elements;
}

// Reads a list of styles on its own, by the same rules as the `styles` key of an element. It
// returns either the full list or the error.
core::Result<std::vector<core::TextStyle>> text_styles_from_json(JsonTextReader& reader) {
  std::vector<core::TextStyle> styles;
  if (ReadResult read = read_text_list(reader, styles, style_from_text); !read) {
    return fail(std::move(read).error());
  }
  return styles;
}

}  // namespace brevane::format
