#pragma once
/// Checking a file's minisign signature with libsodium.
///
/// A public-key file is two lines: an untrusted comment and the Base64 of
/// "Ed", an 8-byte key id and the 32-byte Ed25519 key. A signature file is
/// four lines: an untrusted comment; the Base64 of the algorithm ("Ed": the
/// signature covers the file itself, "ED": it covers the file's BLAKE2b-512
/// hash), the key id and the 64-byte signature; "trusted comment: " and the
/// trusted comment; and the Base64 of the global signature, which covers the
/// signature followed by the trusted comment. Both files reach the program
/// Base64-encoded as a whole (the compiled-in key, the manifest's
/// "signature").

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "brevane/core/result.hpp"

namespace brevane::host {

struct MinisignKey {
  std::array<std::uint8_t, 8> id{};
  std::array<std::uint8_t, 32> key{};
};

/// Reads the Base64 of a public-key file.
core::Result<MinisignKey> parse_minisign_key(std::string_view encoded_file);

/// Checks `file` against the Base64 of a signature file made with `key`.
/// Fails with one message: the signature does not read, was made with
/// another key, or does not match the file or its trusted comment.
core::Result<void> verify_minisign(std::span<const std::uint8_t> file,
                                   std::string_view encoded_signature, const MinisignKey& key);

}  // namespace brevane::host
