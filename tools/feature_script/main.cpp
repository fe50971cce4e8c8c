// brevane-feature-script OUT.brevane: writes the generated feature script
// (the one the pagination benchmarks use) as a screenplay file, for the user
// interface's benchmark and for comparing the native and user-interface
// paginations of it.

#include <fstream>
#include <iostream>

#include "feature_script.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: brevane-feature-script OUT.brevane\n";
    return 2;
  }
  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file << brevane::dev::feature_script_file();
  if (!file.flush()) {
    std::cerr << "could not write " << argv[1] << '\n';
    return 1;
  }
  return 0;
}
