#include "dictionaries/dictionary_commands.hpp"

#include "commands/replies.hpp"
#include "dictionaries/dictionary_store.hpp"

namespace brevane::host {
namespace {

Reply reply_file(core::Result<std::vector<std::uint8_t>> bytes) {
  if (!bytes) return error_reply(std::move(bytes).error());
  return reply_bytes(std::move(bytes).value());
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

}  // namespace brevane::host
