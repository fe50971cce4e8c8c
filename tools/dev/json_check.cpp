/*
 * Reads the file's bytes, parses them as JSON and writes the parsed tree back out pretty-printed;
 * a failed read or parse prints its message on stderr and returns 1 before anything reaches
 * stdout.
 */
#include <iostream>
#include <string>

#include "brevane/format/file_system.hpp"
#include "brevane/format/os_error.hpp"
#include "brevane/json/json_parse.hpp"
#include "brevane/json/json_write.hpp"
#include "dev/subcommands.hpp"

namespace brevane::dev {

int json_check(const std::string& path) {
  auto bytes = format::default_file_system().read_file(path);
  if (!bytes) {
    std::cerr << "could not read " << path << ": " << format::message(bytes.error()) << '\n';
    return 1;
  }
  auto value = json::parse_json(*bytes);
  if (!value) {
    std::cerr << value.error() << '\n';
    return 1;
  }
  std::cout << json::write_json(*value, json::JsonStyle::pretty) << '\n';
  return 0;
}

}  // namespace brevane::dev
