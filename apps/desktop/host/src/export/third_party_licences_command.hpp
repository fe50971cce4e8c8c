#pragma once
/// `third_party_licences`: the licence texts installed with the page
/// renderer, for the about page. They lie in "pdfium/licenses" inside the
/// program's resource folder ("share/brevane" beside the folder of the
/// executable). A folder that is missing or cannot be listed gives an empty
/// list; an entry that is not a regular UTF-8 text file of at most 4 MiB is
/// skipped.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "commands/arguments.hpp"
#include "commands/replies.hpp"

namespace brevane::host {

/// One licence: the file name cut before its last "." (unless that is its
/// first character) and the file's whole text.
struct ThirdPartyLicence {
  std::string name;
  std::string text;
  friend bool operator==(const ThirdPartyLicence&, const ThirdPartyLicence&) = default;
};

/// The largest licence file read.
inline constexpr std::uintmax_t max_licence_file_size = 4 * 1024 * 1024;

/// The folder of files installed with the program, or none when the
/// executable's own path cannot be told.
std::optional<std::filesystem::path> resource_folder();

/// The licences under `resource`, sorted by the bytes of their names
/// (stable); empty without a resource folder.
std::vector<ThirdPartyLicence> list_third_party_licences(
    const std::optional<std::filesystem::path>& resource);

/// third_party_licences(): [{"name":…,"text":…}, …].
Reply third_party_licences_command(const Invocation& call);

}  // namespace brevane::host
