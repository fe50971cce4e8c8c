/*
 * Answers the page's recovery commands. Handlers that take arguments check them first and then ask
 * for the recovery folders, and the first failure ends the call with its message as the error
 * reply. Only after that does a handler make its one call into the recovery store or the folder
 * scan, whose result becomes the reply.
 */
#include "recovery/recovery_commands.hpp"

#include <utility>

#include "commands/replies.hpp"
#include "documents/earlier_versions.hpp"
#include "recovery/recovery_copies.hpp"
#include "recovery/recovery_list.hpp"
#include "recovery/recovery_paths.hpp"
#include "recovery/recovery_view.hpp"
#include "recovery/run_id.hpp"

namespace brevane::host {

// The session ID goes to the scan so that it can leave out the copies of the run that is asking.
Reply recovery_list_command(const Invocation&) {
  auto folders = recovery_folders();
  if (!folders) return error_reply(std::move(folders).error());
  return JsonReply{
      recovery_entries_to_json(scan_recovery_folders(*folders, recovery_session_id()))};
}

Reply recovery_read_command(const Invocation& call) {
  auto key = text_argument(call, "key");
  if (!key) return error_reply(std::move(key).error());
  auto folders = recovery_folders();
  if (!folders) return error_reply(std::move(folders).error());
  return reply_document(read_recovery_copy(*folders, *key));
}

Reply recovery_store_command(const Invocation& call) {
  auto document = document_argument(call, "document");
  if (!document) return error_reply(std::move(document).error());
  auto path = optional_text_argument(call, "path");
  if (!path) return error_reply(std::move(path).error());
  auto name = optional_text_argument(call, "name");
  if (!name) return error_reply(std::move(name).error());
  // The caret and scroll only help to reopen the copy: one of another shape is
  // left out rather than costing the copy itself.
  auto view_value = argument_value(call, "view", false);
  if (!view_value) return error_reply(std::move(view_value).error());
  // Both a null pointer and a view that cannot be read end up as no view, and the store goes on.
  const std::optional<RecoveryView> view =
      *view_value != nullptr ? read_recovery_view(**view_value) : std::nullopt;
  auto folders = recovery_folders();
  if (!folders) return error_reply(std::move(folders).error());
  return reply_null(store_recovery_copy(*folders, recovery_session_id(), *document, *path, *name,
                                        now_ms(), view));
}

// Uses the same session ID as the store command, so it reaches only this run's copy of the
// screenplay.
Reply recovery_clear_command(const Invocation& call) {
  auto id = text_argument(call, "screenplayId");
  if (!id) return error_reply(std::move(id).error());
  auto folders = recovery_folders();
  if (!folders) return error_reply(std::move(folders).error());
  return reply_null(clear_recovery_copy(*folders, recovery_session_id(), *id));
}

// Works by key instead of screenplay ID, so unlike clear it can remove copies of other runs and
// saved versions.
Reply recovery_delete_command(const Invocation& call) {
  auto key = text_argument(call, "key");
  if (!key) return error_reply(std::move(key).error());
  auto folders = recovery_folders();
  if (!folders) return error_reply(std::move(folders).error());
  return reply_null(delete_recovery_copy(*folders, *key));
}

}  // namespace brevane::host
