/*
 * Holds a command to one answer, whether its body returns, throws, or the reply channel itself
 * throws. The first two tests hand answer_once a request whose reply callback records what it
 * hears. The last goes through dispatch_invoke, where replies may arrive from other threads, so it
 * collects them under a mutex and compares them only after wait_for_tasks.
 */
#include "commands/answer_once.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace brevane::host {
namespace {

// The message of an error reply, or "(value)".
std::string message_of(const Reply& reply) {
  const auto* error = std::get_if<ErrorReply>(&reply);
  return error != nullptr ? error->message : "(value)";
}

TEST(AnswerOnce, BodyThatThrowsIsAnsweredOnceWithItsReason) {
  struct Case {
    const char* id;
    std::function<Reply()> body;
    std::string message;
  };
  // An int carries no text, so its message stops at "unexpectedly", while the runtime_error adds a
  // colon and its what().
  const Case cases[] = {
      {"value", [] { return Reply{JsonReply{"null"}}; }, "(value)"},
      {"standard exception", []() -> Reply { throw std::runtime_error("disk gone"); },
       "save_document failed unexpectedly: disk gone"},
      {"anything else", []() -> Reply { throw 7; }, "save_document failed unexpectedly"},
  };
  for (const Case& c : cases) {
    std::vector<Reply> answers;
    CommandRequest request{"save_document", json::JsonValue(),
                           [&](Reply reply) { answers.push_back(std::move(reply)); }};
    answer_once(request, c.body);
    // The size is asserted, not just expected, because the next line reads answers[0].
    ASSERT_EQ(answers.size(), 1u) << c.id;
    EXPECT_EQ(message_of(answers[0]), c.message) << c.id;
  }
}

TEST(AnswerOnce, ChannelThatThrowsIsNotAnsweredAgain) {
  int calls = 0;
  CommandRequest request{"read_document", json::JsonValue(), [&](Reply) {
                           // Counted before the throw, so a second attempt to answer would show as
                           // 2. An exception that got out of answer_once would fail the test too.
                           ++calls;
                           throw std::runtime_error("window closed");
                         }};
  answer_once(request, [] { return Reply{JsonReply{"null"}}; });
  EXPECT_EQ(calls, 1);
}

// Through the real dispatcher: a byte payload fails at the first argument,
// on the main thread and in a task alike, and every request gets one answer.
TEST(AnswerOnce, BytePayloadIsRefusedByTheFirstArgument) {
  struct Case {
    const char* command;
    const char* message;
  };
  const Case cases[] = {
      {"read_document",
       "invalid args `path` for command `read_document`: command read_document expected a value "
       "for key path but the IPC call used a bytes payload"},
      {"save_document",
       "invalid args `path` for command `save_document`: command save_document expected a value "
       "for key path but the IPC call used a bytes payload"},
      {"recovery_store",
       "invalid args `document` for command `recovery_store`: command recovery_store expected a "
       "value for key document but the IPC call used a bytes payload"},
  };
  std::mutex mutex;
  std::vector<std::string> answers;
  for (const Case& c : cases) {
    CommandRequest request{c.command, std::vector<std::uint8_t>{1, 2}, [&](Reply reply) {
                             std::lock_guard lock(mutex);
                             answers.push_back(message_of(reply));
                           }};
    ASSERT_TRUE(dispatch_invoke(std::move(request)));
  }
  // The callbacks refer to the mutex and the vector above, and answers is read without the lock
  // from here on, so the tasks must be done first.
  wait_for_tasks();
  std::vector<std::string> expected;
  for (const Case& c : cases) expected.push_back(c.message);
  // Tasks may finish in any order, so both lists are sorted. A missing or doubled answer still
  // shows as a difference.
  std::sort(answers.begin(), answers.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(answers, expected);
}

}  // namespace
}  // namespace brevane::host
