#pragma once
/// The five recovery commands of the page. Each reads its arguments, locates
/// the folders of this user's application data and runs one operation of the
/// recovery store; the current run's own copies are named by `recovery_session_id`.

#include "brevane/host/dispatch.hpp"
#include "commands/arguments.hpp"

namespace brevane::host {

/// recovery_list(): the offers as a JSON array.
Reply recovery_list_command(const Invocation& call);
/// recovery_read(key): the document, compact JSON.
Reply recovery_read_command(const Invocation& call);
/// recovery_store(document, path?, name?, view?): null.
Reply recovery_store_command(const Invocation& call);
/// recovery_clear(screenplayId): null.
Reply recovery_clear_command(const Invocation& call);
/// recovery_delete(key): null.
Reply recovery_delete_command(const Invocation& call);

}  // namespace brevane::host
