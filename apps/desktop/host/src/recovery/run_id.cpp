#include "recovery/run_id.hpp"

#include <mutex>

#include "brevane/core/uuid.hpp"
#include "brevane/host/recovery_run.hpp"

namespace brevane::host {
namespace {

// Commands reach the id from worker threads while the shell may start a new
// run on its own thread.
std::mutex run_mutex;
std::string current_run;

}  // namespace

std::string new_run_id() {
  std::string id;
  for (char c : core::format_uuid(core::new_uuid_v4())) {
    if (c != '-') id += c;
  }
  return id;
}

std::string recovery_session_id() {
  const std::lock_guard lock(run_mutex);
  if (current_run.empty()) current_run = new_run_id();
  return current_run;
}

void start_new_recovery_run() {
  const std::lock_guard lock(run_mutex);
  current_run = new_run_id();
}

}  // namespace brevane::host
