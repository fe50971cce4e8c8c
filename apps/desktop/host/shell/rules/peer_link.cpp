#include "peer_link.hpp"

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#define GST_USE_UNSTABLE_API
#include <gst/gst.h>
#include <gst/sdp/sdp.h>
#include <gst/webrtc/webrtc.h>

#include "random_hex.hpp"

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

struct PeerHub {
  PeerLinkEvents events;
  GMainContext* context = nullptr;
  std::chrono::milliseconds close_timeout{};
  std::map<std::string, LinkRef, std::less<>> links;
  // Links the page closed whose other end has not confirmed yet; their ids
  // are gone for the page and they report nothing.
  std::map<std::string, LinkRef, std::less<>> closing;
};

namespace {

using Task = std::function<void(PeerHub&, PeerLink&)>;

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
      const LinkRef link = found->second;
      task->run(*hub, *link);
    }
  }
  return G_SOURCE_REMOVE;
}

void delete_posted(gpointer data) {
  delete static_cast<PostedTask*>(data);
}

// Queues `run` to the hub's main context; it is dropped there when the link
// has ended meanwhile. Idle sources of one priority run in the order queued.
void post(PeerLink& link, Task run) {
  std::shared_ptr<PeerHub> hub = link.hub.lock();
  if (!hub || link.closed) return;
  GSource* source = g_idle_source_new();
  g_source_set_priority(source, G_PRIORITY_DEFAULT);
  g_source_set_callback(source, run_posted, new PostedTask{hub, link.id, std::move(run)},
                        delete_posted);
  g_source_attach(source, hub->context);
  g_source_unref(source);
}

gpointer new_ref(const LinkRef& link) {
  return new LinkRef(link);
}
void delete_ref(gpointer data, GClosure* = nullptr) {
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

std::string random_link_id() {
  if (std::optional<std::string> id = random_hex(12)) return *std::move(id);
  // Without the system's random source, fall back to GLib's generator: ids
  // only need to be unguessable within one window's links.
  static constexpr char digits[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 24; ++i) id += digits[g_random_int_range(0, 16)];
  return id;
}

// Calls `visit` on every element inside `pipeline` made by the factory
// `factory`.
void for_each_element(GstElement* pipeline, const char* factory,
                      const std::function<void(GstElement*)>& visit) {
  GstIterator* children = gst_bin_iterate_recurse(GST_BIN(pipeline));
  GValue item = G_VALUE_INIT;
  bool done = false;
  while (!done) {
    switch (gst_iterator_next(children, &item)) {
      case GST_ITERATOR_OK: {
        auto* element = GST_ELEMENT(g_value_get_object(&item));
        GstElementFactory* made_by = gst_element_get_factory(element);
        if (made_by != nullptr && g_str_equal(GST_OBJECT_NAME(made_by), factory)) visit(element);
        g_value_reset(&item);
        break;
      }
      case GST_ITERATOR_RESYNC:
        gst_iterator_resync(children);
        break;
      default:
        done = true;
    }
  }
  g_value_unset(&item);
  gst_iterator_free(children);
}

gboolean start_flush(GstElement*, GstPad* pad, gpointer) {
  gst_pad_send_event(pad, gst_event_new_flush_start());
  return TRUE;
}

// A channel whose peer stopped reading keeps its sending thread waiting in
// the SCTP encoder for room, and stopping the pipeline would wait for it
// until the association gives up (minutes). Flushing the encoder's inputs
// wakes that thread and drops what it holds.
void flush_sctp_senders(GstElement* pipeline) {
  for_each_element(pipeline, "sctpenc", [](GstElement* encoder) {
    gst_element_foreach_sink_pad(encoder, start_flush, nullptr);
  });
}

GstPadProbeReturn drop_frame(GstPad*, GstPadProbeInfo*, gpointer) {
  return GST_PAD_PROBE_DROP;
}

// The channel queues texts in an app source and closes its stream only once
// that queue has drained, which would send them all first. A probe behind
// the channel's own (which counts what leaves the queue) drops every text
// still queued, so the close goes out at once.
void drop_unsent(GstElement* pipeline) {
  for_each_element(pipeline, "appsrc", [](GstElement* source) {
    GstPad* pad = gst_element_get_static_pad(source, "src");
    if (pad == nullptr) return;
    gst_pad_add_probe(
        pad,
        static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST),
        drop_frame, nullptr, nullptr);
    gst_object_unref(pad);
  });
}

