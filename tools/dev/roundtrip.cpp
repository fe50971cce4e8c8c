// brevane-dev roundtrip FILE.brevane: load a screenplay file and print the
// bytes saving writes for it. Loading and saving a file that saving wrote
// gives back the same bytes, so `diff` against the file shows whatever a
// load-save pass would change.

#include <iostream>
#include <string>

#include "brevane/format/document_file.hpp"
#include "brevane/format/document_json.hpp"
#include "dev/subcommands.hpp"

namespace brevane::dev {

int roundtrip(const std::string& path) {
  auto document = format::load_document_file(path);
  if (!document) {
    std::cerr << format::message(document.error()) << '\n';
    return 1;
  }
  auto bytes = format::save_document_json(*document);
  if (!bytes) {
    std::cerr << format::message(bytes.error()) << '\n';
    return 1;
  }
  std::cout << *bytes;
  return 0;
}

}  // namespace brevane::dev
