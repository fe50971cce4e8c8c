// How the engine's reports reach the page: every handler posts its work to
// the main context of the window's links, where it runs only while the link
// is still open; and the data channel's own events (open, close, error, text
// frames, buffer low) with the taking of a channel the other end announced.

#include <string>
#include <utility>

#include "peer_hub.hpp"

namespace brevane::shell {
namespace {

// Holds the link's id and a weak hub, not the link, so a waiting task keeps neither alive and the
// link is looked up afresh when it runs.
struct PostedTask {
  std::weak_ptr<PeerHub> hub;
  std::string link;
  Task run;
};

gboolean run_posted(gpointer data) {
  auto* task = static_cast<PostedTask*>(data);
  if (std::shared_ptr<PeerHub> hub = task->hub.lock()) {
    const auto found = hub->links.find(task->link);
    if (found != hub->links.end() && !found->second->closed) {
      // The copy keeps the record alive if the task, or a page callback it calls, erases the link
      // from the map.
      const LinkRef link = found->second;
      task->run(*hub, *link);
    }
  }
  return G_SOURCE_REMOVE;
}

void delete_posted(gpointer data) {
  delete static_cast<PostedTask*>(data);
}

// Can be queued twice for one channel, by the signal and by `attach_channel`; the flag lets one
// report through. `send` and `begin_close` also depend on it.
void report_open(PeerHub& hub, PeerLink& link) {
  if (link.opened) return;
  link.opened = true;
  if (hub.events.open) hub.events.open(link.id);
}

void on_channel_open(GstWebRTCDataChannel*, gpointer data) {
  post(link_of(data), report_open);
}

// Uses `post_end` because a link the page closed has left `links`, where a task from `post` would
// no longer find it.
void on_channel_close(GstWebRTCDataChannel*, gpointer data) {
  post_end(link_of(data), PeerCloseReason::closed);
}

void on_channel_error(GstWebRTCDataChannel*, GError*, gpointer data) {
  post_end(link_of(data), PeerCloseReason::failed);
}

void on_channel_text(GstWebRTCDataChannel*, gchar* text, gpointer data) {
  if (text == nullptr) return;
  // The copy is needed because the task runs after the signal's emission, when `text` may be gone.
  std::string frame(text);
  if (!is_valid_utf8(frame)) return;
  post(link_of(data), [frame = std::move(frame)](PeerHub& hub, PeerLink& link) mutable {
    if (hub.events.message) hub.events.message(link.id, std::move(frame));
  });
}

// The amount is read when the signal fires, so it may have changed by the time the page hears it.
void on_channel_low(GstWebRTCDataChannel* channel, gpointer data) {
  guint64 buffered = 0;
  g_object_get(channel, "buffered-amount", &buffered, nullptr);
  post(link_of(data), [buffered](PeerHub& hub, PeerLink& link) {
    if (hub.events.buffered_low) hub.events.buffered_low(link.id, buffered);
  });
}

}  // namespace

// The closed flag is tested here to avoid useless work and again in `run_posted`, since the link
// can end while the task waits.
void post(PeerLink& link, Task run) {
  std::shared_ptr<PeerHub> hub = link.hub.lock();
  if (!hub || link.closed) return;
  GSource* source = g_idle_source_new();
  // Idle sources start at a lower priority, behind GTK's redrawing. One shared priority also keeps
  // text frames in the order they were posted.
  g_source_set_priority(source, G_PRIORITY_DEFAULT);
  g_source_set_callback(source, run_posted, new PostedTask{hub, link.id, std::move(run)},
                        delete_posted);
  g_source_attach(source, hub->context);
  g_source_unref(source);
}

// Each result must be released exactly once, by `delete_ref` or `delete_ref_notify`, or the link's
// record is never freed.
gpointer new_ref(const LinkRef& link) {
  return new LinkRef(link);
}
void delete_ref(gpointer data, GClosure*) {
  delete static_cast<LinkRef*>(data);
}
void delete_ref_notify(gpointer data) {
  delete static_cast<LinkRef*>(data);
}
PeerLink& link_of(gpointer data) {
  return **static_cast<LinkRef*>(data);
}

void connect(gpointer instance, const char* signal, GCallback callback, const LinkRef& link) {
  g_signal_connect_data(instance, signal, callback, new_ref(link), delete_ref, GConnectFlags{});
}

void attach_channel(const LinkRef& link, GstWebRTCDataChannel* channel) {
  {
    std::lock_guard lock(link->channel_mutex);
    // `tear_down` sets `closed` before it takes the channel out under this same mutex. So either
    // the flag is seen here and the channel refused, or `tear_down` finds the stored channel and
    // releases it.
    if (link->channel != nullptr || link->closed) return;
    link->channel = GST_WEBRTC_DATA_CHANNEL(g_object_ref(channel));
  }
  g_object_set(channel, "buffered-amount-low-threshold", guint64{peer_low_buffer_bytes}, nullptr);
  connect(channel, "on-open", G_CALLBACK(on_channel_open), link);
  connect(channel, "on-close", G_CALLBACK(on_channel_close), link);
  connect(channel, "on-error", G_CALLBACK(on_channel_error), link);
  connect(channel, "on-message-string", G_CALLBACK(on_channel_text), link);
  connect(channel, "on-buffered-amount-low", G_CALLBACK(on_channel_low), link);
  GstWebRTCDataChannelState state = GST_WEBRTC_DATA_CHANNEL_STATE_CONNECTING;
  // Read after the handlers are connected: a channel that opens in between is then caught by the
  // signal, by this check or by both, but not missed.
  g_object_get(channel, "ready-state", &state, nullptr);
  // A channel announced by the other end may be open already.
  if (state == GST_WEBRTC_DATA_CHANNEL_STATE_OPEN) post(*link, report_open);
}

// Once a channel is stored, further ones the other end announces are ignored by `attach_channel`.
void on_data_channel(GstElement*, GstWebRTCDataChannel* channel, gpointer data) {
  attach_channel(*static_cast<LinkRef*>(data), channel);
}

}  // namespace brevane::shell
