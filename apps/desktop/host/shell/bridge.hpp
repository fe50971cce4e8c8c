#pragma once
/// The command bridge between the page and the native dispatch: a script
/// message handler with reply named "brevane", and a user script that gives
/// the page `window.__BREVANE_HOST__.invoke(name, args)`.

#include <webkit2/webkit2.h>

namespace brevane::shell {

/// Registers the message handler on `manager` and injects the page's
/// `__BREVANE_HOST__` into the top frame at document start. Every message
/// becomes one `host::CommandRequest`; its answer is delivered on the main
/// thread, whichever thread the command answers from.
void install_command_bridge(WebKitUserContentManager* manager);

}  // namespace brevane::shell
