// Which of the page's listeners hear an event.

#include "event_listeners.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace brevane::shell {
namespace {

// Checks which listeners an event reaches and what removing them does. One registry is filled and
// then queried step by step, so later checks depend on the ids and removals before them. The
// handler numbers 10 to 15 tell the listeners apart, and this helper lists them in the order the
// registry answers.
std::vector<std::uint32_t> handlers(const std::vector<EventListener>& listeners) {
  std::vector<std::uint32_t> out;
  for (const EventListener& listener : listeners) out.push_back(listener.handler);
  return out;
}

TEST(EventListeners, ListenersHearTheirEventForTheirTarget) {
  EventListeners listeners;
  const std::uint32_t close = listeners.add("window:close-requested", window_target("main"), 10);
  listeners.add("update-progress", any_target(), 11);
  listeners.add("window:resized", window_target("main"), 12);
  listeners.add("window:resized", window_target("other"), 13);
  listeners.add("window:resized", any_target(), 14);
  EXPECT_EQ(close, 1u);

  using Handlers = std::vector<std::uint32_t>;
  // Any-target works from both sides: such a listener hears an event for one window, and an event
  // for any target reaches listeners bound to one window. So main gets 12 and 14, while any target
  // also gets 13.
  EXPECT_EQ(handlers(listeners.hearing("window:resized", window_target("main"))),
            (Handlers{12, 14}));
  EXPECT_EQ(handlers(listeners.hearing("window:resized", any_target())), (Handlers{12, 13, 14}));
  EXPECT_EQ(handlers(listeners.hearing("update-progress", any_target())), (Handlers{11}));
  EXPECT_EQ(handlers(listeners.hearing("update-progress", window_target("main"))), (Handlers{11}));
  EXPECT_TRUE(listeners.hearing("Update-Progress", any_target()).empty());

  // Removal needs the event and the id; ids are not reused.
  listeners.remove("window:resized", close);
  // The id was right but the event name was not, so the listener is still there.
  EXPECT_EQ(listeners.hearing("window:close-requested", window_target("main")).size(), 1u);
  listeners.remove("window:close-requested", close);
  EXPECT_TRUE(listeners.hearing("window:close-requested", window_target("main")).empty());
  listeners.remove("window:close-requested", close);  // twice: no error
  // The five listeners above took ids 1 to 5, so the next is 6 although 1 has been removed.
  EXPECT_EQ(listeners.add("window:close-requested", window_target("main"), 15), 6u);

  listeners.clear();
  EXPECT_TRUE(listeners.hearing("window:resized", any_target()).empty());
}

}  // namespace
}  // namespace brevane::shell
