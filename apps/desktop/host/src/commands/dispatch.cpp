#include "brevane/host/dispatch.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "commands/arguments.hpp"
#include "commands/task_runtime.hpp"
#include "dictionaries/dictionary_commands.hpp"

namespace brevane::host {
namespace {

// Main-thread commands answer before dispatch returns; task commands run on
// the command pool and answer from there.
enum class Runs { main, task };

struct Command {
  std::string_view name;
  Runs runs;
  Reply (*body)(const Invocation&);
};

// The commands this build answers. Names are compared exactly: no trimming,
// no case folding.
constexpr std::array commands{
    Command{"installed_dictionaries", Runs::main, installed_dictionaries_command},
    Command{"read_dictionary", Runs::main, read_dictionary_command},
    Command{"read_thesaurus", Runs::main, read_thesaurus_command},
    Command{"uninstall_dictionary", Runs::main, uninstall_dictionary_command},
};

const Command* find_command(std::string_view name) {
  auto it = std::find_if(commands.begin(), commands.end(),
                         [&](const Command& command) { return command.name == name; });
  return it == commands.end() ? nullptr : &*it;
}

void run(const Command& command, CommandRequest& request) {
  Reply reply = command.body(Invocation{request.name, request.arguments});
  request.answer(std::move(reply));
}

}  // namespace

bool dispatch_invoke(CommandRequest request) {
  const Command* command = find_command(request.name);
  if (command == nullptr) return false;
  if (command->runs == Runs::main) {
    run(*command, request);
  } else {
    auto shared = std::make_shared<CommandRequest>(std::move(request));
    spawn_task([command, shared] { run(*command, *shared); });
  }
  return true;
}

std::string command_not_found_message(const std::string& name) {
  return "Command " + name + " not found";
}

}  // namespace brevane::host
