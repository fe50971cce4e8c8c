/*
 * Compares a document part's signature with the kept one: without a kept signature it counts as
 * unchanged, without a current one as changed.
 */
#include "brevane/fdx/export_context.hpp"

namespace brevane::fdx {

bool part_changed(const FdxExportContext& context, std::string_view part) {
  const json::JsonValue* kept = context.kept_signatures.find(part);
  if (!kept) return false;
  const json::JsonValue* current = context.current_signatures.find(part);
  return !current || !(*current == *kept);
}

}  // namespace brevane::fdx
