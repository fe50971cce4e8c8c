#pragma once
/// The window plug-in: minimise, maximise, close and destroy the window,
/// move it from the page's title bar, and the close request the page may
/// hold. Also reports size changes to the page.

#include "host_app.hpp"

namespace brevane::shell {

/// Connects the window's close, size and press signals to `app`. Call once,
/// after `app.main` is set.
void connect_window_controls(HostApp& app);

/// A close request, from the system or from the page: while the page listens
/// for `close_requested_event` on the window "main" the window stays and the
/// page is told; otherwise the window is destroyed at once.
void request_close(HostApp& app);

}  // namespace brevane::shell
