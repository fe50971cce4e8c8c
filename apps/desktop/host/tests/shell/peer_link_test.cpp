// Two native peer links in one process, host and guest, talking over
// loopback with their signals relayed by the test as the page would.

#include "peer_link.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace brevane::shell {
namespace {

using namespace std::chrono_literals;

// Runs the main context until `done` holds; the deadline only guards
// against a hang.
bool run_until(const std::function<bool()>& done,
               std::chrono::seconds limit = std::chrono::seconds(120)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  const guint wake = g_timeout_add(
      100, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  bool reached = done();
  while (!reached && std::chrono::steady_clock::now() < deadline) {
    g_main_context_iteration(nullptr, TRUE);
    reached = done();
  }
  g_source_remove(wake);
  return reached;
}

std::set<std::string> thread_ids() {
  std::set<std::string> ids;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
    ids.insert(entry.path().filename());
  }
  return ids;
}

struct Side {
  std::unique_ptr<PeerLinks> links;
  std::string id;
  Side* other = nullptr;
  bool open = false;
  std::vector<std::string> frames;
  std::vector<std::uint64_t> lows;
  std::optional<PeerCloseReason> closed;
  std::vector<std::string> relay_errors;

  std::size_t bytes() const {
    std::size_t total = 0;
    for (const std::string& frame : frames) total += frame.size();
    return total;
  }
};

PeerLinkEvents events_of(Side& side) {
  PeerLinkEvents events;
  events.signal = [&side](const std::string&, const PeerSignal& signal) {
    Side& other = *side.other;
    if (!other.links) return;  // that end is gone
    if (auto applied = other.links->signal(other.id, signal); !applied) {
      side.relay_errors.push_back(applied.error());
    }
  };
  events.open = [&side](const std::string&) { side.open = true; };
  events.message = [&side](const std::string&, std::string text) {
    side.frames.push_back(std::move(text));
  };
  events.buffered_low = [&side](const std::string&, std::uint64_t buffered) {
    side.lows.push_back(buffered);
  };
  events.close = [&side](const std::string&, PeerCloseReason reason) { side.closed = reason; };
  return events;
}

// Frame `index` of a stream: its number, then multi-byte text.
std::string frame_text(std::size_t index, std::size_t bytes) {
  std::string text = std::to_string(index) + ":";
  while (text.size() + 5 <= bytes) text += "\xC3\xA9\xE2\x80\x94";  // "é—"
  return text;
}

class PeerLinkPair : public testing::Test {
 protected:
  void SetUp() override {
    host.other = &guest;
    guest.other = &host;
    host.links = std::make_unique<PeerLinks>(events_of(host), host_close_timeout);
    guest.links = std::make_unique<PeerLinks>(events_of(guest));
    auto guest_id = guest.links->open(false, {});
    ASSERT_TRUE(guest_id.ok()) << guest_id.error();
    guest.id = *guest_id;
    auto host_id = host.links->open(true, {});
    ASSERT_TRUE(host_id.ok()) << host_id.error();
    host.id = *host_id;
    ASSERT_TRUE(run_until([&] { return host.open && guest.open; }));
    EXPECT_TRUE(host.relay_errors.empty() && guest.relay_errors.empty());
  }

  // Sends frames of about 48,000 bytes, `total` bytes in all, without
  // waiting; answers what was sent.
  std::vector<std::string> send_stream(std::size_t total) {
    std::vector<std::string> sent;
    for (std::size_t done = 0; done < total;) {
      std::string frame = frame_text(sent.size(), 48000);
      const auto buffered = host.links->send(host.id, frame);
      EXPECT_TRUE(buffered.ok()) << buffered.error();
      done += frame.size();
      sent.push_back(std::move(frame));
    }
    return sent;
  }