// Ends the link's engine on the main thread. Handlers that still run while
// the pipeline stops find the closed flag and post nothing; every engine
// thread of the link has ended when this returns, and the handlers' own
// references to the record go with the engine's objects.
void tear_down(PeerLink& link) {
  link.closed = true;
  if (link.close_timer != nullptr) {
    g_source_destroy(link.close_timer);
    g_source_unref(link.close_timer);
    link.close_timer = nullptr;
  }
  GstWebRTCDataChannel* channel = nullptr;
  {
    std::lock_guard lock(link.channel_mutex);
    std::swap(channel, link.channel);
  }
  if (link.pipeline != nullptr) {
    // What the channel still buffers is dropped with the pipeline.
    flush_sctp_senders(link.pipeline);
    gst_element_set_state(link.pipeline, GST_STATE_NULL);
  }
  if (channel != nullptr) g_object_unref(channel);
  if (link.pipeline != nullptr) gst_object_unref(link.pipeline);
  link.pipeline = nullptr;
  link.webrtc = nullptr;
}

// Ends the link by itself and reports why; once.
void fail(PeerHub& hub, PeerLink& link, PeerCloseReason reason) {
  const auto found = hub.links.find(link.id);
  if (found == hub.links.end() || link.closed) return;
  const LinkRef keep = found->second;
  hub.links.erase(found);
  tear_down(link);
  if (hub.events.close) hub.events.close(link.id, reason);
}

void post_fail(PeerLink& link, PeerCloseReason reason) {
  post(link, [reason](PeerHub& hub, PeerLink& l) { fail(hub, l, reason); });
}

// Ends a link the page closed, once: the other end confirmed, the
// connection went, or the close time-out ran out.
void finish_close(PeerHub& hub, std::string_view id) {
  const auto found = hub.closing.find(id);
  if (found == hub.closing.end()) return;
  const LinkRef link = found->second;
  hub.closing.erase(found);
  tear_down(*link);
}

struct PostedFinish {
  std::weak_ptr<PeerHub> hub;
  std::string link;
};

gboolean run_finish(gpointer data) {
  const PostedFinish task = *static_cast<PostedFinish*>(data);
  if (std::shared_ptr<PeerHub> hub = task.hub.lock()) finish_close(*hub, task.link);
  return G_SOURCE_REMOVE;
}

void delete_finish(gpointer data) {
  delete static_cast<PostedFinish*>(data);
}

// Attaches `source` to run `finish_close` for `link` on the hub's context.
void attach_finish(GSource* source, PeerLink& link, const std::shared_ptr<PeerHub>& hub) {
  g_source_set_priority(source, G_PRIORITY_DEFAULT);
  g_source_set_callback(source, run_finish, new PostedFinish{hub, link.id}, delete_finish);
  g_source_attach(source, hub->context);
}

// The channel or the connection ended: a link the page closed finishes its
// close, any other one ends by itself with `reason`.
void post_end(PeerLink& link, PeerCloseReason reason) {
  if (!link.closing) return post_fail(link, reason);
  std::shared_ptr<PeerHub> hub = link.hub.lock();
  if (!hub || link.closed) return;
  GSource* source = g_idle_source_new();
  attach_finish(source, link, hub);
  g_source_unref(source);
}

// Drops what the channel still queues and closes it, which tells the other
// end; the link ends when the other end confirms (the channel reports it
// closed) or after the close time-out. A link whose channel never opened
// has nobody to tell and ends at once.
void begin_close(const std::shared_ptr<PeerHub>& hub, const LinkRef& link) {
  GstWebRTCDataChannel* channel = link->current_channel();
  if (channel == nullptr || !link->opened) return tear_down(*link);
  link->closing = true;
  drop_unsent(link->pipeline);
  gst_webrtc_data_channel_close(channel);
  hub->closing.emplace(link->id, link);
  link->close_timer = g_timeout_source_new(static_cast<guint>(hub->close_timeout.count()));
  attach_finish(link->close_timer, *link, hub);
}

