/*
 * Carries an update from the manifest request to the start of the new program. build_updater
 * validates the configuration and sets the request limits; check_for_update turns the manifest
 * into an UpdateRecord; download_update fetches the package and checks its signature and contents;
 * install_update checks the signature again, installs the tree and then ends or replaces this
 * process. The record links the steps, carrying the address, the signature and the installer
 * arguments. install_update returns only on failure.
 */
#include "updates/update_facility.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "updates/install_tree.hpp"
#include "updates/minisign.hpp"
#include "updates/release_manifest.hpp"

namespace brevane::host {
namespace {

// A mark inside `installer_args` that install_update looks for; it is not passed to the started
// program.
const char* const reopen_argument = "/R";

#ifdef BREVANE_DOWNLOAD_OVERRIDES
const char* variable(const char* name) {
  const char* value = std::getenv(name);
  // A variable that is set but empty counts as not set.
  return value != nullptr && *value != '\0' ? value : nullptr;
}

// Runs before build_updater's checks, so overridden values must pass them too.
void apply_overrides(Updater& updater) {
  if (const char* endpoint = variable("BREVANE_TEST_UPDATE_ENDPOINT")) {
    updater.config.endpoint = endpoint;
  }
  if (const char* key = variable("BREVANE_TEST_UPDATE_PUBKEY")) updater.config.pubkey = key;
  if (const char* version = variable("BREVANE_TEST_CURRENT_VERSION")) {
    updater.config.current_version = version;
  }
  if (const char* root = variable("BREVANE_TEST_UPDATE_ROOT")) updater.root = root;
  if (const char* file = variable("BREVANE_TEST_CA_FILE")) updater.http.ca_file = file;
}
#endif

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// expanded again. `from` must not be empty, since an empty text matches at every position.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The endpoint with its placeholders filled in.
std::string manifest_address(const UpdateConfig& config) {
  // With version 1.4.0, "{{target}}-{{arch}}/{{current_version}}" becomes "linux-x86_64/1.4.0". An
  // endpoint without placeholders stays as it is.
  std::string address = config.endpoint;
  replace_all(address, "{{current_version}}", config.current_version);
  replace_all(address, "{{target}}", "linux");
  replace_all(address, "{{arch}}", "x86_64");
  replace_all(address, "{{bundle_type}}", "tar.gz");
  return address;
}

core::Result<void> check_signature(const Updater& updater, const UpdateRecord& record,
                                   std::span<const std::uint8_t> package) {
  auto key = parse_minisign_key(updater.config.pubkey);
  if (!key) return core::fail(std::move(key).error());
  return verify_minisign(package, record.signature, *key);
}

}  // namespace

core::Result<Updater> build_updater(const UpdateConfig& config, bool reopen) {
  Updater updater;
  updater.config = config;
#ifdef BREVANE_DOWNLOAD_OVERRIDES
  apply_overrides(updater);
#endif
  if (!updater.config.endpoint.starts_with("https://")) {
    return core::fail("the update address is not https: " + updater.config.endpoint);
  }
  if (!parse_release_version(updater.config.current_version)) {
    return core::fail("the running version \"" + updater.config.current_version +
                      "\" is not three numbers");
  }
  // The parsed key is discarded; reading it here makes an unreadable key fail before any request.
  // check_signature parses it again when needed.
  auto key = parse_minisign_key(updater.config.pubkey);
  if (!key) return core::fail(std::move(key).error());
  updater.http.connect_timeout_seconds = update_request_timeout_seconds;
  // No total time is set here. check_for_update sets one for the small manifest, while
  // download_update does not, so a large package is not held to the manifest's limit.
  updater.http.low_speed_seconds = update_request_timeout_seconds;
  updater.http.accept_gzip = false;
  updater.http.refuse_over_cap = true;
  if (reopen) updater.installer_args.push_back(reopen_argument);
  return updater;
}

core::Result<std::optional<UpdateRecord>> check_for_update(const Updater& updater) {
  // A copy, so the manifest's cap and total time do not carry over to the package download.
  HttpLimits limits = updater.http;
  limits.body_cap = max_manifest_bytes;
  limits.total_timeout_seconds = update_request_timeout_seconds;
  auto body = http_get_bytes(manifest_address(updater.config), limits);
  if (!body) return core::fail(std::move(body).error());
  auto manifest = parse_release_manifest(*body);
  if (!manifest) return core::fail(std::move(manifest).error());
  auto offered = parse_release_version(manifest->version);
  // Being up to date is a success with an empty optional, not a failure: running 1.4.0 and offered
  // 1.4.0 end here.
  auto running = parse_release_version(updater.config.current_version);
  // Only a strictly newer release counts: never the same one again, never an older one.
  if (!offered || !running || *offered <= *running) return std::optional<UpdateRecord>{};
  UpdateRecord record;
  record.version = manifest->version;
  record.current_version = updater.config.current_version;
  record.notes = std::move(manifest->notes);
  record.date = std::move(manifest->pub_date);
  record.download_url = std::move(manifest->url);
  record.signature = std::move(manifest->signature);
  // The arguments travel with the record, so install_update decides on reopening from the record
  // and not from its updater.
  record.installer_args = updater.installer_args;
  return std::optional<UpdateRecord>(std::move(record));
}

core::Result<std::vector<std::uint8_t>> download_update(const Updater& updater,
                                                        const UpdateRecord& record,
                                                        const HttpChunkListener& on_chunk) {
  // Tested again although the manifest parser did so, because the record comes in as a separate
  // argument.
  if (!record.download_url.starts_with("https://")) {
    return core::fail("the update's package address is not https: " + record.download_url);
  }
  HttpLimits limits = updater.http;
  limits.body_cap = max_package_bytes;
  auto package = http_get_bytes(record.download_url, limits, on_chunk);
  if (!package) return core::fail(std::move(package).error());
  // The signature comes before the archive check, so only bytes signed with the configured key
  // reach the unpacking code.
  auto signed_by_publisher = check_signature(updater, record, *package);
  if (!signed_by_publisher) return core::fail(std::move(signed_by_publisher).error());
  // A package that cannot be installed is found now, not when the writer quits.
  auto whole = check_release_package(record.version, *package);
  if (!whole) return core::fail(std::move(whole).error());
  return package;
}

void clear_interrupted_update_installs() {
  // Built without build_updater, so a configuration that it would refuse does not prevent the
  // clean-up.
  Updater updater;
#ifdef BREVANE_DOWNLOAD_OVERRIDES
  apply_overrides(updater);
#endif
  // A copy outside a writable install root has nothing to clear, and the failure is ignored.
  if (auto root = find_install_root(updater.root)) remove_interrupted_installs(*root);
}

core::Result<void> install_update(const Updater& updater, const UpdateRecord& record,
                                  std::span<const std::uint8_t> package) {
  auto root = find_install_root(updater.root);
  if (!root) return core::fail(std::move(root).error());
  // The version names a folder: only three numbers ever do.
  if (!parse_release_version(record.version)) {
    return core::fail("the update's version \"" + record.version + "\" is not three numbers");
  }
  // The root, the version and the signature are all checked before the install writes anything; a
  // failure up to here leaves the installed releases untouched.
  auto signed_by_publisher = check_signature(updater, record, package);
  if (!signed_by_publisher) return signed_by_publisher;
  // Passing the running version keeps its folder when older releases are removed, as this process
  // still runs from it.
  auto program = install_release_tree(*root, record.version, package, record.current_version);
  if (!program) return core::fail(std::move(program).error());
  // Neither _Exit nor a successful execv flushes buffered output, so it is written out now; fflush
  // with null covers all open C output streams.
  std::cout.flush();
  std::fflush(nullptr);
  const bool reopen = std::find(record.installer_args.begin(), record.installer_args.end(),
                                reopen_argument) != record.installer_args.end();
  // Ends the process at once, without exit handlers or static destructors. The new release is used
  // at the next start.
  if (!reopen) std::_Exit(0);
  // An argument vector, never a shell; the environment stays as it is.
  std::string path = program->string();
  // execv wants writable strings and a closing null. The path is the only argument, and it leads
  // through `current` to the new release.
  char* const arguments[] = {path.data(), nullptr};
  ::execv(path.c_str(), arguments);
  // execv returns only on failure. The link already names the new release, so the message says
  // that it is installed and only the start failed.
  return core::fail("the update is installed, but " + path +
                    " could not be started: " + std::strerror(errno));
}

}  // namespace brevane::host
