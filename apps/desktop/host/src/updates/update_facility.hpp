#pragma once
/// The self-update facility: reads the release manifest, downloads a
/// release's package with its signature checked, and installs it.
///
/// A build configured with BREVANE_DOWNLOAD_OVERRIDES (test builds) lets
/// the environment replace the endpoint (BREVANE_TEST_UPDATE_ENDPOINT), the
/// public key (BREVANE_TEST_UPDATE_PUBKEY, in the configuration's form), the
/// running version (BREVANE_TEST_CURRENT_VERSION), the install root
/// (BREVANE_TEST_UPDATE_ROOT) and the trusted authorities
/// (BREVANE_TEST_CA_FILE), so tests can update from a loopback server with
/// keys they make. Other builds never read them.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "brevane/core/result.hpp"
#include "brevane/host/update_state.hpp"
#include "downloads/http_download.hpp"

namespace brevane::host {

/// The largest package downloaded.
inline constexpr std::uint64_t max_package_bytes = std::uint64_t{512} * 1024 * 1024;

/// The request time-out of the manifest and the package, in seconds.
inline constexpr long update_request_timeout_seconds = 30;

struct Updater {
  UpdateConfig config;
  HttpLimits http;
  std::optional<std::filesystem::path> root;  ///< the install root, when overridden
  std::vector<std::string> installer_args;
};

/// An updater from the configuration (with the test overrides in builds
/// that honour them), the 30-second time-out and, with `reopen`, the extra
/// installer argument "/R". Fails when the configuration cannot be used.
core::Result<Updater> build_updater(const UpdateConfig& config, bool reopen);

/// Reads the manifest: none when its version is not newer than the running
/// one, else the release.
core::Result<std::optional<UpdateRecord>> check_for_update(const Updater& updater);

/// The release's package, streamed (`on_chunk` hears every chunk), at most
/// `max_package_bytes`, returned only when its signature holds.
core::Result<std::vector<std::uint8_t>> download_update(const Updater& updater,
                                                        const UpdateRecord& record,
                                                        const HttpChunkListener& on_chunk);

/// Removes what installs that were cut off left in the install root of the
/// running program (none for a system package). Run at every start.
void clear_interrupted_update_installs();

/// Checks the signature again, installs the package into the install root
/// and ends the process: with "/R" among the installer arguments the new
/// program replaces it (same environment, no other arguments), else it ends
/// with exit code 0. Returns only with a message.
core::Result<void> install_update(const Updater& updater, const UpdateRecord& record,
                                  std::span<const std::uint8_t> package);

}  // namespace brevane::host