// --- the data channel -------------------------------------------------------

void report_open(PeerHub& hub, PeerLink& link) {
  if (link.opened) return;
  link.opened = true;
  if (hub.events.open) hub.events.open(link.id);
}

void on_channel_open(GstWebRTCDataChannel*, gpointer data) {
  post(link_of(data), report_open);
}

void on_channel_close(GstWebRTCDataChannel*, gpointer data) {
  post_end(link_of(data), PeerCloseReason::closed);
}

void on_channel_error(GstWebRTCDataChannel*, GError*, gpointer data) {
  post_end(link_of(data), PeerCloseReason::failed);
}

void on_channel_text(GstWebRTCDataChannel*, gchar* text, gpointer data) {
  if (text == nullptr) return;
  std::string frame(text);
  if (!is_valid_utf8(frame)) return;
  post(link_of(data), [frame = std::move(frame)](PeerHub& hub, PeerLink& link) mutable {
    if (hub.events.message) hub.events.message(link.id, std::move(frame));
  });
}

void on_channel_low(GstWebRTCDataChannel* channel, gpointer data) {
  guint64 buffered = 0;
  g_object_get(channel, "buffered-amount", &buffered, nullptr);
  post(link_of(data), [buffered](PeerHub& hub, PeerLink& link) {
    if (hub.events.buffered_low) hub.events.buffered_low(link.id, buffered);
  });
}

