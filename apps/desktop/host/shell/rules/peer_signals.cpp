/*
 * Turns JSON from outside into typed connection signals and ICE server lists, writes signals back
 * as JSON text, and derives engine settings from the typed values. The readers work from the
 * outside in: container type, then required fields, then optional ones, returning the first
 * failure as a failed result instead of a partly filled value. Two pairs of functions chain: the
 * list from read_ice_servers feeds ice_server_uris, and the mids from media_line_ids are what
 * candidate_media_line searches. The functions keep no state between calls, so any order that
 * supplies their arguments works.
 */
#include "peer_signals.hpp"

#include <array>

#include "brevane/json/json_read.hpp"
#include "brevane/json/json_write.hpp"

namespace brevane::shell {
namespace {

using json::JsonObject;
using json::JsonValue;
using json::ReadResult;

// `key` of `object` read with `rule` when present and not null.
template <class T>
ReadResult read_optional_field(const JsonObject& object, std::string_view key,
                               ReadResult (*rule)(const JsonValue&, T&), std::optional<T>& out) {
  const JsonValue* value = object.find(key);
  if (value == nullptr || value->is_null()) return {};
  // The value is read into a temporary and moved to `out` only after the rule accepts it, so a
  // failed read leaves `out` as it was.
  T read{};
  if (ReadResult result = rule(*value, read); !result) return result;
  out = std::move(read);
  return {};
}

core::Result<IceCandidateInit> read_candidate(const JsonValue* json) {
  if (json == nullptr) return json::missing_field("candidate");
  const JsonObject* object = json->as_object();
  if (object == nullptr) return json::invalid_type(*json, "an ICE candidate");
  IceCandidateInit candidate;
  // A missing or null line is accepted and leaves the text empty, which is the end-of-candidates
  // form, so it must not become an error here.
  if (const JsonValue* line = object->find("candidate"); line != nullptr && !line->is_null()) {
    if (ReadResult read = json::field_rules::string(*line, candidate.candidate); !read) {
      return core::fail(std::move(read).error());
    }
  }
  if (candidate.candidate.size() > max_candidate_length) {
    return core::fail(std::string(peer_messages::candidate_too_long));
  }
  // The braced list runs the three reads before the loop body starts, so a bad first field does
  // not stop the later reads. The loop then reports the first failure in list order. `read` is a
  // copy because elements of an initializer list are const and could not be moved from.
  for (ReadResult read :
       {read_optional_field(*object, "sdpMid", json::field_rules::string, candidate.sdp_mid),
        read_optional_field(*object, "sdpMLineIndex", json::field_rules::u32,
                            candidate.sdp_mline_index),
        read_optional_field(*object, "usernameFragment", json::field_rules::string,
                            candidate.username_fragment)}) {
    if (!read) return core::fail(std::move(read).error());
  }
  return candidate;
}

void write_optional(json::JsonWriter& writer, std::string_view key,
                    const std::optional<std::string>& value) {
  // The key is written even without a value. The null that follows is read back by
  // read_optional_field as absent, so a written signal keeps its meaning when read again.
  writer.key(key);
  if (value) {
    writer.string(*value);
  } else {
    writer.null();
  }
}

// Percent-escapes everything but unreserved characters, so a user name or
// password cannot end the authority part of a TURN address.
std::string escape_uri_part(std::string_view text) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // Unsigned, because a plain char above 0x7F may be negative and would then give a wrong index
    // after the shift. For example '@' is 0x40 and becomes "%40", and the two UTF-8 bytes C3 A9
    // become "%C3%A9".
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' ||
                            c == '~';
    if (unreserved) {
      out += c;
    } else {
      out += '%';
      out += digits[byte >> 4];
      out += digits[byte & 15];
    }
  }
  return out;
}

}  // namespace

