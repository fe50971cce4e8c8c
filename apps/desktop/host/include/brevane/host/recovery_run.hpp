#pragma once
/// Recovery copies are named by the run that wrote them, and a page is never
/// offered the copies of its own run. The shell starts a new run when it
/// loads the page afresh after the page's process ended: the copies the dead
/// page wrote then belong to an earlier run and are offered to the new page,
/// as after a crash of the whole program.

namespace brevane::host {

/// Starts a new run: copies written from now on carry a new run id, and
/// those written before are listed as another run's.
void start_new_recovery_run();

}  // namespace brevane::host
