/*
 * Builds the download settings once, on first use, and hands out the same constant object
 * afterwards. The compiled values are filled in first; in builds with BREVANE_DOWNLOAD_OVERRIDES,
 * environment variables then replace single fields, and fields without a variable keep their
 * compiled value.
 */
#include "dictionaries/download_settings.hpp"

#include "downloads/archive_members.hpp"

#ifdef BREVANE_DOWNLOAD_OVERRIDES
#include <cstdlib>
#include <fstream>
#include <iterator>
#endif

namespace brevane::host {
namespace {

DownloadSettings compiled_settings() {
  DownloadSettings settings;
  settings.catalogue = compiled_catalogue();
  settings.dictionary_base = "https://registry.npmjs.org";
  settings.thesaurus_base = "https://deb.debian.org/debian";
  settings.member_cap = max_member_bytes;
  return settings;
}

#ifdef BREVANE_DOWNLOAD_OVERRIDES
// An empty variable counts as unset, so it cannot blank out a compiled value.
const char* variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

void apply_overrides(DownloadSettings& settings) {
  if (const char* path = variable("BREVANE_TEST_CATALOGUE")) {
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto catalogue = parse_catalogue(text);
    // Text that does not parse gives an empty catalogue rather than leaving the compiled one in
    // place.
    settings.catalogue = catalogue ? std::move(catalogue).value() : DictionaryCatalogue{};
  }
  if (const char* base = variable("BREVANE_TEST_DICTIONARY_BASE")) settings.dictionary_base = base;
  if (const char* base = variable("BREVANE_TEST_THESAURUS_BASE")) settings.thesaurus_base = base;
  if (const char* file = variable("BREVANE_TEST_CA_FILE")) settings.http.ca_file = file;
  if (const char* seconds = variable("BREVANE_TEST_LOW_SPEED_SECONDS")) {
    settings.http.low_speed_seconds = std::strtol(seconds, nullptr, 10);
  }
  if (const char* cap = variable("BREVANE_TEST_MEMBER_CAP")) {
    settings.member_cap = std::strtoull(cap, nullptr, 10);
  }
}
#endif

}  // namespace

const DownloadSettings& download_settings() {
  // Initialisation of a function-local static runs once even with concurrent callers, so later
  // changes to the environment have no effect.
  static const DownloadSettings settings = [] {
    DownloadSettings made = compiled_settings();
#ifdef BREVANE_DOWNLOAD_OVERRIDES
    apply_overrides(made);
#endif
    return made;
  }();
  return settings;
}

}  // namespace brevane::host
