/*
 * Runs an update in three steps over one shared state: a check stores the offered release in
 * `pending`, a download stores its verified bytes in `package`, and an install takes them out.
 * Each command copies or moves what it needs under the lock, works without it, and locks again
 * where it has a result to store. As the state may have changed in between, a download is kept
 * only if its version is still the pending one. register_updates supplies the state, the
 * configuration and the progress sink.
 */
#include "updates/update_commands.hpp"

#include <utility>

#include "brevane/json/json_write.hpp"
#include "commands/replies.hpp"
#include "updates/install_tree.hpp"
#include "updates/release_manifest.hpp"
#include "updates/update_facility.hpp"

namespace brevane::host {
namespace {

struct Registration {
  // Not owned: the registered Updates must outlive every command that runs.
  Updates* state = nullptr;
  UpdateConfig config;
  UpdateProgressSink send_progress;
};

Registration& registration() {
  // Stands in until register_updates is called, so `state` is never null.
  static Updates unregistered;
  static Registration registered{&unregistered, {}, {}};
  return registered;
}

Updates& state() {
  return *registration().state;
}

std::string update_info_json(const UpdateRecord& record, bool downloaded, bool system_package) {
  json::JsonWriter writer;
  writer.begin_object();
  writer.key("version");
  writer.string(record.version);
  writer.key("currentVersion");
  writer.string(record.current_version);
  writer.key("notes");
  const bool blank =
      !record.notes || record.notes->find_first_not_of(" \t\r\n\f\v") == std::string::npos;
  // Notes of nothing but white space are sent as null, like missing ones.
  if (blank) {
    writer.null();
  } else {
    writer.string(*record.notes);
  }
  writer.key("date");
  if (record.date) {
    writer.string(release_day(*record.date));
  } else {
    writer.null();
  }
  writer.key("downloaded");
  writer.boolean(downloaded);
  writer.key("systemPackage");
  writer.boolean(system_package);
  writer.end_object();
  return std::move(writer).finish();
}

}  // namespace

void register_updates(Updates& updates, UpdateConfig config, UpdateProgressSink send_progress) {
  registration() = Registration{&updates, std::move(config), std::move(send_progress)};
  clear_interrupted_update_installs();
}

std::optional<UpdateProgress> ProgressSteps::add(std::uint64_t chunk,
                                                 std::optional<std::uint64_t> total) {
  // An announced total of 0 counts as unknown, so the event carries null and the fixed step
  // applies.
  if (total == 0) total.reset();
  downloaded += chunk;
  // A total of 50,000 gives a step of 500; a total of 40 would give 0 and is raised to 1.
  const std::uint64_t step = total ? std::max<std::uint64_t>(*total / 100, 1) : 262'144;
  // The second condition sends the final event when the rest is shorter than a step: with a total
  // of 1,000,050 the step is 10,000, and the last 50 bytes would otherwise go unreported.
  if (downloaded - last_sent >= step || (total && downloaded == *total)) {
    last_sent = downloaded;
    return UpdateProgress{downloaded, total};
  }
  return std::nullopt;
}

std::string update_progress_json(const UpdateProgress& progress) {
  json::JsonWriter writer;
  writer.begin_object();
  writer.key("downloaded");
  writer.u64(progress.downloaded);
  writer.key("total");
  if (progress.total) {
    writer.u64(*progress.total);
  } else {
    writer.null();
  }
  writer.end_object();
  return std::move(writer).finish();
}

Reply update_check_command(const Invocation&) {
  const UpdateConfig config = registration().config;
  auto plain_updater = build_updater(config, false);
  if (!plain_updater) return error_reply(std::move(plain_updater).error());
  auto plain = check_for_update(*plain_updater);
  if (!plain) return error_reply(std::move(plain).error());
  Updates& updates = state();
  // With no newer release on offer, an earlier download is dropped too, so it can no longer be
  // installed.
  if (!*plain) {
    std::lock_guard lock(updates.lock);
    updates.pending.reset();
    updates.package.reset();
    return reply_null();
  }
  // The same release prepared for a reopening install; any other answer
  // (an error, none, another version) leaves a copy of the plain record.
  UpdateRecord reopen = **plain;
  if (auto reopen_updater = build_updater(config, true)) {
    auto second = check_for_update(*reopen_updater);
    if (second && *second && (*second)->version == (*plain)->version) reopen = **second;
  }
  bool downloaded = false;
  {
    std::lock_guard lock(updates.lock);
    // Bytes already downloaded survive a repeated check only for the same version. With 1.2.0
    // downloaded, finding 1.2.0 again reports `downloaded` as true, while finding 1.3.0 discards
    // them.
    if (!updates.pending || updates.pending->plain.version != (*plain)->version) {
      updates.package.reset();
    }
    downloaded = updates.package.has_value();
    updates.pending = PendingUpdate{**plain, std::move(reopen)};
  }
  // Only reported here: the check still succeeds for such a copy, while download and install
  // refuse it.
  const bool system_package = !find_install_root(plain_updater->root);
  return JsonReply{update_info_json(**plain, downloaded, system_package)};
}

Reply update_download_command(const Invocation&) {
  Updates& updates = state();
  UpdateRecord record;
  {
    std::lock_guard lock(updates.lock);
    // The package is already here, so a repeated download succeeds without a new transfer.
    if (updates.package) return reply_null();
    if (!updates.pending) return error_reply("There is no update to download.");
    // A copy, because a check may replace `pending` while the download runs unlocked.
    record = updates.pending->plain;
  }
  auto updater = build_updater(registration().config, false);
  if (!updater) return error_reply(std::move(updater).error());
  // A copy the system's package manager installed is updated there; nothing is downloaded.
  if (auto root = find_install_root(updater->root); !root) return error_reply(root.error());
  const UpdateProgressSink& send = registration().send_progress;
  ProgressSteps steps;
  auto package = download_update(*updater, record,
                                 [&](std::uint64_t chunk, std::optional<std::uint64_t> total) {
                                   auto event = steps.add(chunk, total);
                                   // Without a sink the events are dropped and the download goes
                                   // on.
                                   if (event && send) send(update_progress_json(*event));
                                 });
  if (!package) return error_reply(std::move(package).error());
  std::lock_guard lock(updates.lock);
  // A check meanwhile may have found another release, or none.
  if (updates.pending && updates.pending->plain.version == record.version) {
    updates.package = std::move(package).value();
  }
  // Also the answer when the bytes were dropped because the pending release had changed.
  return reply_null();
}

Reply update_install_command(const Invocation& call) {
  auto reopen = bool_argument(call, "reopen");
  // Read before the package is taken, so a bad argument does not cost the download.
  if (!reopen) return error_reply(std::move(reopen).error());
  Updates& updates = state();
  std::vector<std::uint8_t> package;
  UpdateRecord record;
  {
    std::lock_guard lock(updates.lock);
    // Taking the package out under the lock lets only one of two simultaneous installs have it. It
    // is not put back, so a failed install needs a new download.
    std::optional<std::vector<std::uint8_t>> taken = std::exchange(updates.package, std::nullopt);
    if (!taken) return error_reply("The update has not been downloaded.");
    if (!updates.pending) return error_reply("There is no update to install.");
    package = std::move(*taken);
    // The two records carry different installer arguments, which decide whether the program starts
    // again after the install.
    record = *reopen ? updates.pending->reopen : updates.pending->plain;
  }
  auto updater = build_updater(registration().config, *reopen);
  if (!updater) return error_reply(std::move(updater).error());
  auto installed = install_update(*updater, record, package);
  // Reached only when the install failed; the package is gone with it.
  return error_reply(installed ? std::string("the update could not be installed")
                               : std::move(installed).error());
}

}  // namespace brevane::host