// Takes `channel` as the link's one channel (a reference is added), unless
// the link already has one. Binary frames get no handler: they are dropped.
void attach_channel(const LinkRef& link, GstWebRTCDataChannel* channel) {
  {
    std::lock_guard lock(link->channel_mutex);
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
  g_object_get(channel, "ready-state", &state, nullptr);
  // A channel announced by the other end may be open already.
  if (state == GST_WEBRTC_DATA_CHANNEL_STATE_OPEN) post(*link, report_open);
}

void on_data_channel(GstElement*, GstWebRTCDataChannel* channel, gpointer data) {
  attach_channel(*static_cast<LinkRef*>(data), channel);
}

// --- signals ----------------------------------------------------------------

void on_ice_candidate(GstElement*, guint mline, gchar* candidate, gpointer data) {
  if (candidate == nullptr || *candidate == '\0') return;
  std::string line(candidate);
  if (line.starts_with("a=")) line.erase(0, 2);
  post(link_of(data), [mline, line = std::move(line)](PeerHub& hub, PeerLink& link) {
    PeerSignal signal;
    signal.kind = PeerSignal::Kind::ice;
    signal.candidate.candidate = line;
    signal.candidate.sdp_mline_index = mline;
    if (mline < link.local_mids.size() && !link.local_mids[mline].empty()) {
      signal.candidate.sdp_mid = link.local_mids[mline];
    }
    if (hub.events.signal) hub.events.signal(link.id, signal);
  });
}

void on_connection_state(GstElement* webrtc, GParamSpec*, gpointer data) {
  GstWebRTCPeerConnectionState state = GST_WEBRTC_PEER_CONNECTION_STATE_NEW;
  g_object_get(webrtc, "connection-state", &state, nullptr);
  if (state == GST_WEBRTC_PEER_CONNECTION_STATE_FAILED) {
    post_end(link_of(data), PeerCloseReason::failed);
  }
}

// The description a promise answered with under `field`, or null when the
// promise failed. The caller owns the result.
GstWebRTCSessionDescription* promised_description(GstPromise* promise, const char* field) {
  GstWebRTCSessionDescription* description = nullptr;
  if (gst_promise_wait(promise) == GST_PROMISE_RESULT_REPLIED) {
    const GstStructure* reply = gst_promise_get_reply(promise);
    if (reply != nullptr && gst_structure_has_field(reply, field)) {
      gst_structure_get(reply, field, GST_TYPE_WEBRTC_SESSION_DESCRIPTION, &description, nullptr);
    }
  }
  return description;
}

// Sets the made description as the local one and relays it.
void on_description_made(GstPromise* promise, gpointer data, PeerSignal::Kind kind) {
  PeerLink& link = link_of(data);
  const char* field = kind == PeerSignal::Kind::offer ? "offer" : "answer";
  GstWebRTCSessionDescription* description = promised_description(promise, field);
  gst_promise_unref(promise);
  if (link.closed) {
    if (description != nullptr) gst_webrtc_session_description_free(description);
    return;
  }
  if (description == nullptr) return post_fail(link, PeerCloseReason::failed);
  g_signal_emit_by_name(link.webrtc, "set-local-description", description, nullptr);
  gchar* text = gst_sdp_message_as_text(description->sdp);
  std::string sdp(text);
  g_free(text);
  gst_webrtc_session_description_free(description);
  post(link, [kind, sdp = std::move(sdp)](PeerHub& hub, PeerLink& l) {
    l.local_mids = media_line_ids(sdp);
    PeerSignal signal;
    signal.kind = kind;
    signal.sdp = sdp;
    if (hub.events.signal) hub.events.signal(l.id, signal);
  });
}

void on_offer_made(GstPromise* promise, gpointer data) {
  on_description_made(promise, data, PeerSignal::Kind::offer);
}
void on_answer_made(GstPromise* promise, gpointer data) {
  on_description_made(promise, data, PeerSignal::Kind::answer);
}

void make_description(const LinkRef& link, PeerSignal::Kind kind) {
  const bool offer = kind == PeerSignal::Kind::offer;
  GstPromise* promise = gst_promise_new_with_change_func(offer ? on_offer_made : on_answer_made,
                                                         new_ref(link), delete_ref_notify);
  g_signal_emit_by_name(link->webrtc, offer ? "create-offer" : "create-answer", nullptr, promise);
}

// After the remote description: an offer is answered; a failure ends the link.
void on_remote_set(GstPromise* promise, gpointer data) {
  const LinkRef& link = *static_cast<LinkRef*>(data);
  const bool failed = gst_promise_wait(promise) != GST_PROMISE_RESULT_REPLIED ||
                      (gst_promise_get_reply(promise) != nullptr &&
                       gst_structure_has_field(gst_promise_get_reply(promise), "error"));
  gst_promise_unref(promise);
  if (link->closed) return;
  if (failed) return post_fail(*link, PeerCloseReason::failed);
  if (!link->initiator) make_description(link, PeerSignal::Kind::answer);
}

void add_candidate(PeerLink& link, const IceCandidateInit& candidate, std::uint32_t mline) {
  const std::string line = "a=" + candidate.candidate;
  g_signal_emit_by_name(link.webrtc, "add-ice-candidate", guint{mline}, line.c_str());
}

core::Result<void> apply_description(const LinkRef& link, const PeerSignal& signal) {
  const bool offer = signal.kind == PeerSignal::Kind::offer;
  if (offer && (link->initiator || link->remote_mids)) {
    return core::fail(std::string(peer_messages::unexpected_offer));
  }
  if (!offer && (!link->initiator || !link->offered || link->remote_mids)) {
    return core::fail(std::string(peer_messages::unexpected_answer));
  }
  std::vector<std::string> mids = media_line_ids(signal.sdp);
  GstSDPMessage* sdp = nullptr;
  if (!signal.sdp.starts_with("v=") || mids.empty() ||
      gst_sdp_message_new_from_text(signal.sdp.c_str(), &sdp) != GST_SDP_OK) {
    if (sdp != nullptr) gst_sdp_message_free(sdp);
    return core::fail(std::string(peer_messages::bad_description));
  }
  GstWebRTCSessionDescription* description = gst_webrtc_session_description_new(
      offer ? GST_WEBRTC_SDP_TYPE_OFFER : GST_WEBRTC_SDP_TYPE_ANSWER, sdp);
  GstPromise* promise =
      gst_promise_new_with_change_func(on_remote_set, new_ref(link), delete_ref_notify);
  g_signal_emit_by_name(link->webrtc, "set-remote-description", description, promise);
  gst_webrtc_session_description_free(description);
  // The engine applies its operations in order, so the held candidates can
  // follow the description at once.
  link->remote_mids = std::move(mids);
  for (const IceCandidateInit& held : std::exchange(link->held, {})) {
    if (auto mline = candidate_media_line(held, *link->remote_mids)) {
      add_candidate(*link, held, *mline);
    }
  }
  return {};
}

core::Result<LinkRef> find_link(PeerHub& hub, std::string_view id) {
  const auto found = hub.links.find(id);
  if (found == hub.links.end() || found->second->closed) {
    return core::fail(std::string(peer_messages::unknown_link));
  }
  return found->second;
}

bool engine_ready() {
  static const bool ready = [] {
    if (!gst_init_check(nullptr, nullptr, nullptr)) return false;
    GstElementFactory* factory = gst_element_factory_find("webrtcbin");
    if (factory == nullptr) return false;
    gst_object_unref(factory);
    return true;
  }();
  return ready;
}

}  // namespace

