#pragma once
/// Progress steps of the operations that must never leave half a result
/// behind (duplicating a project, issuing a revision, installing an update).
/// Test builds let BREVANE_TEST_KILL_AT=N end the process with SIGKILL at
/// the Nth step it passes, so a test can cut an operation off at any chosen
/// point of its progress, independent of the machine's speed. Other builds
/// compile the steps to nothing.

namespace brevane::host {

/// One step of progress; see the top of the file.
void progress_step();

}  // namespace brevane::host