core::Result<PeerSignal> read_peer_signal(const JsonValue& json) {
  const JsonObject* object = json.as_object();
  if (object == nullptr) return json::invalid_type(json, "a connection signal");
  const JsonValue* kind = object->find("kind");
  if (kind == nullptr) return json::missing_field("kind");
  const auto* name = kind->as_string();
  if (name == nullptr) return json::invalid_type(*kind, "a signal kind");
  // Used just for the unknown-kind message; the accepted names are the comparisons below, so a new
  // kind has to be added in both places.
  constexpr std::array<std::string_view, 3> kinds{"offer", "answer", "ice"};
  PeerSignal signal;
  if (*name == "ice") {
    signal.kind = PeerSignal::Kind::ice;
    core::Result<IceCandidateInit> candidate = read_candidate(object->find("candidate"));
    if (!candidate) return core::fail(std::move(candidate).error());
    signal.candidate = *std::move(candidate);
    return signal;
  }
  if (*name == "offer") {
    signal.kind = PeerSignal::Kind::offer;
  } else if (*name == "answer") {
    signal.kind = PeerSignal::Kind::answer;
  } else {
    return json::unknown_variant(*name, kinds);
  }
  // Unlike the optional fields, a null here does not count as absent: it goes on to the string
  // rule.
  const JsonValue* sdp = object->find("sdp");
  if (sdp == nullptr) return json::missing_field("sdp");
  if (ReadResult read = json::field_rules::string(*sdp, signal.sdp); !read) {
    return core::fail(std::move(read).error());
  }
  // The limit is inclusive: a description of exactly 65536 bytes passes.
  if (signal.sdp.size() > max_description_bytes) {
    return core::fail(std::string(peer_messages::description_too_large));
  }
  return signal;
}

std::string write_peer_signal(const PeerSignal& signal) {
  json::JsonWriter writer;
  writer.begin_object();
  writer.key("kind");
  switch (signal.kind) {
    case PeerSignal::Kind::offer:
      writer.string("offer");
      break;
    case PeerSignal::Kind::answer:
      writer.string("answer");
      break;
    case PeerSignal::Kind::ice:
      writer.string("ice");
      break;
  }
  if (signal.kind == PeerSignal::Kind::ice) {
    const IceCandidateInit& candidate = signal.candidate;
    writer.key("candidate");
    writer.begin_object();
    writer.key("candidate");
    writer.string(candidate.candidate);
    write_optional(writer, "sdpMid", candidate.sdp_mid);
    writer.key("sdpMLineIndex");
    if (candidate.sdp_mline_index) {
      writer.u64(*candidate.sdp_mline_index);
    } else {
      writer.null();
    }
    write_optional(writer, "usernameFragment", candidate.username_fragment);
    writer.end_object();
  } else {
    writer.key("sdp");
    writer.string(signal.sdp);
  }
  writer.end_object();
  return std::move(writer).finish();
}

// One bad entry fails the whole list, while an empty list succeeds with no servers.
core::Result<std::vector<IceServer>> read_ice_servers(const JsonValue& json) {
  const json::JsonArray* list = json.as_array();
  if (list == nullptr) return json::invalid_type(json, "a list of ICE servers");
  std::vector<IceServer> servers;
  for (const JsonValue& item : *list) {
    const JsonObject* object = item.as_object();
    if (object == nullptr) return json::invalid_type(item, "an ICE server");
    IceServer server;
    const JsonValue* urls = object->find("urls");
    if (urls == nullptr) return json::missing_field("urls");
    if (const auto* one = urls->as_string()) {
      server.urls.push_back(*one);
    } else if (const json::JsonArray* many = urls->as_array()) {
      for (const JsonValue& url : *many) {
        std::string text;
        if (ReadResult read = json::field_rules::string(url, text); !read) {
          return core::fail(std::move(read).error());
        }
        server.urls.push_back(std::move(text));
      }
    } else {
      return json::invalid_type(*urls, "a text or a list of texts");
    }
    std::optional<std::string> username;
    std::optional<std::string> credential;
    for (ReadResult read :
         {read_optional_field(*object, "username", json::field_rules::string, username),
          read_optional_field(*object, "credential", json::field_rules::string, credential)}) {
      if (!read) return core::fail(std::move(read).error());
    }
    // An absent, null or empty credential ends up as the same empty string, so later code cannot
    // tell them apart.
    server.username = username.value_or("");
    server.credential = credential.value_or("");
    servers.push_back(std::move(server));
  }
  return servers;
}

