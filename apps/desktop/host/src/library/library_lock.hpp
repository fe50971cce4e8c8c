#pragma once
/// The one lock of the library: every command body that reads
/// "library.json" or "preview-cache.json" in order to write one of them back
/// holds it from that read until its reply is ready, so two such bodies
/// never interleave. It guards no data of its own, is not re-entrant, and a
/// body that throws releases it on the way out (the files are only ever
/// replaced whole, so nothing half-written is left behind).

#include <mutex>

namespace brevane::host {

/// The process-wide library lock.
std::mutex& library_lock();

}  // namespace brevane::host
