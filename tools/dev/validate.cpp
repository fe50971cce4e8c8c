// brevane-dev validate FILE.brevane: loads a screenplay file the way the
// program opens one (bytes, UTF-8, JSON, marker and version, typed reading,
// then every validation rule in order) and prints {"valid":true}, or the
// first failure's message exactly on stderr.

#include <iostream>
#include <string>

#include "brevane/format/document_error.hpp"
#include "brevane/format/document_file.hpp"
#include "dev/subcommands.hpp"

namespace brevane::dev {

int validate(const std::string& path) {
  auto document = format::load_document_file(path);
  if (!document) {
    std::cerr << format::message(document.error()) << '\n';
    return 1;
  }
  std::cout << "{\"valid\":true}\n";
  return 0;
}

}  // namespace brevane::dev
