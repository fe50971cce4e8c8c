/*
 * Keeps the page's registrations in one list in the order they were added, and answers by a linear
 * scan which of them hear an event; the caller gets copies, so later changes to the list do not
 * touch them.
 */
#include "event_listeners.hpp"

#include <algorithm>
#include <utility>

namespace brevane::shell {

bool target_hears(const EventTarget& listening, const EventTarget& sent) {
  if (listening.kind == EventTarget::Kind::any) return true;
  return sent.kind == EventTarget::Kind::any || sent == listening;
}

std::uint32_t EventListeners::add(std::string event, EventTarget target, std::uint32_t handler) {
  // Incrementing first makes the first id 1. Clearing leaves the counter alone, so an old id
  // cannot remove a newer registration.
  const std::uint32_t id = ++last_id_;
  listeners_.push_back(EventListener{id, std::move(event), std::move(target), handler});
  return id;
}

void EventListeners::remove(std::string_view event, std::uint32_t id) {
  std::erase_if(listeners_, [&](const EventListener& listener) {
    return listener.id == id && listener.event == event;
  });
}

void EventListeners::clear() {
  listeners_.clear();
}

std::vector<EventListener> EventListeners::hearing(std::string_view event,
                                                   const EventTarget& target) const {
  std::vector<EventListener> out;
  for (const EventListener& listener : listeners_) {
    if (listener.event == event && target_hears(listener.target, target)) out.push_back(listener);
  }
  return out;
}

}  // namespace brevane::shell
