#pragma once
/// The round-trip data an FDX import leaves in the document under the kept
/// key `x_fdx`: per record the FDX XML it came from with the record's
/// signature (`FdxRecordRoundTrip`), and for the whole document the root's
/// attributes, every top-level section as written and the part signatures
/// (`FdxRoundTrip`). Export writes a part back from its kept XML while its
/// signature still matches.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/document.hpp"
#include "brevane/fdx/xml_tree.hpp"
#include "brevane/json/json_value.hpp"

namespace brevane::fdx {

/// The kept key all FDX round-trip data lives under.
inline constexpr std::string_view round_trip_key = "x_fdx";

/// The text at `x_fdx` then `key` in a record's kept keys, or none when any
/// step is missing or not of the expected JSON kind.
std::optional<std::string_view> preserved_fdx_text(const core::ExtraFields& fields,
                                                   std::string_view key);

/// `fields` with `x_fdx` set to `round_trip` (other kept keys unchanged).
core::ExtraFields with_round_trip(const core::ExtraFields& fields, json::JsonObject round_trip);

/// The paragraph an element's kept data stands for: its kept `xml` read
/// back, or, for a paragraph kept in the plain form (`plain` true: nothing
/// but its Type and one Text run of the element's printed text, which is
/// most of a script), that paragraph rebuilt from `type` and the element's
/// text. None when the element keeps no usable paragraph.
std::optional<XmlElement> kept_element_paragraph(const core::ScreenplayElement& element);

/// Sets the kept paragraph of an element that is being imported: the plain
/// marker when `paragraph` is exactly the plain form of `type_name` and the
/// element's printed text, else its compact XML under `xml`.
void keep_element_paragraph(json::JsonObject& round_trip, const XmlElement& paragraph,
                            const core::ScreenplayElement& element, std::string_view type_name);

/// Gives every element kept in the plain form its paragraph as `xml`, the
/// form a screenplay file stores, in place of `plain`: the paragraph that
/// `kept_element_paragraph` gave before. The plain form is for memory only;
/// saving calls this. Elements inside omitted scenes too; true when any
/// element changed.
bool write_out_plain_kept_paragraphs(std::vector<core::ScreenplayElement>& elements);

/// A copy of `document` with `write_out_plain_kept_paragraphs` done, for a
/// writer that may not change the document; none when no element keeps the
/// plain form, so that the document is written as it is.
std::optional<core::BrevaneDocument> with_plain_kept_paragraphs_written_out(
    const core::BrevaneDocument& document);

/// Stores the element's current signature under `signature` in its `x_fdx`
/// object; nothing when it has no `x_fdx` object.
void sign_element_round_trip(core::ScreenplayElement& element);

/// Sets `key` to `value` in the element's `x_fdx` object, when it has one.
void set_element_round_trip_text(core::ScreenplayElement& element, std::string_view key,
                                 std::string value);

/// The next element child of the FinalDraft root from `index` on, as the
/// text kept for it (Content without its children), moving `index` past
/// it; none at the end.
std::optional<json::JsonValue> next_kept_node_text(const XmlElement& root, std::size_t& index);

/// The document-level object: root attributes, kept top-level nodes, the
/// settings, title page, Beat Board, script and Story Map signatures, and
/// `unplaced_notes` (the compact XML of the script notes the import could
/// not anchor) when there is at least one. `element_signatures`, when it
/// holds one signature per element, saves computing them again.
json::JsonObject document_round_trip(const XmlElement& root, const core::Project& project,
                                     std::span<const std::string> unplaced_notes = {},
                                     std::span<const std::string_view> element_signatures = {});

}  // namespace brevane::fdx
