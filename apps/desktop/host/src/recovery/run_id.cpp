#include "recovery/run_id.hpp"

#include "brevane/core/uuid.hpp"

namespace brevane::host {

std::string new_run_id() {
  std::string id;
  for (char c : core::format_uuid(core::new_uuid_v4())) {
    if (c != '-') id += c;
  }
  return id;
}

const std::string& recovery_session_id() {
  // A function-local static is initialised exactly once, also under races.
  static const std::string id = new_run_id();
  return id;
}

}  // namespace brevane::host
