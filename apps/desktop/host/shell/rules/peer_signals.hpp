#pragma once
/// What the page and a co-writer's end hand to a native peer link, read and
/// checked before any of it reaches the WebRTC engine: connection signals
/// (`offer`, `answer`, `ice` with an RTCIceCandidateInit), the session's ICE
/// servers, and the caps on candidates and frames. Also the messages every
/// refusal of a peer link answers with. Pure: no GLib, no GStreamer.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/result.hpp"
#include "brevane/json/json_value.hpp"

namespace brevane::shell {

/// The data channel every link carries.
inline constexpr std::string_view peer_channel_label = "brevane";
/// The most links one window holds at once.
inline constexpr std::size_t max_peer_links = 16;
/// The largest text frame the page may hand to a link, in UTF-8 bytes.
inline constexpr std::size_t max_peer_frame_bytes = 64 * 1024;
/// The longest candidate line a signal may carry.
inline constexpr std::size_t max_candidate_length = 1024;
/// The largest session description a signal may carry.
inline constexpr std::size_t max_description_bytes = 64 * 1024;
/// The channel's low-buffer threshold: the link reports when its buffered
/// amount falls to this.
inline constexpr std::uint64_t peer_low_buffer_bytes = 1024 * 1024;
/// Candidates kept while no remote description is set; more are dropped.
inline constexpr std::size_t max_held_candidates = 256;

/// An ICE candidate in the JSON form of the WebRTC standard.
struct IceCandidateInit {
  std::string candidate;  ///< "candidate:…" or empty (end of candidates)
  std::optional<std::string> sdp_mid;
  std::optional<std::uint32_t> sdp_mline_index;
  std::optional<std::string> username_fragment;
  friend bool operator==(const IceCandidateInit&, const IceCandidateInit&) = default;
};

/// One connection signal, in either direction.
struct PeerSignal {
  enum class Kind { offer, answer, ice };
  Kind kind = Kind::offer;
  std::string sdp;             ///< offer and answer
  IceCandidateInit candidate;  ///< ice
  friend bool operator==(const PeerSignal&, const PeerSignal&) = default;
};

/// One entry of the session's ICE server list, as the signaling service
/// hands it out ({urls: text or list, username?, credential?}).
struct IceServer {
  std::vector<std::string> urls;
  std::string username;
  std::string credential;
};

/// Reads a signal the page relays from the other end: `kind` first, then
/// `sdp` (offer, answer: at most `max_description_bytes`) or `candidate`
/// (ice: its line at most `max_candidate_length`). Fails with one message.
core::Result<PeerSignal> read_peer_signal(const json::JsonValue& json);

/// The signal as JSON text with its keys in the fixed order: {"kind","sdp"}
/// or {"kind","candidate":{"candidate","sdpMid","sdpMLineIndex",
/// "usernameFragment"}}, absent optional fields as null.
std::string write_peer_signal(const PeerSignal& signal);

/// Reads the ICE server list; `urls` may be one text or a list of texts.
core::Result<std::vector<IceServer>> read_ice_servers(const json::JsonValue& json);

/// The engine's settings for `servers`: the first STUN address as
/// "stun://host:port", and every TURN address as
/// "turn(s)://user:password@host:port[?transport=…]" with user and password
/// percent-escaped. Addresses of other schemes are left out.
struct IceServerUris {
  std::optional<std::string> stun;
  std::vector<std::string> turn;
};
IceServerUris ice_server_uris(const std::vector<IceServer>& servers);

/// The media lines of a session description as its `m=` lines list them:
/// each line's `a=mid` value, or empty when it has none.
std::vector<std::string> media_line_ids(std::string_view sdp);

/// The index of the media line a candidate names among `mids`: its
/// `sdpMLineIndex` when given, else the line whose mid is its `sdpMid`.
/// Nothing when it names no existing line.
std::optional<std::uint32_t> candidate_media_line(const IceCandidateInit& candidate,
                                                  const std::vector<std::string>& mids);

/// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or
/// values above U+10FFFF).
bool is_valid_utf8(std::string_view text);

/// The messages a peer link's refusals answer with.
namespace peer_messages {
inline constexpr std::string_view unknown_link = "the peer link is unknown or closed";
inline constexpr std::string_view too_many_links = "a window holds at most 16 peer links";
inline constexpr std::string_view bad_description = "the session description does not parse";
inline constexpr std::string_view description_too_large =
    "the session description is larger than 65536 bytes";
inline constexpr std::string_view unknown_media_line = "the candidate names an unknown media line";
inline constexpr std::string_view candidate_too_long =
    "the candidate is longer than 1024 characters";
inline constexpr std::string_view frame_too_large = "the frame is larger than 65536 bytes";
inline constexpr std::string_view frame_not_text = "the frame is not UTF-8 text";
inline constexpr std::string_view not_open = "the peer link is not open yet";
inline constexpr std::string_view unexpected_offer = "the peer link started the offer itself";
inline constexpr std::string_view unexpected_answer = "the peer link made no offer to answer";
inline constexpr std::string_view engine_missing =
    "peer links need GStreamer's webrtcbin (gstreamer1.0-plugins-bad, gstreamer1.0-nice)";
}  // namespace peer_messages

}  // namespace brevane::shell
