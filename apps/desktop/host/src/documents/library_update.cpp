/*
 * Finds the storage roots, records the saved screenplay in the library and wraps the resulting
 * project for the reply; a failure at either step is passed on.
 */
#include "documents/library_update.hpp"

#include "library/library_snapshot.hpp"

namespace brevane::host {

core::Result<ProjectRef> library_after_save(const std::filesystem::path& path,
                                            const core::BrevaneDocument& document) {
  auto roots = resolve_storage_roots();
  if (!roots) return core::fail(std::move(roots).error());
  auto project = note_saved_screenplay(*roots, path, document);
  if (!project) return core::fail(std::move(project).error());
  return ProjectRef{std::move(project).value()};
}

}  // namespace brevane::host
