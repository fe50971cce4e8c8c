#pragma once
/// The update commands over the registered `Updates` state: `update_check`,
/// `update_download` (sending "update-progress") and `update_install`. The
/// state's lock is held only for the short steps that read or change it,
/// never across a request, a download or an install.

#include <cstdint>
#include <optional>

#include "brevane/host/dispatch.hpp"
#include "commands/arguments.hpp"

namespace brevane::host {

Reply update_check_command(const Invocation& call);
Reply update_download_command(const Invocation& call);
Reply update_install_command(const Invocation& call);

/// One "update-progress" payload.
struct UpdateProgress {
  std::uint64_t downloaded = 0;
  std::optional<std::uint64_t> total;
  bool operator==(const UpdateProgress&) const = default;
};

/// When a download reports its progress: the step is one hundredth of the
/// announced total (at least 1), or 262,144 bytes without one; an event goes
/// out once the bytes since the last event reach the step, and when the
/// announced total is reached.
struct ProgressSteps {
  std::uint64_t downloaded = 0;
  std::uint64_t last_sent = 0;
  /// Adds a chunk; answers the event to send, if any.
  std::optional<UpdateProgress> add(std::uint64_t chunk, std::optional<std::uint64_t> total);
};

/// {"downloaded":…,"total":…|null}
std::string update_progress_json(const UpdateProgress& progress);

}  // namespace brevane::host
