#pragma once
/// `Updates`: the self-update state kept for the life of the process,
/// created empty at start. The update commands fill and read it; nothing of
/// it is stored on disk, so a reload of the page keeps it.
///
/// The program registers its state with the update commands once at
/// start-up, together with where the releases come from and how
/// "update-progress" reaches the page.

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace brevane::host {

/// One release as the self-update facility describes it.
struct UpdateRecord {
  std::string version;          ///< the release's version text
  std::string current_version;  ///< the running program's version text
  std::optional<std::string> notes;
  std::optional<std::string> date;  ///< publication date and time with its UTC offset, as written
  std::string download_url;
  std::string signature;                    ///< of the package, by the configured public key
  std::vector<std::string> installer_args;  ///< extra arguments for the installer
};

/// The release found by the last successful check, prepared twice: for an
/// install that ends the program and for one that reopens it afterwards.
struct PendingUpdate {
  UpdateRecord plain;
  UpdateRecord reopen;
};

/// The update state behind one lock. Invariant: `package` belongs to the
/// version of `pending`; whenever `pending` changes to another version or to
/// none, `package` is dropped.
struct Updates {
  std::mutex lock;
  std::optional<PendingUpdate> pending;              ///< guarded by `lock`
  std::optional<std::vector<std::uint8_t>> package;  ///< guarded by `lock`
};

/// Where releases come from: the compiled-in updater settings.
struct UpdateConfig {
  std::string endpoint;         ///< the release manifest ("…/latest.json")
  std::string pubkey;           ///< Base64 of the two-line minisign public-key file
  std::string current_version;  ///< the running program's version
};

/// Sends one "update-progress" payload (JSON text) to the page, from any
/// thread.
using UpdateProgressSink = std::function<void(std::string payload_json)>;

/// Hands the update commands the program's state, its configuration and
/// the way to its page. Called once, before the first command; `state` must
/// outlive every command.
void register_updates(Updates& state, UpdateConfig config, UpdateProgressSink send_progress);

}  // namespace brevane::host
