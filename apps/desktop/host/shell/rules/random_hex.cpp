/*
 * Draws bytes from getrandom and spells each one as two lower-case digits, high half first, so the
 * byte 0x3f becomes "3f".
 */
#include "random_hex.hpp"

#include <sys/random.h>

#include <cerrno>
#include <cstdint>
#include <vector>

namespace brevane::shell {

std::optional<std::string> random_hex(std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  std::size_t filled = 0;
  // getrandom may give fewer bytes than asked for, so each pass asks for the rest; a signal
  // (EINTR) only repeats the pass.
  while (filled < bytes.size()) {
    const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got > 0) {
      filled += static_cast<std::size_t>(got);
    } else if (errno != EINTR) {
      return std::nullopt;
    }
  }
  static constexpr char digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * count);
  for (const std::uint8_t byte : bytes) {
    hex += digits[byte >> 4];
    hex += digits[byte & 15];
  }
  return hex;
}

}  // namespace brevane::shell
