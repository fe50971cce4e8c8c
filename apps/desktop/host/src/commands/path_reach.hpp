#pragma once
/// The check behind `bound_path_reach` (brevane/host/path_reach.hpp), run on
/// every path argument a command reads.

#include <string>
#include <string_view>

#include "brevane/core/result.hpp"
#include "brevane/host/path_reach.hpp"

namespace brevane::host {

/// Bounds or frees the reach (`bound_path_reach` bounds it for good; tests
/// free it again).
void set_path_reach_bounded(bool bounded);

/// Whether the reach is bounded.
bool path_reach_bounded();

/// Whether `command` only reads (or shows, or records) its paths; every
/// other command with a path may write there.
bool is_reading_command(std::string_view command);

/// Nothing when the reach is not bounded or `path` lies within it for
/// `command`; otherwise fails with `outside_reach_message`, also for a path
/// whose last component is a link (but for reveal_path and open_pdf).
core::Result<void> check_path_reach(std::string_view command, const std::string& path);

}  // namespace brevane::host
