#pragma once
/// The shared reply writers: every body's value becomes one reply, every
/// message an error reply with exactly that text.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/document.hpp"
#include "brevane/core/result.hpp"
#include "brevane/core/uuid.hpp"
#include "brevane/host/dispatch.hpp"

namespace brevane::host {

/// An error reply carrying `message` unchanged.
inline Reply error_reply(std::string message) {
  return ErrorReply{std::move(message)};
}

/// The JSON reply "null".
inline Reply reply_null() {
  return JsonReply{"null"};
}

/// A raw byte reply.
inline Reply reply_bytes(std::vector<std::uint8_t> bytes) {
  return BytesReply{std::move(bytes)};
}

/// Why a path that is not valid Unicode cannot be written in a reply.
inline constexpr std::string_view invalid_utf8_path_message =
    "path contains invalid UTF-8 characters";

/// A path as one JSON string; fails with `invalid_utf8_path_message` for a
/// path that is not valid Unicode.
Reply reply_path(const std::string& path);

/// The project folder that holds a screenplay, as the library knows it.
struct OwningProject {
  core::Uuid id;
  std::string title;
  std::filesystem::path folder;
};

/// The reply of a save or an open: the project that holds the screenplay,
/// or none (no project, or the library gave no answer).
struct ProjectRef {
  std::optional<OwningProject> project;
};

/// `{"project":null}` or `{"project":{"id":…,"title":…,"folder":…}}`; fails
/// like `reply_path` when the folder is not valid Unicode.
Reply reply_project_ref(const ProjectRef& ref);

/// A body's `ProjectRef` or its message.
inline Reply reply_project_ref(const core::Result<ProjectRef>& result) {
  return result ? reply_project_ref(*result) : error_reply(result.error());
}

/// A document in the compact form the page reads.
Reply reply_document(const core::BrevaneDocument& document);

/// A body's document or its message.
inline Reply reply_document(const core::Result<core::BrevaneDocument>& result) {
  return result ? reply_document(*result) : error_reply(result.error());
}

/// A JSON array of texts.
Reply reply_text_list(const std::vector<std::string>& texts);

/// Turns a body's nothing-or-message result into "null" or the message.
inline Reply reply_null(const core::Result<void>& result) {
  return result ? reply_null() : error_reply(result.error());
}

}  // namespace brevane::host
