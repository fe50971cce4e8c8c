#pragma once
/// The bridge between the page and the native side: a script message
/// handler with reply named "brevane", and the shell's script in the top
/// frame that gives the page `window.__BREVANE_HOST__` (page_script.js).
///
/// Every message is checked against the permission table first: program
/// commands go to `host::dispatch_invoke`, permitted host functions to their
/// plug-in, everything else is refused with its message.

#include <webkit2/webkit2.h>

#include "host_app.hpp"

namespace brevane::shell {

/// Registers the message handler on `manager` and injects the page script
/// into the top frame at document start, with a fresh token in
/// `app.bridge_token`. Answers are delivered on the main thread, whichever
/// thread a command answers from. `app` must outlive `manager`.
void install_command_bridge(HostApp& app, WebKitUserContentManager* manager);

}  // namespace brevane::shell
