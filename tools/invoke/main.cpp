// brevane-invoke: runs commands through the real dispatch, as the window does.
//
//   brevane-invoke NAME 'ARGS-JSON' [--out FILE]
//   brevane-invoke --script FILE [--out FILE]
//
// A JSON reply is printed exactly on stdout (one line per command); a raw
// byte reply goes to --out FILE (or stdout when not given); an error prints
// its message exactly on stderr and makes the exit status 1. Data folders
// come from HOME and XDG_DATA_HOME.

#include <cstdio>
#include <fstream>
#include <future>
#include <iostream>
#include <sstream>
#include <string>
#include <variant>

#include "brevane/host/dispatch.hpp"
#include "brevane/json/json_parse.hpp"

namespace {

using brevane::host::BytesReply;
using brevane::host::ErrorReply;
using brevane::host::JsonReply;
using brevane::host::Reply;

struct Options {
  std::string out_path;
};

// Runs one command and waits for its reply; returns false on an error reply.
bool invoke(const std::string& name, const std::string& args_text, const Options& options) {
  auto args = brevane::json::parse_json(args_text);
  if (!args) {
    std::cerr << "arguments are not JSON: " << args.error() << '\n';
    return false;
  }
  std::promise<Reply> promise;
  auto future = promise.get_future();
  brevane::host::CommandRequest request{name, std::move(args).value(), [&promise](Reply reply) {
                                          promise.set_value(std::move(reply));
                                        }};
  if (!brevane::host::dispatch_invoke(std::move(request))) {
    std::cerr << brevane::host::command_not_found_message(name) << '\n';
    return false;
  }
  Reply reply = future.get();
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

int usage() {
  std::cerr << "usage: brevane-invoke NAME 'ARGS-JSON' [--out FILE]\n"
               "       brevane-invoke --script FILE [--out FILE]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string script;
  std::string positional[2];
  int count = 0;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if ((arg == "--out" || arg == "--script") && i + 1 < argc) {
      (arg == "--out" ? options.out_path : script) = argv[++i];
    } else if (count < 2) {
      positional[count++] = arg;
    } else {
      return usage();
    }
  }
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
      auto space = line.find(' ');
      std::string name = line.substr(0, space);
      std::string args = space == std::string::npos ? "{}" : line.substr(space + 1);
      ok = invoke(name, args, options) && ok;
    }
  } else if (count >= 1) {
    ok = invoke(positional[0], count == 2 ? positional[1] : "{}", options);
  } else {
    return usage();
  }
  brevane::host::wait_for_tasks();
  return ok ? 0 : 1;
}
