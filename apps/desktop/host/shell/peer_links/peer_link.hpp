#pragma once
/// Native peer links: each one WebRTC peer connection (GStreamer's
/// `webrtcbin`, bundle policy max-bundle, ICE by libnice) with one ordered,
/// reliable data channel "brevane", speaking standard WebRTC so that the
/// other end may be a browser.
///
/// `PeerLinks` keeps the links of one window under random ids. The page
/// drives them with the connection signals of the session (`offer`,
/// `answer`, `ice`), hands text frames to them and hears back through
/// `PeerLinkEvents`. GStreamer reports on its own threads; every event is
/// delivered on the main context of the thread that made the `PeerLinks`,
/// through an idle source, never from inside a call. No toolkit.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/result.hpp"

#include "peer_signals.hpp"

namespace brevane::shell {

/// Why a link ended by itself: its data channel closed, or the connection
/// (or applying a signal) failed.
enum class PeerCloseReason { closed, failed };

/// The wire text of `reason`: "closed" or "failed".
std::string_view peer_close_reason_name(PeerCloseReason reason);

/// What links report, each with the link's id.
struct PeerLinkEvents {
  /// A local signal to relay to the other end.
  std::function<void(const std::string& link, const PeerSignal& signal)> signal;
  /// The data channel is open; once per link.
  std::function<void(const std::string& link)> open;
  /// One text frame from the other end, valid UTF-8. Binary and invalid
  /// frames are dropped and the link stays up.
  std::function<void(const std::string& link, std::string text)> message;
  /// The channel's buffered amount fell to the 1 MiB threshold.
  std::function<void(const std::string& link, std::uint64_t buffered)> buffered_low;
  /// The link ended by itself; once, never after `close`. The id is gone.
  std::function<void(const std::string& link, PeerCloseReason reason)> close;
};

/// Ends the engine for good when the program ends, after every `PeerLinks`
/// is gone: GStreamer's own threads (its clock, its idle task threads) end
/// with it. No link can be opened afterwards.
void end_peer_engine();

struct PeerHub;

/// How long a closed link waits for the other end to confirm the close
/// before its engine is ended regardless. The other end learns of the close
/// either way; the engine does not always hear its answering reset.
inline constexpr std::chrono::milliseconds peer_close_timeout{2000};

/// The peer links of one window. Main thread only (the thread that made it);
/// destroying it ends every link, and no GStreamer thread of a link outlives
/// that link.
class PeerLinks {
 public:
  explicit PeerLinks(PeerLinkEvents events,
                     std::chrono::milliseconds close_timeout = peer_close_timeout);
  ~PeerLinks();
  PeerLinks(const PeerLinks&) = delete;
  PeerLinks& operator=(const PeerLinks&) = delete;

  /// Opens a link with the session's ICE servers; answers its random id.
  /// The initiator creates the data channel and makes the offer at once
  /// (reported as a `signal` event); the other side waits for the offer.
  /// Fails when `max_peer_links` are open or the engine is missing.
  core::Result<std::string> open(bool initiator, const std::vector<IceServer>& servers);

  /// Applies a signal from the other end. An offer makes the answer (a
  /// `signal` event); candidates that come before the remote description
  /// are held and added after it, in order. Fails, leaving the link as it
  /// was, on an unknown link, a description that does not parse, or a
  /// candidate for a media line the description lacks.
  core::Result<void> signal(std::string_view link, const PeerSignal& signal);

  /// Hands one text frame (at most `max_peer_frame_bytes`) to the open
  /// channel; answers the buffered amount afterwards.
  core::Result<std::uint64_t> send(std::string_view link, std::string_view text);

  /// The channel's buffered amount (0 before the channel exists).
  core::Result<std::uint64_t> buffered_amount(std::string_view link);

  /// Ends the link for the page at once, with no `close` event: its id is
  /// gone and texts still queued are dropped, not sent. The other end is
  /// told (its channel closes); the engine ends when it confirms, or after
  /// the close time-out.
  core::Result<void> close(std::string_view link);

  /// Ends every link at once, closing or not, with no events.
  void close_all();

  /// How many links are open.
  std::size_t size() const;

  /// How many closed links still wait for the other end to confirm.
  std::size_t closing() const;

 private:
  std::shared_ptr<PeerHub> hub_;
};

}  // namespace brevane::shell
