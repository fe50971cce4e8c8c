#pragma once
/// The working state of one FDX export, built by the driver and read by the
/// body and the section writers: the kept parts of an earlier import, the
/// signatures of the document's parts then and now, and the page and length
/// of every scene.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "brevane/core/document.hpp"
#include "brevane/fdx/xml_tree.hpp"
#include "brevane/json/json_value.hpp"

namespace brevane::fdx {

/// One export's state; lives for the call.
struct FdxExportContext {
  /// The FinalDraft root's attributes in writing order.
  std::vector<XmlAttribute> root_attributes;
  /// The kept top-level sections, in the imported file's order; the body
  /// takes them over.
  std::vector<XmlElement> kept_nodes;
  /// What the file cannot carry; filled after the body.
  std::vector<std::string> left_out;
  const core::BrevaneDocument* document = nullptr;
  /// Scene heading index to (page label, length in eighths as text).
  std::unordered_map<std::size_t, std::pair<std::string, std::string>> scene_properties;
  /// The part signatures stored at import; empty without.
  json::JsonObject kept_signatures;
  /// The part signatures now.
  json::JsonObject current_signatures;
  /// No kept section was usable when the context was built.
  bool no_kept_nodes = true;
};

/// True when a signature of `part` was kept and the current one is missing
/// or differs; a part without a kept signature counts as unchanged.
bool part_changed(const FdxExportContext& context, std::string_view part);

/// Whether the Story Map must be written again: by its kept signature when
/// there is one, else always for a document without kept sections, else
/// when some beat has a page goal.
bool story_map_changed(const FdxExportContext& context);

/// The record's kept `xml` parsed, or none when missing or not XML.
std::optional<XmlElement> kept_record_xml(const core::ExtraFields& fields);

}  // namespace brevane::fdx
