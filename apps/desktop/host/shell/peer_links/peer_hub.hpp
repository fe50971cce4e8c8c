#pragma once
/// The inside of the peer links, shared by their files and by nothing else:
/// the record of one link, the hub that holds a window's links, and the
/// steps the engine's handlers and `PeerLinks` take on them.
///
/// Threads: GStreamer calls the handlers on its own threads. A handler
/// touches only what is safe there (the closed flags, the channel under its
/// mutex) and hands the rest to the main context with `post`; everything
/// else runs on the main thread, the one that made the `PeerLinks`.
///
/// peer_events.cpp: posting to the main context and the data channel's
/// events; peer_signalling.cpp: offers, answers, candidates and the
/// connection's state; peer_closing.cpp: tearing a link down and the close
/// handshake; peer_link.cpp: `PeerLinks` itself.

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#define GST_USE_UNSTABLE_API
#include <gst/gst.h>
#include <gst/webrtc/webrtc.h>

#include "brevane/core/result.hpp"
#include "peer_link.hpp"
#include "peer_signals.hpp"

namespace brevane::shell {

struct PeerLink;
using LinkRef = std::shared_ptr<PeerLink>;

// One link. Engine callbacks hold a `LinkRef` of their own, so the record
// outlives every callback; the engine itself is torn down on the main thread
// only (`tear_down`), after which no callback runs again.
struct PeerLink {
  std::string id;
  bool initiator = false;
  std::weak_ptr<PeerHub> hub;
  GstElement* pipeline = nullptr;
  GstElement* webrtc = nullptr;
  std::atomic<bool> closed{false};
  // Closed by the page, waiting for the other end to confirm.
  std::atomic<bool> closing{false};

  std::mutex channel_mutex;  // the channel is set on an engine thread
  GstWebRTCDataChannel* channel = nullptr;

  // Main thread only.
  std::optional<std::vector<std::string>> remote_mids;
  std::vector<std::string> local_mids;
  std::vector<IceCandidateInit> held;
  bool offered = false;
  bool opened = false;
  GSource* close_timer = nullptr;

  GstWebRTCDataChannel* current_channel() {
    std::lock_guard lock(channel_mutex);
    return channel;
  }
};

// The links of one `PeerLinks`; engine callbacks reach it through weak
// references, so a callback that outlives the window finds nothing.
struct PeerHub {
  PeerLinkEvents events;
  GMainContext* context = nullptr;
  std::chrono::milliseconds close_timeout{};
  std::map<std::string, LinkRef, std::less<>> links;
  // Links the page closed whose other end has not confirmed yet; their ids
  // are gone for the page and they report nothing.
  std::map<std::string, LinkRef, std::less<>> closing;
};

// --- posting to the main context and the data channel (peer_events.cpp) ----

using Task = std::function<void(PeerHub&, PeerLink&)>;

// Queues `run` to the hub's main context; it is dropped there when the link
// has ended meanwhile. Idle sources of one priority run in the order queued.
void post(PeerLink& link, Task run);

// A reference to `link` of its own for an engine callback, and its release
// in the two shapes GLib's destroy notifiers take.
gpointer new_ref(const LinkRef& link);
void delete_ref(gpointer data, GClosure* closure = nullptr);
void delete_ref_notify(gpointer data);
// The link a callback's reference holds.
PeerLink& link_of(gpointer data);

// Connects `callback` to `signal` of `instance` with a reference to `link`,
// released with the connection.
void connect(gpointer instance, const char* signal, GCallback callback, const LinkRef& link);

// Takes `channel` as the link's one channel (a reference is added), unless
// the link already has one. Binary frames get no handler: they are dropped.
void attach_channel(const LinkRef& link, GstWebRTCDataChannel* channel);

// The "on-data-channel" handler of the answering side.
void on_data_channel(GstElement* webrtc, GstWebRTCDataChannel* channel, gpointer data);

// --- offers, answers and candidates (peer_signalling.cpp) ------------------

// The "on-ice-candidate" and "notify::connection-state" handlers.
void on_ice_candidate(GstElement* webrtc, guint mline, gchar* candidate, gpointer data);
void on_connection_state(GstElement* webrtc, GParamSpec* property, gpointer data);

// Asks the engine for the offer or the answer; it is set as the local
// description and relayed as a `signal` event when made.
void make_description(const LinkRef& link, PeerSignal::Kind kind);

// Applies the other end's offer or answer, then the candidates held for it.
core::Result<void> apply_description(const LinkRef& link, const PeerSignal& signal);

// Adds one candidate of the other end on media line `mline`.
void add_candidate(PeerLink& link, const IceCandidateInit& candidate, std::uint32_t mline);

// --- ending a link (peer_closing.cpp) --------------------------------------

// Ends the link's engine on the main thread. Handlers that still run while
// the pipeline stops find the closed flag and post nothing; every engine
// thread of the link has ended when this returns, and the handlers' own
// references to the record go with the engine's objects.
void tear_down(PeerLink& link);

// Ends the link by itself on the main thread and reports why; once.
void post_fail(PeerLink& link, PeerCloseReason reason);

// The channel or the connection ended: a link the page closed finishes its
// close, any other one ends by itself with `reason`.
void post_end(PeerLink& link, PeerCloseReason reason);

// Drops what the channel still queues and closes it, which tells the other
// end; the link ends when the other end confirms (the channel reports it
// closed) or after the close time-out. A link whose channel never opened
// has nobody to tell and ends at once.
void begin_close(const std::shared_ptr<PeerHub>& hub, const LinkRef& link);

}  // namespace brevane::shell
