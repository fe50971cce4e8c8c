#pragma once
/// Unguessable ids and tokens: bytes from the system's random source written
/// as lower-case hexadecimal.

#include <cstddef>
#include <optional>
#include <string>

namespace brevane::shell {

/// `count` random bytes as 2 × `count` hexadecimal digits; none when the
/// system's random source fails (errno then says why).
std::optional<std::string> random_hex(std::size_t count);

}  // namespace brevane::shell
