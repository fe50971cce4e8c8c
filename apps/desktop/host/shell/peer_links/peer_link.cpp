// The native peer links of co-writing: the engine behind `PeerLinks`, which
// the window's page drives through its host functions because its web view
// has no WebRTC of its own. Each link is one GStreamer pipeline holding one
// `webrtcbin` with one ordered, reliable data channel, so that the other end
// may be a browser. This file opens links (the engine started once per
// process, the ICE servers set, the initiator's channel and offer made),
// hands them the other end's signals and the page's text frames, and closes
// them; the engine's reports come back through peer_events.cpp,
// peer_signalling.cpp and peer_closing.cpp (peer_hub.hpp says how the work
// is split between GStreamer's threads and the main thread).

#include "peer_link.hpp"

#include <optional>
#include <string>
#include <utility>

#include "peer_hub.hpp"
#include "random_hex.hpp"

namespace brevane::shell {
namespace {

std::string random_link_id() {
  if (std::optional<std::string> id = random_hex(12)) return *std::move(id);
  // Without the system's random source, fall back to GLib's generator: ids
  // only need to be unguessable within one window's links.
  static constexpr char digits[] = "0123456789abcdef";
  std::string id;
  for (int i = 0; i < 24; ++i) id += digits[g_random_int_range(0, 16)];
  return id;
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
