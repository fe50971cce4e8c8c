// libFuzzer target for what a co-writer's end and the page hand to a native
// peer link (build with -fsanitize=fuzzer and without the replay main): the
// connection signals, and the ICE server list the signaling service gives.
//
// The first byte picks the reader (0: signal, 1: ICE servers); the rest is
// JSON text. Any input must give a value or one message, never crash; a
// signal read back from its own written form must come out the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "brevane/json/json_parse.hpp"
#include "peer_signals.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brevane;
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  auto json = json::parse_json(text);
  if (!json) return 0;
  if (data[0] % 2 == 0) {
    auto signal = shell::read_peer_signal(*json);
    if (!signal) {
      if (signal.error().empty()) std::abort();
      return 0;
    }
    if (signal->candidate.candidate.size() > shell::max_candidate_length) std::abort();
    if (signal->sdp.size() > shell::max_description_bytes) std::abort();
    auto written = json::parse_json(shell::write_peer_signal(*signal));
    if (!written) std::abort();
    auto again = shell::read_peer_signal(*written);
    if (!again || !(*again == *signal)) std::abort();
    // Media-line lookups on the description must stay inside its lines.
    const auto mids = shell::media_line_ids(signal->sdp);
    if (auto line = shell::candidate_media_line(signal->candidate, mids);
        line && *line >= mids.size())
      std::abort();
  } else {
    auto servers = shell::read_ice_servers(*json);
    if (!servers) {
      if (servers.error().empty()) std::abort();
      return 0;
    }
    const auto uris = shell::ice_server_uris(*servers);
    if (uris.stun && !uris.stun->starts_with("stun://")) std::abort();
    for (const auto& turn : uris.turn) {
      if (!turn.starts_with("turn://") && !turn.starts_with("turns://")) std::abort();
    }
  }
  return 0;
}
