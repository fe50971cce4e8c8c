// brevane-dev: inspection of internal steps, printed as JSON on stdout.
//
//   brevane-dev json-check FILE   parse FILE; print it back, or the message
//   brevane-dev paginate FILE     paginate a screenplay file; print the pagination dump
//   brevane-dev validate FILE     load and validate a screenplay file; print {"valid":true}
//   brevane-dev roundtrip FILE    load a screenplay file and print it as saving writes it
//   brevane-dev issued FILE       print the document at each of its issues, one per line
//   brevane-dev pdf-smoke OUT     write a one-page PDF using every drawing operation
//   brevane-dev title-lines FILE  the title page's drawn text with its positions
//
// Errors print their exact message on stderr and exit 1.

#include <iostream>
#include <string>
#include <string_view>

#include "dev/subcommands.hpp"

namespace {

struct Subcommand {
  std::string_view name;
  int (*run)(const std::string& path);
};

constexpr Subcommand subcommands[] = {
    {"json-check", brevane::dev::json_check},   {"paginate", brevane::dev::paginate},
    {"validate", brevane::dev::validate},       {"roundtrip", brevane::dev::roundtrip},
    {"pdf-smoke", brevane::dev::pdf_smoke},     {"issued", brevane::dev::issued},
    {"title-lines", brevane::dev::title_lines},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3) {
    for (const Subcommand& sub : subcommands) {
      if (sub.name == argv[1]) return sub.run(argv[2]);
    }
  }
  std::cerr << "usage: brevane-dev SUBCOMMAND FILE\nsubcommands:";
  for (const Subcommand& sub : subcommands) std::cerr << ' ' << sub.name;
  std::cerr << '\n';
  return 2;
}
