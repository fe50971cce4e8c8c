// brevane-invoke: runs commands through the real dispatch, as the window does.
//
//   brevane-invoke NAME 'ARGS-JSON' [--out FILE]
//   brevane-invoke --script FILE [--out FILE]
//
// A JSON reply is printed exactly on stdout (one line per command); a raw
// byte reply goes to --out FILE (or stdout when not given); an error prints
// its message exactly on stderr and makes the exit status 1. Data folders
// come from HOME and XDG_DATA_HOME. Paths are taken as typed: the person
// running it chose them. --page bounds them as the window bounds its page's
// (brevane/host/path_reach.hpp), and each --chosen PATH then counts as
// picked in a native dialog. In a script, a line "& NAME ARGS-JSON"
// starts the command without waiting for its reply, so commands can run
// together; every reply is printed as it arrives. --events FILE appends
// each "update-progress" payload sent meanwhile to FILE, one line each.

#include <cstdio>
#include <fstream>
#include <future>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <variant>

#include "app_config.hpp"
#include "brevane/host/dispatch.hpp"
#include "brevane/host/path_reach.hpp"
#include "brevane/host/repeated_keys.hpp"
#include "brevane/host/update_state.hpp"
#include "brevane/json/json_parse.hpp"

namespace {

using brevane::host::BytesReply;
using brevane::host::ErrorReply;
using brevane::host::JsonReply;
using brevane::host::Reply;

struct Options {
  std::string out_path;
};

// Replies of commands started with "&" arrive on task threads.
std::mutex output_mutex;
bool started_failed = false;

bool print_reply(const Reply& reply, const Options& options);

// The arguments of `name` read as the window's bridge reads them: a key given
// twice in any object is refused before the text is parsed.
std::optional<brevane::json::JsonValue> read_arguments(const std::string& name,
                                                       const std::string& args_text) {
  if (auto refusal = brevane::host::repeated_key_refusal(name, args_text)) {
    std::cerr << *refusal << '\n';
    return std::nullopt;
  }
  auto args = brevane::json::parse_json(args_text);
  if (!args) {
    std::cerr << "arguments are not JSON: " << args.error() << '\n';
    return std::nullopt;
  }
  return std::move(args).value();
}

// Starts one command and returns at once; its reply is printed when it comes.
bool start(const std::string& name, const std::string& args_text, const Options& options) {
  auto args = read_arguments(name, args_text);
  if (!args) return false;
  brevane::host::CommandRequest request{name, std::move(*args), [options](Reply reply) {
                                          std::lock_guard lock(output_mutex);
                                          if (!print_reply(reply, options)) started_failed = true;
                                        }};
  if (!brevane::host::dispatch_invoke(std::move(request))) {
    std::cerr << brevane::host::command_not_found_message(name) << '\n';
    return false;
  }
  return true;
}

// Runs one command and waits for its reply; returns false on an error reply.
bool invoke(const std::string& name, const std::string& args_text, const Options& options) {
  auto args = read_arguments(name, args_text);
  if (!args) return false;
  std::promise<Reply> promise;
  auto future = promise.get_future();
  brevane::host::CommandRequest request{
      name, std::move(*args), [&promise](Reply reply) { promise.set_value(std::move(reply)); }};
  if (!brevane::host::dispatch_invoke(std::move(request))) {
    std::cerr << brevane::host::command_not_found_message(name) << '\n';
    return false;
  }
  Reply reply = future.get();
  std::lock_guard lock(output_mutex);
  return print_reply(reply, options);
}

// Prints a reply as the file's top comment says; false for an error reply.
bool print_reply(const Reply& reply, const Options& options) {
  if (const auto* json = std::get_if<JsonReply>(&reply)) {
    std::cout << json->text << '\n';
    return true;
  }
  if (const auto* bytes = std::get_if<BytesReply>(&reply)) {
    const char* data = reinterpret_cast<const char*>(bytes->bytes.data());
    auto size = static_cast<std::streamsize>(bytes->bytes.size());
    if (options.out_path.empty()) {
      std::cout.write(data, size);
    } else {
      std::ofstream(options.out_path, std::ios::binary).write(data, size);
    }
    return true;
  }
  std::cerr << std::get<ErrorReply>(reply).message << '\n';
  return false;
}

// The update commands get the compiled-in updater settings, as in the window.
void register_updates(const std::string& events_path) {
  static brevane::host::Updates state;
  static const brevane::shell::EmbeddedFileTable no_files{nullptr, 0, nullptr, 0};
  auto context = brevane::shell::build_app_context(no_files);
  brevane::host::UpdateConfig config;
  config.current_version = context.version;
  if (auto settings = brevane::shell::updater_settings(context)) {
    if (!settings->endpoints.empty()) config.endpoint = settings->endpoints.front();
    config.pubkey = settings->pubkey;
  }
  brevane::host::UpdateProgressSink sink;
  if (!events_path.empty()) {
    sink = [events_path](std::string payload) {
      std::lock_guard lock(output_mutex);
      std::ofstream(events_path, std::ios::app) << payload << '\n';
    };
  }
  brevane::host::register_updates(state, std::move(config), std::move(sink));
}

int usage() {
  std::cerr << "usage: brevane-invoke NAME 'ARGS-JSON' [--out FILE] [--events FILE] [--page]\n"
               "       brevane-invoke --script FILE [--out FILE] [--events FILE] [--page]\n"
               "       --page bounds the paths as for the window's page; --chosen PATH\n"
               "       adds a path as if picked in a dialog\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string script;
  std::string events;
  std::string positional[2];
  int count = 0;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if ((arg == "--out" || arg == "--script" || arg == "--events") && i + 1 < argc) {
      (arg == "--out" ? options.out_path : arg == "--script" ? script : events) = argv[++i];
    } else if (arg == "--page") {
      brevane::host::bound_path_reach();
    } else if (arg == "--chosen" && i + 1 < argc) {
      brevane::host::note_chosen_path(argv[++i]);
    } else if (count < 2) {
      positional[count++] = arg;
    } else {
      return usage();
    }
  }
  register_updates(events);
  bool ok = true;
  if (!script.empty()) {
    std::ifstream in(script);
    if (!in) {
      std::cerr << "cannot read " << script << '\n';
      return 2;
    }
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      bool together = line.starts_with("& ");
      if (together) line.erase(0, 2);
      auto space = line.find(' ');
      std::string name = line.substr(0, space);
      std::string args = space == std::string::npos ? "{}" : line.substr(space + 1);
      ok = (together ? start(name, args, options) : invoke(name, args, options)) && ok;
    }
  } else if (count >= 1) {
    ok = invoke(positional[0], count == 2 ? positional[1] : "{}", options);
  } else {
    return usage();
  }
  brevane::host::wait_for_tasks();
  std::lock_guard lock(output_mutex);
  return ok && !started_failed ? 0 : 1;
}
