#pragma once
/// The installed dictionaries and thesauri: one folder per package inside
/// "dictionaries" in the application-data folder. This module holds the
/// name rules and the read-only and removal operations; installing lives in
/// its own module with the downloads.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/result.hpp"

namespace brevane::host {

/// "dictionary-" or "thesaurus-" followed by 1 to 32 of a-z and "-".
bool is_valid_package_id(std::string_view id);
/// A valid package id starting with "dictionary-".
bool is_dictionary_id(std::string_view id);
/// A valid package id starting with "thesaurus-".
bool is_thesaurus_id(std::string_view id);

/// "dictionaries" inside the application-data folder; creates nothing.
core::Result<std::filesystem::path> dictionaries_folder();

/// The id of an installed package folder, or empty: the name must be a
/// package id and the folder must hold the package's files (index.aff and
/// index.dic for a dictionary, thesaurus.dat for a thesaurus).
std::string installed_package_id(const std::filesystem::directory_entry& entry);

/// The installed ids in ascending byte order; an unreadable or missing
/// folder lists nothing.
core::Result<std::vector<std::string>> list_installed_dictionaries();

/// The bytes of `index.aff` ("aff") or `index.dic` ("dic") of a dictionary.
core::Result<std::vector<std::uint8_t>> read_dictionary_file(const std::string& package,
                                                             const std::string& file);

/// The bytes of a thesaurus's `thesaurus.dat`.
core::Result<std::vector<std::uint8_t>> read_thesaurus_file(const std::string& id);

/// Removes an installed package's folder; nothing to do when it is absent.
core::Result<void> uninstall_dictionary_folder(const std::string& package);

}  // namespace brevane::host