  std::chrono::milliseconds host_close_timeout = peer_close_timeout;
  Side host;
  Side guest;
};

TEST_F(PeerLinkPair, TextCrossesInOrderAndTheLowBufferEventFiresAtOneMebibyte) {
  const std::vector<std::string> sent = send_stream(3'000'000);
  const auto buffered = host.links->buffered_amount(host.id);
  ASSERT_TRUE(buffered.ok());
  // An event reports the amount when it is heard, which frames sent after
  // the fall may have raised again; the fall after the last send reports
  // at most the threshold.
  ASSERT_TRUE(run_until([&] {
    return guest.frames.size() == sent.size() && !host.lows.empty() &&
           host.lows.back() <= peer_low_buffer_bytes;
  }));
  EXPECT_EQ(guest.frames, sent);

  ASSERT_TRUE(guest.links->send(guest.id, "{\"type\":\"ack\"}").ok());
  ASSERT_TRUE(run_until([&] { return host.frames.size() == 1; }));
  EXPECT_EQ(host.frames.front(), "{\"type\":\"ack\"}");
  EXPECT_FALSE(host.closed || guest.closed);
}

TEST_F(PeerLinkPair, CloseSendsNothingStillQueued) {
  const std::vector<std::string> sent = send_stream(6'000'000);
  const auto queued = host.links->buffered_amount(host.id);
  ASSERT_TRUE(queued.ok());
  ASSERT_GT(*queued, 48000u * 2);
  ASSERT_TRUE(host.links->close(host.id).ok());
  EXPECT_EQ(host.links->size(), 0u);
  const auto refused = host.links->send(host.id, "late");
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), peer_messages::unknown_link);

  // The guest learns that the link has gone and keeps a prefix of the
  // stream that leaves out what was still queued. What had left the queue
  // still arrives, and the sending thread keeps taking frames from it until
  // the close reaches it, so half the queue is the margin: a close that
  // sent the queue first would deliver all of it.
  ASSERT_TRUE(run_until([&] { return guest.closed.has_value(); }));
  ASSERT_LE(guest.frames.size(), sent.size());
  EXPECT_LE(guest.bytes(), 6'000'000 - *queued / 2);
  for (std::size_t i = 0; i < guest.frames.size(); ++i) EXPECT_EQ(guest.frames[i], sent[i]);
  // The host's engine ends (when the guest confirms, or at the close
  // time-out when the engine loses the guest's answering reset), silently.
  ASSERT_TRUE(run_until([&] { return host.links->closing() == 0; }));
  EXPECT_FALSE(host.closed) << "close reports nothing";
}

// A host whose close gives up quickly.
class PeerLinkPairShortClose : public PeerLinkPair {
 protected:
  PeerLinkPairShortClose() { host_close_timeout = 100ms; }
};

TEST_F(PeerLinkPairShortClose, CloseEndsAfterTheTimeOutWhenThePeerIsGone) {
  // The guest vanishes without a word, so nothing confirms the host's close.
  guest.links.reset();
  ASSERT_TRUE(host.links->close(host.id).ok());
  EXPECT_EQ(host.links->size(), 0u);
  EXPECT_EQ(host.links->closing(), 1u);
  ASSERT_TRUE(run_until([&] { return host.links->closing() == 0; }));
  EXPECT_FALSE(host.closed) << "close reports nothing";
}

