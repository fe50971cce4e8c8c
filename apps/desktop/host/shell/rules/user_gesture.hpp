#pragma once
/// Whether the writer has just asked for something: the page may read the
/// system clipboard only right after a real press of a key or button in the
/// window, which page script cannot make (its synthetic events never reach
/// the toolkit), and only once for each press. Pure: times are passed in, in
/// microseconds of a monotonic clock.

#include <cstdint>

namespace brevane::shell {

class UserGesture {
 public:
  /// How long after a press the page may still act on it: long enough for a
  /// busy page to turn the click into its request, short enough that a page
  /// cannot save one up.
  static constexpr std::int64_t lifetime_us = 2'000'000;

  /// A real key or button press (or release) at `now_us`.
  void record(std::int64_t now_us) {
    pressed_at_ = now_us;
    pending_ = true;
  }

  /// True when a press was recorded at most `lifetime_us` before `now_us` and
  /// not taken yet; the press is used up either way.
  bool take(std::int64_t now_us) {
    const bool recent = pending_ && now_us >= pressed_at_ && now_us - pressed_at_ <= lifetime_us;
    pending_ = false;
    return recent;
  }

 private:
  std::int64_t pressed_at_ = 0;
  bool pending_ = false;  ///< a press not taken yet
};

}  // namespace brevane::shell
