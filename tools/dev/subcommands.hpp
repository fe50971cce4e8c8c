#pragma once
// The subcommands of brevane-dev; each returns the process exit status.

#include <string>

namespace brevane::dev {

/// Reads FILE, parses it as JSON and prints the tree pretty-printed, or the
/// parser's message on stderr.
int json_check(const std::string& path);

}  // namespace brevane::dev
