#include <iostream>
#include <string>

#include "brevane/format/file_system.hpp"
#include "brevane/format/json_parse.hpp"
#include "brevane/format/json_write.hpp"
#include "brevane/format/os_error.hpp"
#include "dev/subcommands.hpp"

namespace brevane::dev {

int json_check(const std::string& path) {
  auto bytes = format::default_file_system().read_file(path);
  if (!bytes) {
    std::cerr << "could not read " << path << ": " << format::message(bytes.error()) << '\n';
    return 1;
  }
  auto value = format::parse_json(*bytes);
  if (!value) {
    std::cerr << value.error() << '\n';
    return 1;
  }
  std::cout << format::write_json(*value, format::JsonStyle::pretty) << '\n';
  return 0;
}

}  // namespace brevane::dev
