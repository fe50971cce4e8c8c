// Connection signals and ICE servers as the page hands them to a peer link,
// and the checks made before the engine sees them.

#include "peer_signals.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brevane/json/json_parse.hpp"

namespace brevane::shell {
namespace {

core::Result<PeerSignal> read(const std::string& text) {
  auto json = json::parse_json(text);
  EXPECT_TRUE(json.ok()) << text;
  return read_peer_signal(*json);
}

TEST(PeerSignals, ReadsAndRefusesSignals) {
  struct Case {
    const char* name;
    std::string json;
    std::string message;  // empty: read
  };
  const std::string long_line = "candidate:" + std::string(9990, '1');
  const std::string huge_sdp = "v=0\\r\\n" + std::string(65536, 'x');
  const std::vector<Case> cases{
      {"offer", R"({"kind":"offer","sdp":"v=0\r\n"})", ""},
      {"answer", R"({"kind":"answer","sdp":""})", ""},
      {"ice with every field",
       R"({"kind":"ice","candidate":{"candidate":"candidate:1 1 udp 1 127.0.0.1 9 typ host",)"
       R"("sdpMid":"0","sdpMLineIndex":0,"usernameFragment":"ab"}})",
       ""},
      {"ice with nulls",
       R"({"kind":"ice","candidate":{"candidate":"","sdpMid":null,)"
       R"("sdpMLineIndex":null,"usernameFragment":null}})",
       ""},
      {"candidate of 10,000 characters",
       R"({"kind":"ice","candidate":{"candidate":")" + long_line + R"(","sdpMLineIndex":0}})",
       "the candidate is longer than 1024 characters"},
      {"description over the cap", R"({"kind":"offer","sdp":")" + huge_sdp + R"("})",
       "the session description is larger than 65536 bytes"},
      {"unknown kind", R"({"kind":"bye"})",
       "unknown variant `bye`, expected one of `offer`, `answer`, `ice`"},
      {"offer without sdp", R"({"kind":"offer"})", "missing field `sdp`"},
      {"ice without candidate", R"({"kind":"ice"})", "missing field `candidate`"},
      {"negative line index", R"({"kind":"ice","candidate":{"candidate":"","sdpMLineIndex":-1}})",
       "invalid value: integer `-1`, expected u32"},
      {"not an object", R"("offer")",
       "invalid type: string \"offer\", expected a connection signal"},
  };
  for (const Case& c : cases) {
    const core::Result<PeerSignal> signal = read(c.json);
    if (c.message.empty()) {
      EXPECT_TRUE(signal.ok()) << c.name << ": " << (signal ? "" : signal.error());
    } else {
      ASSERT_FALSE(signal.ok()) << c.name;
      EXPECT_EQ(signal.error(), c.message) << c.name;
    }
  }
}

TEST(PeerSignals, WritesKindFirstAndReadsBack) {
  PeerSignal ice;
  ice.kind = PeerSignal::Kind::ice;
  ice.candidate = {"candidate:1 1 udp 5 127.0.0.1 4000 typ host", "0", 0u, std::nullopt};
  EXPECT_EQ(write_peer_signal(ice),
            R"({"kind":"ice","candidate":{"candidate":"candidate:1 1 udp 5 127.0.0.1 4000 typ )"
            R"(host","sdpMid":"0","sdpMLineIndex":0,"usernameFragment":null}})");
  PeerSignal offer;
  offer.sdp = "v=0\r\n";
  EXPECT_EQ(write_peer_signal(offer), R"({"kind":"offer","sdp":"v=0\r\n"})");
  for (const PeerSignal& signal : {ice, offer}) {
    const core::Result<PeerSignal> back = read(write_peer_signal(signal));
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(*back, signal);
  }
}

TEST(PeerSignals, IceServersBecomeEngineAddresses) {
  auto json = json::parse_json(
      R"([{"urls":"stun:stun.example.org:3478"},{"urls":["stun:second.example.org"]},)"
      R"({"urls":["turn:turn.example.org:3478?transport=udp","turns:turn.example.org:443"],)"
      R"("username":"1700000000:writer","credential":"p@ss/word"},{"urls":"https://x"}])");
  ASSERT_TRUE(json.ok());
  const auto servers = read_ice_servers(*json);
  ASSERT_TRUE(servers.ok()) << servers.error();
  const IceServerUris uris = ice_server_uris(*servers);
  EXPECT_EQ(uris.stun, "stun://stun.example.org:3478");
  EXPECT_EQ(uris.turn, (std::vector<std::string>{
                           "turn://1700000000%3Awriter:p%40ss%2Fword@turn.example.org:3478?"
                           "transport=udp",
                           "turns://1700000000%3Awriter:p%40ss%2Fword@turn.example.org:443"}));

  auto bad = json::parse_json(R"([{"urls":7}])");
  ASSERT_TRUE(bad.ok());
  const auto refused = read_ice_servers(*bad);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "invalid type: integer `7`, expected a text or a list of texts");
}

TEST(PeerSignals, CandidatesNameExistingMediaLines) {
  const std::vector<std::string> mids = media_line_ids(
      "v=0\r\no=- 1 1 IN IP4 0.0.0.0\r\nm=application 9 UDP/DTLS/SCTP webrtc-datachannel"
      "\r\na=mid:data\r\nm=audio 9 RTP 0\r\n");
  EXPECT_EQ(mids, (std::vector<std::string>{"data", ""}));
  struct Case {
    std::optional<std::string> mid;
    std::optional<std::uint32_t> index;
    std::optional<std::uint32_t> line;
  };
  const std::vector<Case> cases{
      {std::nullopt, 1u, 1u},
      {"data", std::nullopt, 0u},
      {"nope", std::nullopt, std::nullopt},
      {"data", 2u, std::nullopt},
      {std::nullopt, std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const IceCandidateInit candidate{"candidate:x", c.mid, c.index, std::nullopt};
    EXPECT_EQ(candidate_media_line(candidate, mids), c.line)
        << c.mid.value_or("-") << " " << (c.index ? std::to_string(*c.index) : "-");
  }
}

TEST(PeerSignals, OnlyWellFormedUtf8IsText) {
  const std::vector<std::pair<std::string, bool>> cases{
      {"plain", true},
      {"\xC3\xA9\xE2\x80\x94\xF0\x9F\x8E\xAC", true},  // é — 🎬
      {"\xC3", false},                                 // cut short
      {"\xC0\xAF", false},                             // overlong
      {"\xED\xA0\x80", false},                         // a surrogate
      {"\xF4\x90\x80\x80", false},                     // above U+10FFFF
      {"\xFF", false},
  };
  for (const auto& [text, valid] : cases) EXPECT_EQ(is_valid_utf8(text), valid) << text;
}

}  // namespace
}  // namespace brevane::shell
