#pragma once
/// What the shell does about the page's web process: how it renders where
/// the machine has no graphics hardware, and how often the page is loaded
/// again after its process ended before the program gives up. Pure: no GTK,
/// no WebKit.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

namespace brevane::shell {

/// Whether the page must be drawn without hardware acceleration: true when
/// `dri_dir` (normally "/dev/dri") holds no render node ("renderD*"), as on
/// a machine without a GPU or under a virtual X server. There WebKit's GL
/// path runs on a software rasteriser, which is slow and has brought the web
/// process down; drawing without GL avoids it.
bool needs_software_rendering(const std::filesystem::path& dri_dir);

/// How many times the page is loaded again after its process ended, within
/// `restart_span_ms`; the next end within the span gives up.
inline constexpr int max_page_restarts = 3;
inline constexpr std::int64_t restart_span_ms = 60'000;

/// The ends of the page's process so far, as times on a monotonic clock in
/// milliseconds, oldest first; only those within the span are kept.
struct PageRestarts {
  std::deque<std::int64_t> ends;
};

/// Records an end of the page's process at `now_ms` and answers whether the
/// page may be loaded again: at most `max_page_restarts` ends within any
/// `restart_span_ms`.
bool may_restart_page(PageRestarts& restarts, std::int64_t now_ms);

/// The address a page is loaded from again after its process ended:
/// `address` with the mark "restarted", whose value tells the new page whether
/// its predecessor held typing that neither a recovery copy nor a save had
/// kept ("lost") or not ("kept"), so that its notice claims no more than came back.
std::string restarted_page_address(std::string_view address, bool unkept_changes);

}  // namespace brevane::shell
