#pragma once
/// The five print commands: print_prepare, print_preview, print_release,
/// list_printers and print_pages. Each reads its arguments and runs its body
/// over the process's print state and the CUPS backend.

#include "commands/arguments.hpp"
#include "commands/replies.hpp"

namespace brevane::host {

/// print_prepare(document, options): `PrintJobInfo` as JSON.
Reply print_prepare_command(const Invocation& call);

/// print_preview(job, page, width): `PreviewImage` bytes.
Reply print_preview_command(const Invocation& call);

/// print_release(job): null.
Reply print_release_command(const Invocation& call);

/// list_printers(): the printers as JSON.
Reply list_printers_command(const Invocation& call);

/// print_pages(settings): null.
Reply print_pages_command(const Invocation& call);

}  // namespace brevane::host
