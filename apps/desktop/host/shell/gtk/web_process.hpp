#pragma once
/// The page's web process ending (a crash, or the system taking its memory)
/// never leaves a window that answers nothing. The page is loaded afresh, as
/// a new recovery run, so it offers the copies of the page that died, as
/// after a crash of the whole program. The page reports, once per burst of
/// typing, whether it holds changes no recovery copy or save has kept
/// (`plugin:page|unkept_changes`); the reload passes that on, so the reopened
/// page can say whether its last typing was lost. When the process ends too
/// often (`may_restart_page`), a native message tells the writer, and its one
/// button quits the program.

#include "host_app.hpp"

namespace brevane::shell {

/// The primary text of the message shown when the page is given up.
inline constexpr const char* page_given_up_text = "Brevane stopped working";

/// Watches `app`'s view from now on; the page is loaded from `address`.
void watch_web_process(HostApp& app, std::string address);

}  // namespace brevane::shell
