#pragma once
/// The recovery run id: one random id per process, the first part of the name
/// of every recovery copy the process writes. The list of recovery copies
/// leaves out the copies that carry it, so a running program never offers
/// its own unsaved work back to itself.

#include <string>

namespace brevane::host {

/// This process's run id: a random version-4 UUID as 32 lower-case hex
/// digits without hyphens. Made on the first call (safe when several tasks
/// reach it at once) and the same for the life of the process.
const std::string& recovery_session_id();

/// A new random run id in the same form; `recovery_session_id` is the first
/// one of these a process makes.
std::string new_run_id();

}  // namespace brevane::host
