#pragma once
/// The release manifest the update service publishes, and release versions.
///
/// The manifest is a JSON object: "version" (three numbers major.minor.patch),
/// optional "notes" and "pub_date" (an RFC 3339 date and time), and the
/// package's "url" (https only) and "signature" (Base64 of a minisign
/// signature file), either under "platforms" → "linux-x86_64" or at the top
/// level. A manifest over `max_manifest_bytes` is not read.

#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "brevane/core/result.hpp"

namespace brevane::host {

/// The largest manifest read.
inline constexpr std::uint64_t max_manifest_bytes = 1024 * 1024;

/// The platform key of this program in a manifest's "platforms".
inline constexpr std::string_view update_platform_key = "linux-x86_64";

/// A version major.minor.patch, compared by its numbers (0.1.10 > 0.1.9).
struct ReleaseVersion {
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint32_t patch = 0;
  auto operator<=>(const ReleaseVersion&) const = default;
};

/// Three decimal numbers of at most nine digits joined by "."; nothing else.
std::optional<ReleaseVersion> parse_release_version(std::string_view text);

/// A release as the manifest describes it.
struct ReleaseManifest {
  std::string version;
  std::optional<std::string> notes;
  std::optional<std::string> pub_date;  ///< as written
  std::string url;
  std::string signature;
};

/// Reads a manifest; one message per fault, each beginning "the release
/// manifest".
core::Result<ReleaseManifest> parse_release_manifest(std::span<const std::uint8_t> bytes);

/// "YYYY-MM-DD" of a publication date as written (its own UTC offset).
std::string release_day(std::string_view pub_date);

}  // namespace brevane::host
