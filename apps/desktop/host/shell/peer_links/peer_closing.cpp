// Ending a link. A link that fails or loses its channel ends by itself and
// reports why, once. A link the page closes leaves the page's table at once
// but keeps its engine until the other end confirms the close or the close
// time-out runs out, so that the other end hears of it; what its channel
// still queued is dropped first, and the SCTP sender is woken so that
// stopping the pipeline does not wait on a peer that stopped reading.

#include <string>
#include <string_view>
#include <utility>

#include "peer_hub.hpp"

namespace brevane::shell {
namespace {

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

// Ends the link by itself and reports why; once.
void fail(PeerHub& hub, PeerLink& link, PeerCloseReason reason) {
  const auto found = hub.links.find(link.id);
  if (found == hub.links.end() || link.closed) return;
  const LinkRef keep = found->second;
  hub.links.erase(found);
  tear_down(link);
  if (hub.events.close) hub.events.close(link.id, reason);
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

}  // namespace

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

void post_fail(PeerLink& link, PeerCloseReason reason) {
  post(link, [reason](PeerHub& hub, PeerLink& l) { fail(hub, l, reason); });
}

void post_end(PeerLink& link, PeerCloseReason reason) {
  if (!link.closing) return post_fail(link, reason);
  std::shared_ptr<PeerHub> hub = link.hub.lock();
  if (!hub || link.closed) return;
  GSource* source = g_idle_source_new();
  attach_finish(source, link, hub);
  g_source_unref(source);
}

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

}  // namespace brevane::shell
