// The clipboard is read only right after a real press, once for each press.

#include "user_gesture.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace brevane::shell {
namespace {

struct Case {
  const char* name;
  std::vector<std::int64_t> presses;
  std::vector<std::int64_t> takes;
  std::vector<bool> answers;
};

TEST(UserGesture, AnswersOnceForEachRecentPress) {
  constexpr std::int64_t life = UserGesture::lifetime_us;
  const std::vector<Case> cases{
      {"no press at all", {}, {0, 5'000'000}, {false, false}},
      {"just after a press", {1'000}, {1'500}, {true}},
      {"at the end of its lifetime", {1'000}, {1'000 + life}, {true}},
      {"past its lifetime", {1'000}, {1'001 + life}, {false}},
      {"a second read of one press", {1'000}, {1'500, 1'600}, {true, false}},
      {"a stale press, read twice", {1'000}, {2'000 + life, 2'000 + life}, {false, false}},
      {"a time before the press", {1'000}, {999}, {false}},
  };
  for (const Case& c : cases) {
    UserGesture gesture;
    for (const std::int64_t at : c.presses) gesture.record(at);
    std::vector<bool> answers;
    for (const std::int64_t at : c.takes) answers.push_back(gesture.take(at));
    EXPECT_EQ(answers, c.answers) << c.name;
  }
}

TEST(UserGesture, EachPressAllowsOneRead) {
  UserGesture gesture;
  EXPECT_FALSE(gesture.take(10));
  gesture.record(20);
  gesture.record(30);  // press and release of one click: still one read
  EXPECT_TRUE(gesture.take(40));
  EXPECT_FALSE(gesture.take(50));
  gesture.record(60);
  EXPECT_TRUE(gesture.take(70));
}

}  // namespace
}  // namespace brevane::shell
