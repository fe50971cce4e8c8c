#include "brevane/core/uuid.hpp"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <vector>

namespace brevane::core {

namespace {

constexpr char hex_digits[] = "0123456789abcdef";

// Fills `buffer` with system randomness. getrandom may return short reads for
// large requests or be interrupted by a signal, so it loops; kernels without
// the call fall back to /dev/urandom.
bool fill_random(std::uint8_t* buffer, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = getrandom(buffer + done, size - done, 0);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      break;
    }
  }
  if (done == size) return true;
  int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  while (done < size) {
    ssize_t n = ::read(fd, buffer + done, size - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (!(n < 0 && errno == EINTR)) {
      break;
    }
  }
  ::close(fd);
  return done == size;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The character starting at `text[i]` as written (a whole UTF-8 sequence, so
// the message never shows half a character).
std::string_view char_at(std::string_view text, std::size_t i) {
  auto lead = static_cast<unsigned char>(text[i]);
  std::size_t len = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return text.substr(i, len);
}

core::Failure<std::string> invalid_character(std::string_view text, std::size_t i,
                                             std::size_t offset) {
  return core::fail("invalid character: found `" + std::string(char_at(text, i)) + "` at " +
                    std::to_string(offset + i + 1));
}

// The first character of `text` that is neither a hex digit nor (when allowed)
// a hyphen, as its index, or npos.
std::size_t first_bad_char(std::string_view text, bool hyphens_allowed) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (hex_value(text[i]) < 0 && !(hyphens_allowed && text[i] == '-')) return i;
  }
  return std::string_view::npos;
}

Uuid from_hex32(std::string_view digits) {
  Uuid uuid;
  for (std::size_t i = 0; i < 16; ++i) {
    uuid.bytes[i] =
        static_cast<std::uint8_t>(hex_value(digits[2 * i]) * 16 + hex_value(digits[2 * i + 1]));
  }
  return uuid;
}

// Reads the hyphenated 8-4-4-4-12 form; `offset` is where `text` starts in
// the caller's text, so positions in messages count from the caller's start.
core::Result<Uuid> parse_hyphenated(std::string_view text, std::size_t offset) {
  if (std::size_t bad = first_bad_char(text, true); bad != std::string_view::npos) {
    return invalid_character(text, bad, offset);
  }
  std::vector<std::string_view> groups;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '-') {
      groups.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  if (groups.size() != 5) {
    return core::fail("invalid group count: expected 5, found " + std::to_string(groups.size()));
  }
  constexpr std::size_t lengths[5] = {8, 4, 4, 4, 12};
  std::string digits;
  for (std::size_t g = 0; g < 5; ++g) {
    if (groups[g].size() != lengths[g]) {
      return core::fail("invalid group length in group " + std::to_string(g + 1) + ": expected " +
                        std::to_string(lengths[g]) + ", found " + std::to_string(groups[g].size()));
    }
    digits += groups[g];
  }
  return from_hex32(digits);
}

// The usual text, 8-4-4-4-12 hex digits, decoded in one pass; none for any
// other text, which the full checks then judge.
std::optional<Uuid> plain_hyphenated(std::string_view text) {
  if (text.size() != 36) return std::nullopt;
  Uuid uuid;
  std::size_t byte = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (text[i] != '-') return std::nullopt;
      ++i;
      continue;
    }
    const int high = hex_value(text[i]);
    const int low = hex_value(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    uuid.bytes[byte++] = static_cast<std::uint8_t>(high * 16 + low);
    i += 2;
  }
  return uuid;
}

bool starts_with_urn_prefix(std::string_view text) {
  constexpr std::string_view prefix = "urn:uuid:";
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

Uuid new_uuid_v4() {
  Uuid uuid;
  if (!fill_random(uuid.bytes.data(), uuid.bytes.size())) std::abort();
  uuid.bytes[6] = static_cast<std::uint8_t>((uuid.bytes[6] & 0x0F) | 0x40);  // version 4
  uuid.bytes[8] = static_cast<std::uint8_t>((uuid.bytes[8] & 0x3F) | 0x80);  // RFC variant
  return uuid;
}

void append_uuid(std::string& out, const Uuid& uuid) {
  char text[36];
  std::size_t at = 0;
  for (std::size_t i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text[at++] = '-';
    text[at++] = hex_digits[uuid.bytes[i] >> 4];
    text[at++] = hex_digits[uuid.bytes[i] & 0x0F];
  }
  out.append(text, sizeof text);
}

std::string format_uuid(const Uuid& uuid) {
  std::string out;
  out.reserve(36);
  append_uuid(out, uuid);
  return out;
}

core::Result<Uuid> parse_uuid(std::string_view text) {
  if (std::optional<Uuid> uuid = plain_hyphenated(text)) return *uuid;
  // The wrapped forms only ever wrap the hyphenated form.
  std::size_t offset = 0;
  std::size_t suffix = 0;
  if (starts_with_urn_prefix(text)) {
    offset = 9;
  } else if (text.size() >= 2 && text.front() == '{' && text.back() == '}') {
    offset = 1;
    suffix = 1;
  }
  bool wrapped = offset != 0;
  std::string_view body = text.substr(offset, text.size() - offset - suffix);
  if (body.find('-') != std::string_view::npos) return parse_hyphenated(body, offset);
  if (std::size_t bad = first_bad_char(body, false); bad != std::string_view::npos) {
    return invalid_character(body, bad, offset);
  }
  if (wrapped) return core::fail("failed to parse a UUID");
  if (body.size() != 32) return core::fail("invalid length: found " + std::to_string(body.size()));
  return from_hex32(body);
}

}  // namespace brevane::core
