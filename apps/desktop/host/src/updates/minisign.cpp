/*
 * Decodes minisign key and signature files and checks a package against them with libsodium. Each
 * file is Base64 twice over: the whole file is decoded and split into lines, then the lines that
 * carry binary data are decoded again. The key that parse_minisign_key returns is handed to
 * verify_minisign, which compares key ids, checks the package's signature and last the signature
 * over the trusted comment. Both start libsodium first and fail if it does not start.
 */
#include "updates/minisign.hpp"

#include <sodium.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace brevane::host {
namespace {

using Bytes = std::vector<std::uint8_t>;

// sodium_init answers 0 on its first success, 1 when the library already runs and -1 on failure,
// hence ">= 0". The static keeps the first answer for later calls.
bool sodium_ready() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

std::optional<Bytes> from_base64(std::string_view text) {
  // Four characters give three bytes; the extra 3 leave room for an incomplete last group. A
  // 56-character line gets 45 bytes of room for its 42.
  Bytes bytes(text.size() / 4 * 3 + 3);
  std::size_t length = 0;
  const char* end = nullptr;
  // Line breaks are skipped. Since `end` is passed, libsodium reports a stop at a foreign
  // character only through it, so success also needs `end` to be at the end of the text.
  if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), "\r\n", &length, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  bytes.resize(length);
  return bytes;
}

// The lines of a decoded file; a "\r" before a line feed belongs to it.
std::vector<std::string> lines_of(const Bytes& file) {
  std::vector<std::string> lines;
  std::string text(file.begin(), file.end());
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (line.ends_with('\r')) line.pop_back();
    lines.push_back(std::move(line));
    // Steps past the line feed, so a final one adds no empty line.
    start = end + 1;
  }
  return lines;
}

const std::string bad_signature = "the update's signature could not be read";
const std::string mismatch = "the update's signature does not match the package";

}  // namespace

core::Result<MinisignKey> parse_minisign_key(std::string_view encoded_file) {
  const std::string bad = "the update public key could not be read";
  if (!sodium_ready()) return core::fail(bad + ": libsodium did not start");
  auto file = from_base64(encoded_file);
  if (!file) return core::fail(bad);
  auto lines = lines_of(*file);
  if (lines.size() < 2 || !lines[0].starts_with("untrusted comment:")) return core::fail(bad);
  auto raw = from_base64(lines[1]);
  // 42 bytes are 2 algorithm letters, 8 of key id and 32 of key.
  if (!raw || raw->size() != 42 || (*raw)[0] != 'E' || (*raw)[1] != 'd') return core::fail(bad);
  MinisignKey key;
  std::copy_n(raw->begin() + 2, 8, key.id.begin());
  std::copy_n(raw->begin() + 10, 32, key.key.begin());
  return key;
}

core::Result<void> verify_minisign(std::span<const std::uint8_t> file,
                                   std::string_view encoded_signature, const MinisignKey& key) {
  if (!sodium_ready()) return core::fail(bad_signature + ": libsodium did not start");
  auto decoded = from_base64(encoded_signature);
  if (!decoded) return core::fail(bad_signature);
  auto lines = lines_of(*decoded);
  const std::string trusted_prefix = "trusted comment: ";
  if (lines.size() < 4 || !lines[0].starts_with("untrusted comment:") ||
      !lines[2].starts_with(trusted_prefix)) {
    return core::fail(bad_signature);
  }
  auto raw = from_base64(lines[1]);
  auto global = from_base64(lines[3]);
  // 74 bytes are 2 algorithm letters, 8 of key id and 64 of signature, which therefore starts at
  // offset 10.
  if (!raw || raw->size() != 74 || !global || global->size() != crypto_sign_BYTES) {
    return core::fail(bad_signature);
  }
  const bool prehashed = (*raw)[0] == 'E' && (*raw)[1] == 'D';
  const bool plain = (*raw)[0] == 'E' && (*raw)[1] == 'd';
  if (!prehashed && !plain) return core::fail(bad_signature);
  if (!std::equal(key.id.begin(), key.id.end(), raw->begin() + 2)) {
    return core::fail("the update was signed with another key");
  }
  const std::uint8_t* signature = raw->data() + 10;
  int checked = -1;
  if (prehashed) {
    // The longest generichash output is 64 bytes; without a key that is plain BLAKE2b-512.
    std::uint8_t hash[crypto_generichash_BYTES_MAX];
    crypto_generichash(hash, sizeof hash, file.data(), file.size(), nullptr, 0);
    checked = crypto_sign_verify_detached(signature, hash, sizeof hash, key.key.data());
  } else {
    checked = crypto_sign_verify_detached(signature, file.data(), file.size(), key.key.data());
  }
  if (checked != 0) return core::fail(mismatch);
  // The trusted comment is bound to the signature by the global signature.
  Bytes signed_comment(signature, signature + crypto_sign_BYTES);
  // The signed bytes hold the comment without its prefix and without the "\r" that lines_of
  // removed.
  std::string comment = lines[2].substr(trusted_prefix.size());
  signed_comment.insert(signed_comment.end(), comment.begin(), comment.end());
  if (crypto_sign_verify_detached(global->data(), signed_comment.data(), signed_comment.size(),
                                  key.key.data()) != 0) {
    return core::fail(mismatch);
  }
  return {};
}

}  // namespace brevane::host
