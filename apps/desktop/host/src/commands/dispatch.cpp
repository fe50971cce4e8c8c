/*
 * Looks up a page request by command name in one constant table and runs the matching function,
 * either on the calling thread or as a pool task. The table is the single source for
 * dispatch_invoke and command_index, so a new row reaches both. Both ways of running go through
 * the same answering helper, and a task that cannot be started is answered with an error on the
 * spot. An unknown name is handed back to the caller without an answer.
 */
#include "brevane/host/dispatch.hpp"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "commands/answer_once.hpp"
#include "commands/arguments.hpp"
#include "commands/task_runtime.hpp"
#include "dictionaries/dictionary_commands.hpp"
#include "documents/document_commands.hpp"
#include "export/issue_revision_command.hpp"
#include "export/pdf_export_commands.hpp"
#include "export/text_export_command.hpp"
#include "export/third_party_licences_command.hpp"
#include "fdx/fdx_export_command.hpp"
#include "fdx/fdx_import_command.hpp"
#include "library/library_action_commands.hpp"
#include "library/library_commands.hpp"
#include "printing/print_commands.hpp"
#include "recovery/recovery_commands.hpp"
#include "updates/update_commands.hpp"

namespace brevane::host {
namespace {

// Main-thread commands answer before dispatch returns; task commands run on
// the command pool and answer from there.
enum class Runs { main, task };

struct Command {
  // Views the string literal in the table, so it stays valid for the whole run.
  std::string_view name;
  Runs runs;
  // A plain function pointer keeps the table constexpr. A body carries no captured state, so what
  // the page sent reaches it through the Invocation alone.
  Reply (*body)(const Invocation&);
};

// Every command of the page, in the order of the shared command list. Names are
// compared exactly: no trimming, no case folding.
constexpr std::array commands{
    Command{"read_document", Runs::main, read_document_command},
    Command{"save_document", Runs::task, save_document_command},
    Command{"export_pdf", Runs::task, export_pdf_command},
    Command{"preview_pdf", Runs::task, preview_pdf_command},
    Command{"pdf_replaced_characters", Runs::task, pdf_replaced_characters_command},
    Command{"export_fdx", Runs::task, export_fdx_command},
    Command{"import_fdx", Runs::task, import_fdx_command},
    Command{"export_text", Runs::task, export_text_command},
    Command{"issue_revision", Runs::task, issue_revision_command},
    Command{"third_party_licences", Runs::task, third_party_licences_command},
    Command{"print_prepare", Runs::task, print_prepare_command},
    Command{"print_preview", Runs::task, print_preview_command},
    Command{"print_release", Runs::task, print_release_command},
    Command{"list_printers", Runs::task, list_printers_command},
    Command{"print_pages", Runs::task, print_pages_command},
    Command{"library_snapshot", Runs::task, library_snapshot_command},
    Command{"storage_locations", Runs::task, storage_locations_command},
    Command{"set_storage_folder", Runs::task, set_storage_folder_command},
    Command{"record_open", Runs::task, record_open_command},
    Command{"check_project_name", Runs::task, check_project_name_command},
    Command{"create_project", Runs::task, create_project_command},
    Command{"create_screenplay_in_project", Runs::task, create_screenplay_in_project_command},
    Command{"rename_screenplay", Runs::task, rename_screenplay_command},
    Command{"rename_project", Runs::task, rename_project_command},
    Command{"duplicate_screenplay", Runs::task, duplicate_screenplay_command},
    Command{"duplicate_project", Runs::task, duplicate_project_command},
    Command{"set_favorite", Runs::task, set_favorite_command},
    Command{"remove_from_library", Runs::task, remove_from_library_command},
    Command{"delete_from_disk", Runs::task, delete_from_disk_command},
    Command{"locate_item", Runs::task, locate_item_command},
    Command{"add_to_library", Runs::task, add_to_library_command},
    Command{"add_to_project", Runs::task, add_to_project_command},
    Command{"reveal_path", Runs::task, reveal_path_command},
    Command{"open_pdf", Runs::task, open_pdf_command},
    Command{"export_target", Runs::task, export_target_command},
    Command{"recovery_list", Runs::task, recovery_list_command},
    Command{"recovery_read", Runs::task, recovery_read_command},
    Command{"recovery_store", Runs::task, recovery_store_command},
    Command{"recovery_clear", Runs::task, recovery_clear_command},
    Command{"recovery_delete", Runs::task, recovery_delete_command},
    Command{"read_dictionary", Runs::main, read_dictionary_command},
    Command{"installed_dictionaries", Runs::main, installed_dictionaries_command},
    Command{"install_dictionary", Runs::task, install_dictionary_command},
    Command{"install_thesaurus", Runs::task, install_thesaurus_command},
    Command{"uninstall_dictionary", Runs::main, uninstall_dictionary_command},
    Command{"read_thesaurus", Runs::main, read_thesaurus_command},
    Command{"update_check", Runs::task, update_check_command},
    Command{"update_download", Runs::task, update_download_command},
    Command{"update_install", Runs::main, update_install_command},
};
// The array's size is deduced from its rows, so adding or dropping one stops the build until this
// count is changed with it.
static_assert(commands.size() == 49);

// Null when no row matches. If two rows shared a name, the first would win and the second could
// not be reached.
const Command* find_command(std::string_view name) {
  auto it = std::find_if(commands.begin(), commands.end(),
                         [&](const Command& command) { return command.name == name; });
  // The pointer leads into a table with static lifetime, so a task may keep it after
  // dispatch_invoke has returned.
  return it == commands.end() ? nullptr : &*it;
}

// Answers exactly once, also when the body or the answer throws.
void run(const Command& command, CommandRequest& request) {
  // The Invocation is built inside the lambda, so a throw while building it is handled like one
  // from the body.
  answer_once(request, [&] { return command.body(Invocation{request.name, request.arguments}); });
}

}  // namespace

bool dispatch_invoke(CommandRequest request) {
  const Command* command = find_command(request.name);
  // The request is left unanswered here; false tells the caller that no command has this name.
  if (command == nullptr) return false;
  if (command->runs == Runs::main) {
    // Nothing here switches threads: a main command runs on whichever thread called
    // dispatch_invoke and holds it until the body returns.
    run(*command, request);
  } else {
    // Shared ownership keeps the request alive for the task and still lets the catch block answer
    // it once the lambda is gone. `request` is moved from after this line.
    auto shared = std::make_shared<CommandRequest>(std::move(request));
    try {
      spawn_task([command, shared] { run(*command, *shared); });
    } catch (...) {
      // The task never started, so the request is still unanswered.
      answer_once(*shared, [] { return Reply{ErrorReply{"could not start the command"}}; });
    }
  }
  // True means the name was known, not that the command succeeded: a task may still be running, or
  // may have failed to start.
  return true;
}

std::vector<CommandEntry> command_index() {
  std::vector<CommandEntry> index;
  for (const Command& command : commands) {
    // The flag is true for main-thread commands: read_document gives true, save_document false.
    // Entries keep the table's order.
    index.push_back({command.name, command.runs == Runs::main});
  }
  return index;
}

std::string command_not_found_message(const std::string& name) {
  // The name goes in unchanged: "save" gives "Command save not found", and an empty name leaves
  // two spaces in a row.
  return "Command " + name + " not found";
}

}  // namespace brevane::host