IceServerUris ice_server_uris(const std::vector<IceServer>& servers) {
  IceServerUris out;
  for (const IceServer& server : servers) {
    for (const std::string& url : server.urls) {
      const std::size_t colon = url.find(':');
      if (colon == std::string::npos) continue;
      const std::string_view scheme = std::string_view(url).substr(0, colon);
      // "stun:host:port" and "stun://host:port" name the same server.
      std::string_view rest = std::string_view(url).substr(colon + 1);
      if (rest.starts_with("//")) rest.remove_prefix(2);
      if (rest.empty()) continue;
      if (scheme == "stun") {
        if (!out.stun) out.stun = "stun://" + std::string(rest);
      } else if (scheme == "turn" || scheme == "turns") {
        out.turn.push_back(std::string(scheme) + "://" + escape_uri_part(server.username) + ":" +
                           escape_uri_part(server.credential) + "@" + std::string(rest));
      }
    }
  }
  return out;
}

std::vector<std::string> media_line_ids(std::string_view sdp) {
  std::vector<std::string> mids;
  std::size_t start = 0;
  while (start < sdp.size()) {
    std::size_t end = sdp.find('\n', start);
    if (end == std::string_view::npos) end = sdp.size();
    std::string_view line = sdp.substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.starts_with("m=")) {
      // Each `m=` line adds an entry at once, even if no mid follows, so a position in the result
      // equals the media line's index. An `a=mid` before the first `m=` line has no entry to fill
      // and is ignored.
      mids.emplace_back();
    } else if (line.starts_with("a=mid:") && !mids.empty()) {
      mids.back() = std::string(line.substr(6));
    }
    // For a last line without a newline this passes the end of the text, which ends the loop.
    start = end + 1;
  }
  return mids;
}

std::optional<std::uint32_t> candidate_media_line(const IceCandidateInit& candidate,
                                                  const std::vector<std::string>& mids) {
  if (candidate.sdp_mline_index) {
    // A given index decides alone: when it is out of range, the mid is not tried as a fallback.
    if (*candidate.sdp_mline_index < mids.size()) return candidate.sdp_mline_index;
    return std::nullopt;
  }
  if (!candidate.sdp_mid) return std::nullopt;
  for (std::size_t i = 0; i < mids.size(); ++i) {
    // Empty entries are media lines without a mid, so an empty `sdpMid` must not match them. With
    // duplicate mids the first line wins.
    if (!mids[i].empty() && mids[i] == *candidate.sdp_mid) return static_cast<std::uint32_t>(i);
  }
  return std::nullopt;
}

bool is_valid_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t min = 0;
    std::uint32_t value = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    if ((lead & 0xE0) == 0xC0) {
      // `min` is the smallest code point that needs this length, kept to detect overlong forms
      // after decoding; `value` starts with the lead byte's payload bits.
      length = 2, min = 0x80, value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, min = 0x800, value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, min = 0x10000, value = lead & 0x07;
    } else {
      return false;
    }
    // Compares the bytes left, so a sequence cut off at the end of the text is refused before the
    // loop reads past it.
    if (text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      // Each following byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
      value = (value << 6) | (next & 0x3F);
    }
    // These can be judged only on the decoded value: C0 80 gives 0, below 0x80, and ED A0 80 gives
    // 0xD800, a surrogate.
    if (value < min || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

}  // namespace brevane::shell
