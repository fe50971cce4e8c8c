#pragma once
/// Where dictionaries and thesauri come from and the limits of fetching
/// them: the compiled-in catalogue, the two https bases its archive paths
/// hang below, and the HTTP and archive limits.
///
/// A build configured with BREVANE_DOWNLOAD_OVERRIDES (test builds) lets
/// the environment replace each of them, so tests can install from a
/// loopback server they start with their own authority:
/// BREVANE_TEST_CATALOGUE (a file in the form of dictionaries.json),
/// BREVANE_TEST_DICTIONARY_BASE, BREVANE_TEST_THESAURUS_BASE,
/// BREVANE_TEST_CA_FILE, BREVANE_TEST_LOW_SPEED_SECONDS and
/// BREVANE_TEST_MEMBER_CAP. Other builds never read them.

#include <cstdint>
#include <string>

#include "dictionaries/dictionary_catalogue.hpp"
#include "downloads/http_download.hpp"

namespace brevane::host {

struct DownloadSettings {
  DictionaryCatalogue catalogue;
  std::string dictionary_base;  ///< the npm registry
  std::string thesaurus_base;   ///< a Debian archive
  HttpLimits http;
  std::uint64_t member_cap = 0;
};

/// The compiled-in settings (with the test overrides in builds that honour
/// them; a fixture catalogue that does not read gives an empty catalogue).
const DownloadSettings& download_settings();

}  // namespace brevane::host