void end_peer_engine() {
  // GStreamer ends its clock and its idle task threads here; it cannot be
  // started again in this process.
  if (gst_is_initialized()) gst_deinit();
}

std::string_view peer_close_reason_name(PeerCloseReason reason) {
  return reason == PeerCloseReason::closed ? "closed" : "failed";
}

PeerLinks::PeerLinks(PeerLinkEvents events, std::chrono::milliseconds close_timeout)
    : hub_(std::make_shared<PeerHub>()) {
  hub_->events = std::move(events);
  hub_->close_timeout = close_timeout;
  hub_->context = g_main_context_ref_thread_default();
}

PeerLinks::~PeerLinks() {
  close_all();
  g_main_context_unref(hub_->context);
}

core::Result<std::string> PeerLinks::open(bool initiator, const std::vector<IceServer>& servers) {
  // Closing links still hold an engine, so they count until they end.
  if (hub_->links.size() + hub_->closing.size() >= max_peer_links) {
    return core::fail(std::string(peer_messages::too_many_links));
  }
  if (!engine_ready()) return core::fail(std::string(peer_messages::engine_missing));
  auto link = std::make_shared<PeerLink>();
  do {
    link->id = random_link_id();
  } while (hub_->links.contains(link->id));
  link->initiator = initiator;
  link->hub = hub_;
  link->pipeline = gst_pipeline_new(nullptr);
  link->webrtc = gst_element_factory_make("webrtcbin", nullptr);
  if (link->pipeline == nullptr || link->webrtc == nullptr) {
    if (link->webrtc != nullptr) gst_object_unref(gst_object_ref_sink(link->webrtc));
    link->webrtc = nullptr;
    tear_down(*link);
    return core::fail(std::string(peer_messages::engine_missing));
  }
  gst_bin_add(GST_BIN(link->pipeline), link->webrtc);
  gst_util_set_object_arg(G_OBJECT(link->webrtc), "bundle-policy", "max-bundle");
  const IceServerUris uris = ice_server_uris(servers);
  if (uris.stun) g_object_set(link->webrtc, "stun-server", uris.stun->c_str(), nullptr);
  for (const std::string& turn : uris.turn) {
    gboolean added = FALSE;
    g_signal_emit_by_name(link->webrtc, "add-turn-server", turn.c_str(), &added);
  }
  // Like a browser, the link notices a silent peer: keep-alives need an
  // answer, and a peer that stops answering fails the connection. No
  // port mapping on the local router is asked for.
  GObject* ice = nullptr;
  g_object_get(link->webrtc, "ice-agent", &ice, nullptr);
  if (ice != nullptr) {
    GObject* agent = nullptr;
    if (g_object_class_find_property(G_OBJECT_GET_CLASS(ice), "agent") != nullptr) {
      g_object_get(ice, "agent", &agent, nullptr);
    }
    if (agent != nullptr) {
      g_object_set(agent, "keepalive-conncheck", TRUE, "upnp", FALSE, nullptr);
      g_object_unref(agent);
    }
    gst_object_unref(ice);
  }
  connect(link->webrtc, "on-ice-candidate", G_CALLBACK(on_ice_candidate), link);
  connect(link->webrtc, "notify::connection-state", G_CALLBACK(on_connection_state), link);
  if (!initiator) connect(link->webrtc, "on-data-channel", G_CALLBACK(on_data_channel), link);
  hub_->links.emplace(link->id, link);

  if (gst_element_set_state(link->pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
    hub_->links.erase(link->id);
    tear_down(*link);
    return core::fail(std::string(peer_messages::engine_missing));
  }
  if (initiator) {
    GstWebRTCDataChannel* channel = nullptr;
    GstStructure* options = gst_structure_new("options", "ordered", G_TYPE_BOOLEAN, TRUE, nullptr);
    const std::string label(peer_channel_label);
    g_signal_emit_by_name(link->webrtc, "create-data-channel", label.c_str(), options, &channel);
    gst_structure_free(options);
    if (channel == nullptr) {
      hub_->links.erase(link->id);
      tear_down(*link);
      return core::fail(std::string(peer_messages::engine_missing));
    }
    attach_channel(link, channel);
    g_object_unref(channel);
    link->offered = true;
    make_description(link, PeerSignal::Kind::offer);
  }
  return link->id;
}

core::Result<void> PeerLinks::signal(std::string_view id, const PeerSignal& signal) {
  core::Result<LinkRef> found = find_link(*hub_, id);
  if (!found) return core::fail(std::move(found).error());
  const LinkRef& link = *found;
  if (signal.kind != PeerSignal::Kind::ice) return apply_description(link, signal);
  const IceCandidateInit& candidate = signal.candidate;
  // An empty candidate marks the end of the other side's candidates.
  if (candidate.candidate.empty()) return {};
  if (!link->remote_mids) {
    if (link->held.size() < max_held_candidates) link->held.push_back(candidate);
    return {};
  }
  const std::optional<std::uint32_t> mline = candidate_media_line(candidate, *link->remote_mids);
  if (!mline) return core::fail(std::string(peer_messages::unknown_media_line));
  add_candidate(*link, candidate, *mline);
  return {};
}

core::Result<std::uint64_t> PeerLinks::send(std::string_view id, std::string_view text) {
  core::Result<LinkRef> found = find_link(*hub_, id);
  if (!found) return core::fail(std::move(found).error());
  if (text.size() > max_peer_frame_bytes) {
    return core::fail(std::string(peer_messages::frame_too_large));
  }
  if (text.find('\0') != std::string_view::npos || !is_valid_utf8(text)) {
    return core::fail(std::string(peer_messages::frame_not_text));
  }
  PeerLink& link = **found;
  GstWebRTCDataChannel* channel = link.current_channel();
  if (channel == nullptr || !link.opened) return core::fail(std::string(peer_messages::not_open));
  const std::string frame(text);
  GError* error = nullptr;
  if (!gst_webrtc_data_channel_send_string_full(channel, frame.c_str(), &error)) {
    std::string message = std::string("could not send: ") + (error ? error->message : "closed");
    g_clear_error(&error);
    return core::fail(std::move(message));
  }
  guint64 buffered = 0;
  g_object_get(channel, "buffered-amount", &buffered, nullptr);
  return std::uint64_t{buffered};
}

core::Result<std::uint64_t> PeerLinks::buffered_amount(std::string_view id) {
  core::Result<LinkRef> found = find_link(*hub_, id);
  if (!found) return core::fail(std::move(found).error());
  GstWebRTCDataChannel* channel = (*found)->current_channel();
  guint64 buffered = 0;
  if (channel != nullptr) g_object_get(channel, "buffered-amount", &buffered, nullptr);
  return std::uint64_t{buffered};
}

core::Result<void> PeerLinks::close(std::string_view id) {
  core::Result<LinkRef> found = find_link(*hub_, id);
  if (!found) return core::fail(std::move(found).error());
  const LinkRef link = *found;
  hub_->links.erase(link->id);
  begin_close(hub_, link);
  return {};
}

void PeerLinks::close_all() {
  auto links = std::exchange(hub_->links, {});
  auto closing = std::exchange(hub_->closing, {});
  for (auto& [id, link] : links) tear_down(*link);
  for (auto& [id, link] : closing) tear_down(*link);
}

std::size_t PeerLinks::size() const {
  return hub_->links.size();
}

std::size_t PeerLinks::closing() const {
  return hub_->closing.size();
}

}  // namespace brevane::shell