TEST_F(PeerLinkPair, BadInputGetsOneMessageAndTheLinksCarryOn) {
  PeerSignal garbage;
  garbage.kind = PeerSignal::Kind::answer;
  garbage.sdp = "this is not a session description";
  PeerSignal far_line;
  far_line.kind = PeerSignal::Kind::ice;
  far_line.candidate = {"candidate:1 1 udp 1 127.0.0.1 9 typ host", std::nullopt, 7u, std::nullopt};
  PeerSignal unknown_mid = far_line;
  unknown_mid.candidate.sdp_mline_index.reset();
  unknown_mid.candidate.sdp_mid = "nope";

  struct Case {
    const char* name;
    std::function<core::Result<void>()> act;
    std::string_view message;
  };
  auto as_void = [](auto result) -> core::Result<void> {
    if (result) return {};
    return core::fail(std::string(result.error()));
  };
  const std::vector<Case> cases{
      {"a second answer that does not parse", [&] { return host.links->signal(host.id, garbage); },
       peer_messages::unexpected_answer},
      {"a candidate for an unknown line index",
       [&] { return host.links->signal(host.id, far_line); }, peer_messages::unknown_media_line},
      {"a candidate for an unknown mid", [&] { return guest.links->signal(guest.id, unknown_mid); },
       peer_messages::unknown_media_line},
      {"a send to an unknown link", [&] { return as_void(host.links->send("0123", "x")); },
       peer_messages::unknown_link},
      {"a frame over 64 KiB",
       [&] { return as_void(host.links->send(host.id, std::string(65537, 'a'))); },
       peer_messages::frame_too_large},
      {"a frame that is not text",
       [&] { return as_void(host.links->send(host.id, std::string("\xFF\xFE"))); },
       peer_messages::frame_not_text},
  };
  for (const Case& c : cases) {
    const core::Result<void> result = c.act();
    ASSERT_FALSE(result.ok()) << c.name;
    EXPECT_EQ(result.error(), c.message) << c.name;
  }

  // A fresh answering link refuses a description that does not parse.
  garbage.kind = PeerSignal::Kind::offer;
  auto spare = guest.links->open(false, {});
  ASSERT_TRUE(spare.ok());
  const core::Result<void> bad_offer = guest.links->signal(*spare, garbage);
  ASSERT_FALSE(bad_offer.ok());
  EXPECT_EQ(bad_offer.error(), peer_messages::bad_description);

  // The 17th link of a window is refused; the 16 stay.
  for (std::size_t i = guest.links->size(); i < max_peer_links; ++i) {
    ASSERT_TRUE(guest.links->open(false, {}).ok());
  }
  const auto seventeenth = guest.links->open(false, {});
  ASSERT_FALSE(seventeenth.ok());
  EXPECT_EQ(seventeenth.error(), peer_messages::too_many_links);
  ASSERT_TRUE(guest.links->close(*spare).ok());
  const auto closed = guest.links->send(*spare, "x");
  ASSERT_FALSE(closed.ok());
  EXPECT_EQ(closed.error(), peer_messages::unknown_link);

  ASSERT_TRUE(host.links->send(host.id, "still here").ok());
  ASSERT_TRUE(run_until([&] { return guest.frames.size() == 1; }));
  EXPECT_EQ(guest.frames.front(), "still here");
  EXPECT_FALSE(host.closed || guest.closed);
}

// Runs in a process of its own, because ending the engine is for good.
void links_then_engine_end() {
  const std::set<std::string> before = thread_ids();
  {
    Side host;
    Side guest;
    host.other = &guest;
    guest.other = &host;
    host.links = std::make_unique<PeerLinks>(events_of(host));
    guest.links = std::make_unique<PeerLinks>(events_of(guest));
    guest.id = *guest.links->open(false, {});
    host.id = *host.links->open(true, {});
    if (!run_until([&] { return host.open && guest.open; })) std::exit(2);
    if (!host.links->send(host.id, "bye").ok()) std::exit(3);
    if (!run_until([&] { return guest.frames.size() == 1; })) std::exit(4);
  }
  end_peer_engine();
  const bool none_left = run_until([&] {
    const std::set<std::string> now = thread_ids();
    return std::includes(before.begin(), before.end(), now.begin(), now.end());
  });
  if (!none_left) {
    // Name the threads left, so that a failure says whose they are.
    const std::set<std::string> now = thread_ids();
    for (const std::string& id : now) {
      if (before.contains(id)) continue;
      std::ifstream comm("/proc/self/task/" + id + "/comm");
      std::string name;
      std::getline(comm, name);
      std::fprintf(stderr, "thread %s (%s) outlived the links\n", id.c_str(), name.c_str());
    }
  }
  std::exit(none_left ? 0 : 1);
}

TEST(PeerLinksDeathTest, NoGStreamerThreadOutlivesTheLinks) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(links_then_engine_end(), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace brevane::shell
