#pragma once
/// The recovery run id: one random id per page run, the first part of the
/// name of every recovery copy written meanwhile. The list of recovery copies
/// leaves out the copies that carry it, so a running page never offers its
/// own unsaved work back to itself. A page that is loaded afresh after its
/// process ended starts a new run (`start_new_recovery_run`), so the copies
/// of the page that died are offered to the one that replaces it.

#include <string>

namespace brevane::host {

/// The current run id: a random version-4 UUID as 32 lower-case hex digits
/// without hyphens. Made on the first call and the same until the next
/// `start_new_recovery_run`; safe when several tasks reach it at once.
std::string recovery_session_id();

/// A new random run id in the same form.
std::string new_run_id();

}  // namespace brevane::host
