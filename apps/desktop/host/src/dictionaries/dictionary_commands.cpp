/*
 * Carries out the dictionary commands: each reads its arguments, calls the store or the installer
 * and turns the outcome into a reply, with the first failing step ending the command with its
 * message. Both installs take one route: read the request, find its catalogue row, then give the
 * row and a download function to `install_on_pool`, which holds the calling thread until the
 * blocking pool has finished.
 */
#include "dictionaries/dictionary_commands.hpp"

#include <exception>

#include "commands/replies.hpp"
#include "commands/task_runtime.hpp"
#include "dictionaries/dictionary_install.hpp"
#include "dictionaries/dictionary_store.hpp"
#include "dictionaries/download_settings.hpp"

namespace brevane::host {
namespace {

// Takes the result by value so that the file's bytes can be moved into the reply rather than
// copied.
Reply reply_file(core::Result<std::vector<std::uint8_t>> bytes) {
  if (!bytes) return error_reply(std::move(bytes).error());
  return reply_bytes(std::move(bytes).value());
}

// Runs an install's downloads and disk work on the pool for blocking work
// and waits for it. The job must not throw there (nothing would answer), so
// a failure such as running out of memory becomes its message.
template <class Row, class Work>
Reply install_on_pool(const Row& row, Work work) {
  // Settled before anything is posted, so a failure here is answered without taking up a thread of
  // the blocking pool.
  auto folder = dictionaries_folder();
  if (!folder) return error_reply(std::move(folder).error());
  // The pool thread writes this and the calling thread reads it without a lock. That works because
  // `run_blocking` returns only after the job has set its promise, which also keeps the locals
  // captured by reference alive for the whole job.
  core::Result<void> result;
  run_blocking([&] {
    try {
      result = work(row, download_settings(), *folder);
    } catch (const std::exception& error) {
      result = core::fail(std::string(error.what()));
    }
  });
  return reply_null(result);
}

}  // namespace

Reply installed_dictionaries_command(const Invocation&) {
  auto ids = list_installed_dictionaries();
  if (!ids) return error_reply(std::move(ids).error());
  return reply_text_list(*ids);
}

Reply read_dictionary_command(const Invocation& call) {
  auto package = text_argument(call, "package");
  if (!package) return error_reply(std::move(package).error());
  auto file = text_argument(call, "file");
  if (!file) return error_reply(std::move(file).error());
  return reply_file(read_dictionary_file(*package, *file));
}

Reply read_thesaurus_command(const Invocation& call) {
  auto id = text_argument(call, "id");
  if (!id) return error_reply(std::move(id).error());
  return reply_file(read_thesaurus_file(*id));
}

Reply uninstall_dictionary_command(const Invocation& call) {
  auto package = text_argument(call, "package");
  if (!package) return error_reply(std::move(package).error());
  return reply_null(uninstall_dictionary_folder(*package));
}

Reply install_dictionary_command(const Invocation& call) {
  auto request = read_argument<DictionaryRequest>(
      call, "request", json::FieldRule<DictionaryRequest, read_dictionary_request>{});
  if (!request) return error_reply(std::move(request).error());
  // The request serves only to pick the row; what is downloaded and checked from here on is taken
  // from the row.
  auto row = find_dictionary(download_settings().catalogue, *request);
  if (!row) return error_reply(std::move(row).error());
  return install_on_pool(*row, download_dictionary_files);
}

Reply install_thesaurus_command(const Invocation& call) {
  auto request = read_argument<ThesaurusRequest>(
      call, "request", json::FieldRule<ThesaurusRequest, read_thesaurus_request>{});
  if (!request) return error_reply(std::move(request).error());
  auto row = find_thesaurus(download_settings().catalogue, *request);
  if (!row) return error_reply(std::move(row).error());
  return install_on_pool(*row, download_thesaurus_files);
}

}  // namespace brevane::host
