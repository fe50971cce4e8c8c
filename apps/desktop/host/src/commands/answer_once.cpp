#include "commands/answer_once.hpp"

#include <exception>
#include <string>
#include <utility>

namespace brevane::host {
namespace {

// Building the message can itself run out of memory; the short fixed text
// then fits the string's inline buffer and needs no allocation.
Reply failure_reply(std::string_view command, const char* reason) noexcept {
  try {
    std::string message(command);
    message += " failed unexpectedly";
    if (reason != nullptr && *reason != '\0') {
      message += ": ";
      message += reason;
    }
    return ErrorReply{std::move(message)};
  } catch (...) {
    return ErrorReply{"internal error"};
  }
}

}  // namespace

Reply run_guarded(std::string_view command, const std::function<Reply()>& body) noexcept {
  try {
    return body();
  } catch (const std::exception& error) {
    return failure_reply(command, error.what());
  } catch (...) {
    return failure_reply(command, nullptr);
  }
}

void answer_once(CommandRequest& request, const std::function<Reply()>& body) noexcept {
  Reply reply = run_guarded(request.name, body);
  try {
    if (request.answer) request.answer(std::move(reply));
  } catch (...) {
    // The channel took the request and failed on its side; answering again
    // could deliver a second reply, so nothing more is done.
  }
}

}  // namespace brevane::host
