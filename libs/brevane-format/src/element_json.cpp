/*
 * Reads screenplay elements and omitted scenes from JSON into the core structs and writes them
 * back. Reading starts in `field_rules` at depth 0 and runs through mutually recursive readers,
 * where a table names each key, says whether it is required and gives the reader that fills its
 * field. Errors travel back up as results. The writers emit the same keys in the same order as
 * those tables and call each other the same way, so a key added to one side needs its partner on
 * the other.
 */
#include "brevane/format/element_json.hpp"

#include <optional>
#include <string>
#include <utility>

#include "brevane/core/free_memory.hpp"
#include "brevane/format/json_engine.hpp"
#include "brevane/format/notes_json.hpp"
#include "brevane/format/record_json.hpp"
#include "brevane/format/text_ranges_json.hpp"
#include "brevane/json/json_record.hpp"

namespace brevane::format {

namespace {

// `read_optional` into a field kept out of line; `out` changes only when the
// value reads.
template <class T, class ReadValue>
ReadResult read_boxed(const JsonValue& json, core::OptionalBox<T>& out, ReadValue&& read_value) {
  std::optional<T> value;
  ReadResult result = read_optional(json, value, std::forward<ReadValue>(read_value));
  if (!result) return result;
  // A read that succeeds without a value clears the box, so whatever `out` held before does not
  // survive.
  if (value) {
    out = std::move(*value);
  } else {
    out.reset();
  }
  return result;
}

// Declared ahead because the types contain each other: an element may hold an omitted scene, whose
// list holds elements again.
ReadResult read_element_at(const JsonValue& json, core::ScreenplayElement& out, std::size_t depth);

// `depth` counts the omitted scenes around the list being read.
ReadResult read_elements_at(const JsonValue& json, std::vector<core::ScreenplayElement>& out,
                            std::size_t depth) {
  // The list passes `depth` on unchanged; a level is added only where an omitted scene reads its
  // own elements.
  return read_list(json, out, [depth](const JsonValue& item, core::ScreenplayElement& element) {
    return read_element_at(item, element, depth);
  });
}

ReadResult read_omitted_scene_at(const JsonValue& json, core::OmittedScene& out,
                                 std::size_t depth) {
  // Tested before any field is read, so input nested too deeply stops here instead of using up the
  // stack. A top-level element's scene is tested with depth 0 and a scene inside that one with 1;
  // were the limit 2, both would read and a third level would fail.
  if (depth >= max_omitted_scene_depth) return core::fail("recursion limit exceeded");
  // Unlike an element, an omitted scene may also come as an array, and no place is given here for
  // undeclared keys.
  return read_record(
      json, "OmittedScene",
      {
          {"text", Field::required, [&](const JsonValue& v) { return read_string(v, out.text); }},
          {"styles", Field::optional,
           [&](const JsonValue& v) { return read_text_styles(v, out.styles); }},
          {"elements", Field::optional,
           [&](const JsonValue& v) { return read_elements_at(v, out.elements, depth + 1); }},
          {"notes", Field::optional,
           [&](const JsonValue& v) { return note_from_value(v, out.notes); }},
      },
      {.accepts_array = true});
}

// The readers write straight into the fields of `out`, so after a failure it may be partly filled;
// a caller should use it only on success.
ReadResult read_element_at(const JsonValue& json, core::ScreenplayElement& out, std::size_t depth) {
  // Elements keep undeclared keys and so have no array form: an array fails
  // like any other non-object, "expected struct ScreenplayElement".
  auto list = [](auto& field, auto rule) {
    // `rule` is captured by copy because it is a parameter of this call and the returned reader
    // runs later. `field` belongs to `out`, which lives throughout the read, so a reference is
    // enough.
    return [&field, rule](const JsonValue& v) { return read_list(v, field, rule); };
  };
  // Undeclared keys end up in `out.extra_fields`, and `write_element` writes them out again, so
  // they survive a read followed by a write.
  return read_record_with_extras(
      json, "ScreenplayElement",
      {
          {"id", Field::required, [&](const JsonValue& v) { return read_uuid(v, out.id); }},
          {"type", Field::required,
           [&](const JsonValue& v) { return read_element_type(v, out.type); }},
          {"text", Field::required, [&](const JsonValue& v) { return read_string(v, out.text); }},
          {"scene_number", Field::optional,
           [&](const JsonValue& v) { return read_optional_string(v, out.scene_number); }},
          {"synopsis", Field::optional,
           [&](const JsonValue& v) { return read_optional_string(v, out.synopsis); }},
          {"scene_color", Field::optional,
           [&](const JsonValue& v) { return read_optional_string(v, out.scene_color); }},
          {"character_extensions", Field::optional, list(out.character_extensions, read_string)},
          {"styles", Field::optional,
           [&](const JsonValue& v) { return read_text_styles(v, out.styles); }},
          {"dual_dialogue", Field::optional,
           [&](const JsonValue& v) { return read_bool(v, out.dual_dialogue); }},
          {"revisions", Field::optional, list(out.revisions, read_revision_mark)},
          {"page_locks", Field::optional, list(out.page_locks, read_page_lock)},
          {"omitted_scene", Field::optional,
           [&](const JsonValue& v) {
             return read_boxed(v, out.omitted_scene,
                               [depth](const JsonValue& s, core::OmittedScene& scene) {
                                 // Hands on the depth of the holding element as it is;
                                 // `read_omitted_scene_at` tests it and adds one for the scene's
                                 // own elements.
                                 return read_omitted_scene_at(s, scene, depth);
                               });
           }},
          {"starts_new_page", Field::optional,
           [&](const JsonValue& v) { return read_bool(v, out.starts_new_page); }},
          {"image", Field::optional,
           [&](const JsonValue& v) { return read_boxed(v, out.image, read_element_image); }},
          {"tags", Field::optional, list(out.tags, read_tag_mark)},
          {"scene_items", Field::optional, list(out.scene_items, read_uuid)},
      },
      out.extra_fields);
}

}  // namespace

namespace field_rules {

// The name is looked up before the payload is checked, so an unknown type is reported as such even
// when it carries a payload. `out` is assigned last and keeps its old value on every failure.
ReadResult element_type(const JsonValue& json, core::ElementType& out) {
  core::Result<VariantTag> tag = read_variant_tag(json);
  if (!tag) return core::fail(std::move(tag).error());
  std::optional<core::ElementType> type = core::find_element_type(tag->name);
  if (!type) return core::fail(core::unknown_element_type_error(tag->name));
  if (ReadResult unit = check_unit_payload(*tag); !unit) return unit;
  out = *type;
  return {};
}

// Depth 0 means that no omitted scene surrounds the value being read.
ReadResult element(const JsonValue& json, core::ScreenplayElement& out) {
  return read_element_at(json, out, 0);
}

ReadResult elements(const JsonValue& json, std::vector<core::ScreenplayElement>& out) {
  return read_elements_at(json, out, 0);
}

// Starts at 0 like a scene held by a top-level element, so the same nesting limit holds whichever
// way a scene is read.
ReadResult omitted_scene(const JsonValue& json, core::OmittedScene& out) {
  return read_omitted_scene_at(json, out, 0);
}

}  // namespace field_rules

void element_type_to_json(JsonWriter& writer, core::ElementType type) {
  writer.string(core::element_type_name(type));
}

// `id`, `type` and `text` are written even when the text is empty, because `read_element_at`
// requires them. Optional fields can be left out when they hold nothing.
void write_element(JsonWriter& writer, const core::ScreenplayElement& element) {
  writer.begin_object();
  write_uuid(writer, "id", element.id);
  writer.key("type");
  element_type_to_json(writer, element.type);
  writer.key("text");
  writer.string(element.text);
  write_text_if_set(writer, "scene_number", element.scene_number);
  write_text_if_set(writer, "synopsis", element.synopsis);
  write_text_if_set(writer, "scene_color", element.scene_color);
  write_list_if_any(writer, "character_extensions", element.character_extensions, text_to_json);
  // The test comes before the key, since a key written without a value would break the object.
  if (!element.styles.empty()) {
    writer.key("styles");
    text_styles_to_json(writer, element.styles);
  }
  write_flag_if_set(writer, "dual_dialogue", element.dual_dialogue);
  write_list_if_any(writer, "revisions", element.revisions, write_revision_mark);
  write_list_if_any(writer, "page_locks", element.page_locks, write_page_lock);
  if (element.omitted_scene) {
    writer.key("omitted_scene");
    // Recurses through `elements_to_json` back into `write_element`, and ends at elements that
    // hold no omitted scene.
    write_omitted_scene(writer, *element.omitted_scene);
  }
  write_flag_if_set(writer, "starts_new_page", element.starts_new_page);
  if (element.image) {
    writer.key("image");
    write_element_image(writer, *element.image);
  }
  write_list_if_any(writer, "tags", element.tags, write_tag_mark);
  write_list_if_any(writer, "scene_items", element.scene_items, uuid_to_json);
  extra_fields_to_json(writer, element.extra_fields);
  writer.end_object();
}

void elements_to_json(JsonWriter& writer, const std::vector<core::ScreenplayElement>& elements) {
  writer.begin_array();
  for (const core::ScreenplayElement& element : elements) write_element(writer, element);
  writer.end_array();
}

// Gives the same array as `elements_to_json` but destroys each element once it is written, so the
// list and its JSON are not both held in full. The caller's vector is empty afterwards.
void elements_to_json_releasing(JsonWriter& writer,
                                std::vector<core::ScreenplayElement>&& elements) {
  // Freed text sits in the allocator's small blocks, which the growing
  // output (one large block of its own) cannot reuse: only handing the
  // pages back keeps the two from adding up. Each hand-back walks the
  // allocator's free lists, so it runs seldom.
  constexpr std::size_t give_back_every = 16384;
  std::vector<core::ScreenplayElement> taken = std::move(elements);
  elements.clear();
  writer.begin_array();
  for (std::size_t index = 0; index < taken.size(); ++index) {
    write_element(writer, taken[index]);
    // Moved out and destroyed: assigning an empty element would keep the
    // text's buffer.
    { const core::ScreenplayElement written = std::move(taken[index]); }
    // Counting from `index + 1` keeps the first element from triggering a hand-back. With 40000
    // elements it runs after 16384 and 32768, and the call at the end covers the rest.
    if ((index + 1) % give_back_every == 0) core::give_back_free_memory();
  }
  writer.end_array();
  // Taken before the swap, which leaves `taken` with size 0.
  const bool large = taken.size() >= give_back_every;
  // Swapping with a temporary frees the array itself; `clear` would keep its capacity.
  std::vector<core::ScreenplayElement>().swap(taken);
  if (large) core::give_back_free_memory();
}

// Only `text` is required by `read_omitted_scene_at`, so it is written even when empty and the
// other three keys only when they have content.
void write_omitted_scene(JsonWriter& writer, const core::OmittedScene& scene) {
  writer.begin_object();
  writer.key("text");
  writer.string(scene.text);
  if (!scene.styles.empty()) {
    writer.key("styles");
    text_styles_to_json(writer, scene.styles);
  }
  if (!scene.elements.empty()) {
    writer.key("elements");
    elements_to_json(writer, scene.elements);
  }
  if (!scene.notes.empty()) {
    writer.key("notes");
    notes_to_json(writer, scene.notes);
  }
  writer.end_object();
}

}  // namespace brevane::format
