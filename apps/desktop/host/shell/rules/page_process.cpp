/*
 * Decides from a directory listing whether to render in software, and from recent process ends
 * whether to reload the page.
 */
#include "page_process.hpp"

#include <system_error>

namespace brevane::shell {

bool needs_software_rendering(const std::filesystem::path& dri_dir) {
  std::error_code error;
  std::filesystem::directory_iterator it(dri_dir, error);
  if (error) return true;
  for (const std::filesystem::directory_entry& entry : it) {
    if (entry.path().filename().string().starts_with("renderD")) return false;
  }
  return true;
}

bool may_restart_page(PageRestarts& restarts, std::int64_t now_ms) {
  // An end exactly 60000 ms old is dropped: after ends at 0, 10000 and 20000, a fourth at 59999 is
  // refused but one at 60000 is allowed.
  while (!restarts.ends.empty() && now_ms - restarts.ends.front() >= restart_span_ms) {
    restarts.ends.pop_front();
  }
  restarts.ends.push_back(now_ms);
  return static_cast<int>(restarts.ends.size()) <= max_page_restarts;
}

std::string restarted_page_address(std::string_view address, bool unkept_changes) {
  std::string restarted(address);
  restarted += unkept_changes ? "?restarted=lost" : "?restarted=kept";
  return restarted;
}

}  // namespace brevane::shell
