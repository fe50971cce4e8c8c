// The peer plug-in: the page's native peer links for co-writing, since the
// web view has no WebRTC of its own.
//
//   open {initiator, iceServers}  → the new link's id
//   signal {link, signal}         applies an `offer`, `answer` or `ice` signal
//   send {link, text}             → the channel's buffered amount afterwards
//   close {link}                  ends the link; nothing still queued is sent
//   buffered_amount {link}        → the channel's buffered amount
//
// and the events the page hears on the window "main", each with the link's id:
// "peer:signal" {link, signal}, "peer:open" {link}, "peer:message" {link,
// text}, "peer:buffered-low" {link, buffered} and "peer:close" {link,
// reason}. `PeerLinks` reports on the main thread only, so the events go
// straight into the page.

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "brevane/json/json_read.hpp"
#include "brevane/json/json_write.hpp"

#include "events.hpp"
#include "host_functions.hpp"

namespace brevane::shell {
namespace {

using json::JsonValue;

constexpr std::string_view main_label = "main";

// Sends `event` to the page with {link, …the fields `more` writes}.
template <class More>
void emit_to_page(HostApp& app, std::string_view event, const std::string& link, More more) {
  json::JsonWriter writer;
  writer.begin_object();
  writer.key("link");
  writer.string(link);
  more(writer);
  writer.end_object();
  emit_event(app, event, window_target(std::string(main_label)), std::move(writer).finish());
}

// Reads `key` of the call's argument object with `rule`; on failure answers
// the call and returns false.
template <class T, class Rule>
bool read_argument(HostFunctionCall& call, std::string_view key, Rule rule, T& out) {
  const json::JsonObject* object = call.arguments.as_object();
  const JsonValue* value = object ? object->find(key) : nullptr;
  json::ReadResult read = value ? rule(*value, out) : json::ReadResult(json::missing_field(key));
  if (!read) call.answer(invalid_args_reply(call.command, key, read.error()));
  return read.ok();
}

// Reads `key` with a reader that answers a value or a message.
template <class T, class Reader>
bool read_with(HostFunctionCall& call, std::string_view key, Reader reader, T& out) {
  const json::JsonObject* object = call.arguments.as_object();
  const JsonValue* value = object ? object->find(key) : nullptr;
  if (value == nullptr) {
    call.answer(invalid_args_reply(call.command, key, json::missing_field(key).error));
    return false;
  }
  core::Result<T> read = reader(*value);
  if (!read) {
    call.answer(host::ErrorReply{std::move(read).error()});
    return false;
  }
  out = *std::move(read);
  return true;
}

// Answers the call with `result`: its value as JSON, or its message.
template <class T>
void answer_with(HostFunctionCall& call, core::Result<T> result) {
  if (!result) {
    call.answer(host::ErrorReply{std::move(result).error()});
  } else if constexpr (std::is_void_v<T>) {
    call.answer(json_reply(JsonValue()));
  } else {
    call.answer(json_reply(JsonValue(*std::move(result))));
  }
}

void open(HostFunctionCall call) {
  bool initiator = false;
  std::vector<IceServer> servers;
  if (!read_argument(call, "initiator", json::field_rules::boolean, initiator)) return;
  if (!read_with(call, "iceServers", read_ice_servers, servers)) return;
  answer_with(call, call.app.peers.open(initiator, servers));
}

void signal(HostFunctionCall call) {
  std::string link;
  PeerSignal signal;
  if (!read_argument(call, "link", json::field_rules::string, link)) return;
  if (!read_with(call, "signal", read_peer_signal, signal)) return;
  answer_with(call, call.app.peers.signal(link, signal));
}

void send(HostFunctionCall call) {
  std::string link;
  std::string text;
  if (!read_argument(call, "link", json::field_rules::string, link)) return;
  if (!read_argument(call, "text", json::field_rules::string, text)) return;
  answer_with(call, call.app.peers.send(link, text));
}

void close(HostFunctionCall call) {
  std::string link;
  if (!read_argument(call, "link", json::field_rules::string, link)) return;
  answer_with(call, call.app.peers.close(link));
}

void buffered_amount(HostFunctionCall call) {
  std::string link;
  if (!read_argument(call, "link", json::field_rules::string, link)) return;
  answer_with(call, call.app.peers.buffered_amount(link));
}

constexpr std::array peer_commands{
    HostCommand{"buffered_amount", buffered_amount},
    HostCommand{"close", close},
    HostCommand{"open", open},
    HostCommand{"send", send},
    HostCommand{"signal", signal},
};

}  // namespace

std::span<const HostCommand> peer_host_commands() {
  return peer_commands;
}

PeerLinkEvents peer_page_events(HostApp& app) {
  PeerLinkEvents events;
  events.signal = [&app](const std::string& link, const PeerSignal& signal) {
    // The signal's own writer gives complete JSON text, taken as the value.
    std::string payload = "{\"link\":";
    json::append_json_string(payload, link);
    payload += ",\"signal\":" + write_peer_signal(signal) + "}";
    emit_event(app, "peer:signal", window_target(std::string(main_label)), payload);
  };
  events.open = [&app](const std::string& link) {
    emit_to_page(app, "peer:open", link, [](json::JsonWriter&) {});
  };
  events.message = [&app](const std::string& link, std::string text) {
    emit_to_page(app, "peer:message", link, [&](json::JsonWriter& writer) {
      writer.key("text");
      writer.string(text);
    });
  };
  events.buffered_low = [&app](const std::string& link, std::uint64_t buffered) {
    emit_to_page(app, "peer:buffered-low", link, [&](json::JsonWriter& writer) {
      writer.key("buffered");
      writer.u64(buffered);
    });
  };
  events.close = [&app](const std::string& link, PeerCloseReason reason) {
    emit_to_page(app, "peer:close", link, [&](json::JsonWriter& writer) {
      writer.key("reason");
      writer.string(peer_close_reason_name(reason));
    });
  };
  return events;
}

}  // namespace brevane::shell
