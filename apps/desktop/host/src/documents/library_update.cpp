#include "documents/library_update.hpp"

namespace brevane::host {

core::Result<ProjectRef> library_after_save(const std::filesystem::path&,
                                            const core::BrevaneDocument&) {
  return ProjectRef{};
}

}  // namespace brevane::host
