// The negotiation of a link: the offer or answer the engine makes, set as the
// local description and relayed to the other end; the other end's
// description applied, with the candidates that came before it held and
// added after it in order; the engine's own candidates relayed with their
// media line; and a connection the engine gives up on ending the link.

#include <gst/sdp/sdp.h>

#include <string>
#include <utility>

#include "peer_hub.hpp"

namespace brevane::shell {
namespace {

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

}  // namespace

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

void make_description(const LinkRef& link, PeerSignal::Kind kind) {
  const bool offer = kind == PeerSignal::Kind::offer;
  GstPromise* promise = gst_promise_new_with_change_func(offer ? on_offer_made : on_answer_made,
                                                         new_ref(link), delete_ref_notify);
  g_signal_emit_by_name(link->webrtc, offer ? "create-offer" : "create-answer", nullptr, promise);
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

}  // namespace brevane::shell
