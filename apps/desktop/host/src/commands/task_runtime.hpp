#pragma once
/// The asynchronous runtime behind the task commands: a pool for command
/// tasks and a separate pool for blocking work (downloads), so a slow
/// download never holds up a save or an export.

#include <functional>

namespace brevane::host {

/// Runs `job` as a detached task on the command pool.
void spawn_task(std::function<void()> job);

/// Runs `job` on the pool for blocking work and waits for it to finish.
/// Called from inside a task.
void run_blocking(const std::function<void()>& job);

}  // namespace brevane::host
