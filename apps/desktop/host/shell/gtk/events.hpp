#pragma once
/// Events from the shell to the page: the event plug-in's `listen` and
/// `unlisten`, and sending an event to the listeners that hear it.

#include <string>
#include <string_view>

#include "event_listeners.hpp"
#include "host_app.hpp"

namespace brevane::shell {

/// Raised on the window "main" when it is asked to close while the page
/// listens for it; the window stays until the page destroys it.
inline constexpr std::string_view close_requested_event = "window:close-requested";

/// Raised on the window "main" after its size changed; payload {width, height}.
inline constexpr std::string_view resized_event = "window:resized";

/// Sent to everyone while an update downloads; payload {downloaded, total}.
inline constexpr std::string_view update_progress_event = "update-progress";

/// Runs the page's callback of every listener that hears `event` sent to
/// `target`, with {event, id, payload}; `payload_json` must be JSON text.
/// Main thread only.
void emit_event(HostApp& app, std::string_view event, const EventTarget& target,
                const std::string& payload_json);

/// `emit_event` from any thread: queued to the main thread. `app` must live
/// until the main loop has ended.
void post_event(HostApp& app, std::string event, EventTarget target, std::string payload_json);

/// Whether a listener hears `event` sent to `target`.
bool has_listener(const HostApp& app, std::string_view event, const EventTarget& target);

}  // namespace brevane::shell
