#pragma once
/// `http_get_bytes`: one HTTPS GET through libcurl, body held in memory.
///
/// Only https is spoken, on redirects too (at most 10 of them); TLS is
/// verified against the system's authorities; a status of 400 or above
/// fails; gzip content encoding is decoded. A connection must open within
/// the connect time-out, and a transfer slower than 1 KiB/s over the
/// low-speed window fails, so a server that stops sending cannot hold an
/// install for ever. The body is read up to `body_cap` bytes: reading stops
/// there without an error (the digest check then refuses the cut body), or
/// fails when `refuse_over_cap` is set.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "brevane/core/result.hpp"

namespace brevane::host {

struct HttpLimits {
  long connect_timeout_seconds = 15;
  long low_speed_bytes_per_second = 1024;
  long low_speed_seconds = 30;
  std::uint64_t body_cap = std::uint64_t{64} * 1024 * 1024;
  /// A body over the cap fails ("the answer is larger than {cap} bytes")
  /// instead of being cut.
  bool refuse_over_cap = false;
  /// The whole request must end within this many seconds; 0: no limit.
  long total_timeout_seconds = 0;
  /// Asks for gzip content encoding (then decoded); off for bodies that are
  /// compressed already, so the announced length counts the bytes received.
  bool accept_gzip = true;
  /// A file of trusted authorities to use instead of the system's (tests).
  std::string ca_file;
};

/// Told of every chunk of the body as it arrives: its length and the body
/// length the server announced, if any.
using HttpChunkListener =
    std::function<void(std::uint64_t chunk, std::optional<std::uint64_t> announced)>;

/// The body of `url`, or "could not download {url}: {error}" with libcurl's
/// text for the failure.
core::Result<std::vector<std::uint8_t>> http_get_bytes(const std::string& url,
                                                       const HttpLimits& limits,
                                                       const HttpChunkListener& on_chunk = {});

}  // namespace brevane::host
