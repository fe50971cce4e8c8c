#pragma once
/// The page's event listeners as the shell keeps them: which events the page
/// listens to, for which target, and which of its callbacks runs. Pure; the
/// delivery into the page lives in events.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brevane::shell {

/// Whom an event is meant for, or whose events a listener wants.
struct EventTarget {
  enum class Kind { any, window };
  Kind kind = Kind::any;
  std::string label;  ///< the window's label for `window`
  friend bool operator==(const EventTarget&, const EventTarget&) = default;
};

/// Everyone.
inline EventTarget any_target() {
  return {};
}
/// The window labelled `label`.
inline EventTarget window_target(std::string label) {
  return {EventTarget::Kind::window, std::move(label)};
}

/// One registration of the page.
struct EventListener {
  std::uint32_t id;       ///< the event id the page received from `listen`
  std::string event;      ///< the event name
  EventTarget target;     ///< whose events
  std::uint32_t handler;  ///< the page's callback id
};

/// Whether a listener for `listening` hears an event sent to `sent`: a
/// listener for everyone hears every event; a window's listener hears the
/// events for everyone and those for its own window.
bool target_hears(const EventTarget& listening, const EventTarget& sent);

/// The registrations of the page; main-thread only.
class EventListeners {
 public:
  /// Registers `handler` for `event` sent to `target`; returns the new id
  /// (never 0, never reused within a run).
  std::uint32_t add(std::string event, EventTarget target, std::uint32_t handler);

  /// Removes the registration `id` of `event`; an unknown id is no error.
  void remove(std::string_view event, std::uint32_t id);

  /// Forgets every registration (the page went away or reloads).
  void clear();

  /// The registrations that hear `event` sent to `target`, in the order they
  /// were made.
  std::vector<EventListener> hearing(std::string_view event, const EventTarget& target) const;

 private:
  std::vector<EventListener> listeners_;
  std::uint32_t last_id_ = 0;
};

}  // namespace brevane::shell
