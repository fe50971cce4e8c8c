#pragma once
/// JSON form of the screenplay element (`ScreenplayElement`) and of the
/// `OmittedScene` it may hold.
///
/// One reader serves the document file and the documents that arrive with
/// commands: both are read from a `JsonValue` by the same rules, so an
/// element that loads from a file is accepted as an argument and the other
/// way round. One writer per record takes a `JsonWriter&` and serves the
/// pretty file form and the compact reply form; they differ only in layout.
///
/// Reading checks the JSON shape only; whether ids are unique, ranges lie
/// inside the text or a type may carry a key is document validation's job.

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "brevane/core/element.hpp"
#include "brevane/core/element_type.hpp"
#include "brevane/format/json_engine.hpp"
#include "brevane/json/json_read.hpp"
#include "brevane/json/json_value.hpp"
#include "brevane/json/json_write.hpp"

namespace brevane::format {

/// How deeply omitted scenes may nest inside one another's elements. Each
/// level takes three levels of JSON nesting, so a parsed tree never comes
/// near it; it bounds the recursion for trees built some other way, failing
/// with "recursion limit exceeded" like the parser.
inline constexpr std::size_t max_omitted_scene_depth = 64;

/// The declared keys of an element, in the order the writer emits them.
/// Every element reader treats exactly these as declared and keeps any other
/// key in `extra_fields`; the user interface's conversion holds the same list
/// (both are checked against tests/fixtures/shared/format/element_keys.json).
inline constexpr std::array<std::string_view, 16> element_keys = {"id",
                                                                  "type",
                                                                  "text",
                                                                  "scene_number",
                                                                  "synopsis",
                                                                  "scene_color",
                                                                  "character_extensions",
                                                                  "styles",
                                                                  "dual_dialogue",
                                                                  "revisions",
                                                                  "page_locks",
                                                                  "omitted_scene",
                                                                  "starts_new_page",
                                                                  "image",
                                                                  "tags",
                                                                  "scene_items"};

/// The reading functions behind the rules below, each storing into `out`
/// only on success.
namespace field_rules {
ReadResult element_type(const JsonValue& json, core::ElementType& out);
ReadResult element(const JsonValue& json, core::ScreenplayElement& out);
ReadResult elements(const JsonValue& json, std::vector<core::ScreenplayElement>& out);
ReadResult omitted_scene(const JsonValue& json, core::OmittedScene& out);
}  // namespace field_rules

/// An element type: its name ("scene_heading" ... "end_of_script"), or a
/// one-key object naming it with null as value. Another kind: "... expected
/// string or map"; an unknown name: "unknown variant `{}`, expected one of"
/// and the fourteen names in order.
inline constexpr FieldRule<core::ElementType, field_rules::element_type> read_element_type{};

/// One element, from an object only ("struct ScreenplayElement"). Keys are
/// visited in ascending byte order and the first bad value fails; then the
/// first absent of "id", "type", "text" fails with "missing field". Every
/// undeclared key is kept with its value in `extra_fields`.
inline constexpr FieldRule<core::ScreenplayElement, field_rules::element> read_element{};

/// A list of elements: an array ("a sequence") of element objects. The first
/// failure fails the whole list, and its message names no entry.
inline constexpr FieldRule<std::vector<core::ScreenplayElement>, field_rules::elements>
    read_elements{};

/// What an omitted scene held: {"text", "styles", "elements", "notes"} or an
/// array of one to four of those values in that order ("struct OmittedScene
/// with 4 elements"); only "text" is required, undeclared keys are dropped.
/// Its elements are read by `read_elements`, recursively.
inline constexpr FieldRule<core::OmittedScene, field_rules::omitted_scene> read_omitted_scene{};

/// Writes the type's name as a JSON string.
void element_type_to_json(JsonWriter& writer, core::ElementType type);

/// Writes one element as an object: "id", "type", "text" always; then
/// "scene_number", "synopsis", "scene_color" when present;
/// "character_extensions", "styles" when not empty; "dual_dialogue" only
/// when true; "revisions", "page_locks" when not empty; "omitted_scene" when
/// present; "starts_new_page" only when true; "image" when present; "tags",
/// "scene_items" when not empty; then `extra_fields` in ascending key order.
void write_element(JsonWriter& writer, const core::ScreenplayElement& element);

/// Writes the elements as an array of `write_element` objects ("[]" when
/// empty; whether to write the key is the caller's choice).
void elements_to_json(JsonWriter& writer, const std::vector<core::ScreenplayElement>& elements);

/// `elements_to_json` taking the elements over: each is released once
/// written and the list's storage after the last, the freed pages handed
/// back to the system every few thousand elements, so that a large script
/// and its text never stand in memory whole together. Leaves `elements`
/// empty.
void elements_to_json_releasing(JsonWriter& writer,
                                std::vector<core::ScreenplayElement>&& elements);

/// Writes an omitted scene as an object: "text", then "styles", "elements"
/// and "notes", each only when not empty.
void write_omitted_scene(JsonWriter& writer, const core::OmittedScene& scene);

}  // namespace brevane::format
