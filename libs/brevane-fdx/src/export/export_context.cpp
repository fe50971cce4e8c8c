/*
 * Judges what has changed since the import by comparing the kept signatures with the current ones,
 * and reads back the XML kept with a record.
 */
#include "export/export_context.hpp"

#include "brevane/fdx/fdx_round_trip.hpp"
#include "brevane/fdx/xml_reader.hpp"
#include "signature/fdx_signature.hpp"

namespace brevane::fdx {

bool part_changed(const FdxExportContext& context, std::string_view part) {
  const json::JsonValue* kept = context.kept_signatures.find(part);
  if (!kept) return false;
  const json::JsonValue* current = context.current_signatures.find(part);
  return !current || !(*current == *kept);
}

bool story_map_changed(const FdxExportContext& context) {
  // Only the presence of a kept signature is tested here, so one that matches answers false
  // without a look at the page goals.
  if (context.kept_signatures.find("story_map")) return part_changed(context, "story_map");
  return context.no_kept_nodes || !beat_page_goals(context.document->project).empty();
}

std::optional<XmlElement> kept_record_xml(const core::ExtraFields& fields) {
  const auto text = preserved_fdx_text(fields, "xml");
  if (!text) return std::nullopt;
  auto parsed = parse_xml_document(*text);
  if (!parsed) return std::nullopt;
  return std::move(parsed).value();
}

}  // namespace brevane::fdx
