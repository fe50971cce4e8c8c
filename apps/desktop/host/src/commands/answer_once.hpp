#pragma once
/// Answering a request exactly once, whatever its body does.
///
/// A body that throws would otherwise leave the page's promise pending for
/// ever (and, on a task thread, end the process); a shell channel that throws
/// while answering must not be answered a second time. So the body's run and
/// the answer are guarded separately: the first turns any exception into an
/// error reply, the second swallows what the channel throws.

#include <functional>
#include <string_view>

#include "brevane/host/dispatch.hpp"

namespace brevane::host {

/// Runs `body` and gives its reply; an exception becomes the error reply
/// "{command} failed unexpectedly: {what}" (or without the reason when the
/// exception carries none). Never throws.
Reply run_guarded(std::string_view command, const std::function<Reply()>& body) noexcept;

/// Runs `body` with `run_guarded` and hands the reply to `request.answer`
/// exactly once; an exception from the answer itself is dropped. Never
/// throws.
void answer_once(CommandRequest& request, const std::function<Reply()>& body) noexcept;

}  // namespace brevane::host
