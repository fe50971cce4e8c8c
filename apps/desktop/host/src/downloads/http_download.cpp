/*
 * Downloads one URL into memory with a single blocking curl transfer. `http_get_bytes` configures
 * the handle, and curl then calls `keep_body` for each chunk, which stores it in a `Body` on the
 * caller's stack and informs the listener. Once the transfer ends, curl's result code and the
 * `capped` flag together decide between a failure, a full body and a deliberately cut one.
 */
#include "downloads/http_download.hpp"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace brevane::host {
namespace {

// State shared between `http_get_bytes` and the write callback. The handle and listener are
// borrowed and must stay valid until the transfer returns.
struct Body {
  std::vector<std::uint8_t> bytes;
  std::uint64_t cap = 0;
  // curl reports CURLE_WRITE_ERROR whenever the callback takes too little; this flag tells that
  // the cap was the reason.
  bool capped = false;
  CURL* curl = nullptr;
  const HttpChunkListener* on_chunk = nullptr;
};

std::optional<std::uint64_t> announced_length(CURL* curl) {
  // curl leaves -1 here when the server announced no length, so a negative value means unknown,
  // not empty.
  curl_off_t length = -1;
  if (curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK ||
      length < 0) {
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(length);
}

// Keeps what fits under the cap; answering less than was given makes curl
// stop the transfer, which `http_get_bytes` then treats as the end of the
// body rather than a failure.
std::size_t keep_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto* body = static_cast<Body*>(user);
  std::size_t given = size * count;
  // Cannot wrap below zero, because no call stores more than the room left. With a cap of 100 and
  // 90 bytes held, a chunk of 16 has 10 taken, and returning 10 stops curl. A body that ends
  // exactly at the cap is not marked as capped.
  std::uint64_t room = body->cap - body->bytes.size();
  std::size_t taken = given <= room ? given : static_cast<std::size_t>(room);
  body->bytes.insert(body->bytes.end(), data, data + taken);
  if (taken < given) body->capped = true;
  // The listener may be an empty function, which would throw if called. It is told the bytes kept,
  // not the bytes given.
  if (taken > 0 && *body->on_chunk) (*body->on_chunk)(taken, announced_length(body->curl));
  return taken;
}

// Global setup has to come before the first handle is made. Threads that arrive during the first
// call wait until it has finished.
void init_curl_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

core::Result<std::vector<std::uint8_t>> http_get_bytes(const std::string& url,
                                                       const HttpLimits& limits,
                                                       const HttpChunkListener& on_chunk) {
  init_curl_once();
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  auto failed = [&](const std::string& why) {
    return core::fail("could not download " + url + ": " + why);
  };
  if (!curl) return failed("could not start the HTTP client");
  CURL* c = curl.get();
  Body body;
  body.cap = limits.body_cap;
  body.curl = c;
  body.on_chunk = &on_chunk;
  // Starts zeroed so that an empty first character later shows that curl wrote no detail, and its
  // general text for the code is used instead.
  char detail[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
  if (limits.accept_gzip) curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "gzip");
  if (limits.total_timeout_seconds > 0) {
    curl_easy_setopt(c, CURLOPT_TIMEOUT, limits.total_timeout_seconds);
  }
  // The bound keeps the cast within curl's signed 64-bit type. For larger caps `keep_body` still
  // does the counting.
  if (limits.refuse_over_cap && limits.body_cap < std::uint64_t{1} << 62) {
    // Refused before the body when the announced length is over the cap.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.body_cap));
  }
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, limits.connect_timeout_seconds);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, limits.low_speed_bytes_per_second);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, limits.low_speed_seconds);
  // Signals cannot carry time-outs on a pool thread.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 makes curl check that the certificate was issued for the host in the URL.
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!limits.ca_file.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, limits.ca_file.c_str());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detail);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, keep_body);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
  CURLcode code = curl_easy_perform(c);
  const bool over_cap =
      (code == CURLE_WRITE_ERROR && body.capped) || code == CURLE_FILESIZE_EXCEEDED;
  if (over_cap && limits.refuse_over_cap) {
    return failed("the answer is larger than " + std::to_string(limits.body_cap) + " bytes");
  }
  // Has to come before the general failure test, which would otherwise report a deliberate cut as
  // an error.
  if (code == CURLE_WRITE_ERROR && body.capped) return std::move(body.bytes);
  if (code != CURLE_OK) return failed(detail[0] != '\0' ? detail : curl_easy_strerror(code));
  return std::move(body.bytes);
}

}  // namespace brevane::host
