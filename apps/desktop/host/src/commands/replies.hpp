#pragma once
/// The shared reply writers: every body's value becomes one reply, every
/// message an error reply with exactly that text.

#include <string>
#include <vector>

#include "brevane/core/result.hpp"
#include "brevane/host/dispatch.hpp"

namespace brevane::host {

/// An error reply carrying `message` unchanged.
inline Reply error_reply(std::string message) { return ErrorReply{std::move(message)}; }

/// The JSON reply "null".
inline Reply reply_null() { return JsonReply{"null"}; }

/// A raw byte reply.
inline Reply reply_bytes(std::vector<std::uint8_t> bytes) { return BytesReply{std::move(bytes)}; }

/// A path as one JSON string; fails with "path contains invalid UTF-8
/// characters" for a path that is not valid Unicode.
Reply reply_path(const std::string& path);

/// A JSON array of texts.
Reply reply_text_list(const std::vector<std::string>& texts);

/// Turns a body's nothing-or-message result into "null" or the message.
inline Reply reply_null(const core::Result<void>& result) {
  return result ? reply_null() : error_reply(result.error());
}

}  // namespace brevane::host
