#pragma once
/// The program's one window: an undecorated GTK window holding the web view
/// that shows the compiled-in user interface.

#include "host_app.hpp"

namespace brevane::shell {

/// Creates the web context (its data kept under the user's data and cache
/// folders, named by the application identifier), registers the page's
/// scheme and the bridge, creates the window "main" from its settings,
/// shows it centred and starts loading its page. Sets `app.main`; `app`
/// must outlive the window.
void open_main_window(HostApp& app);

}  // namespace brevane::shell
