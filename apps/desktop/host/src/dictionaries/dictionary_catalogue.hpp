#pragma once
/// The catalogue of installable dictionaries and thesauri: for each id, the
/// archive to download (its path below the compiled-in base, size and
/// SHA-256) and the SHA-256 of each file taken out of it. The rows come from
/// apps/desktop/catalogue/dictionaries.json, turned into a table at build
/// time; an install request is honoured only when it equals its row, so a
/// page can never make the program fetch or trust anything else.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/result.hpp"
#include "brevane/json/json_read.hpp"

namespace brevane::host {

/// A spelling dictionary: the npm package `dictionary-<language>`.
struct DictionaryRow {
  std::string id;  ///< also the package name
  std::string version;
  std::string archive_path;  ///< below the dictionary base
  std::uint64_t archive_bytes = 0;
  std::string archive_sha256;
  std::string aff_sha256;
  std::string dic_sha256;
  std::string notice_file;  ///< "license" or "readme.md"
  std::string notice_sha256;
};

/// A thesaurus: a Debian package holding its data file and copyright.
struct ThesaurusRow {
  std::string id;
  std::string package;
  std::string version;
  std::string archive_path;  ///< below the thesaurus base
  std::uint64_t archive_bytes = 0;
  std::string archive_sha256;
  std::string data_path;  ///< member of the package's data archive
  std::string data_sha256;
  std::string notice_path;
  std::string notice_sha256;
};

struct DictionaryCatalogue {
  std::vector<DictionaryRow> dictionaries;
  std::vector<ThesaurusRow> thesauri;
};

/// The catalogue compiled into the program.
const DictionaryCatalogue& compiled_catalogue();

/// Reads a catalogue in the form of dictionaries.json (the "licence" key
/// and any other undeclared key are ignored).
core::Result<DictionaryCatalogue> parse_catalogue(std::string_view text);

/// `DictionaryRequest`: what the page asks install_dictionary for.
struct DictionaryRequest {
  std::string package;
  std::string version;
  std::string aff_sha256;
  std::string dic_sha256;
  std::string notice_file;
  std::string notice_sha256;
};

/// `ThesaurusRequest`: what the page asks install_thesaurus for.
struct ThesaurusRequest {
  std::string id;
  std::string data_path;
  std::string data_sha256;
  std::string notice_path;
  std::string notice_sha256;
};

/// Reads a `DictionaryRequest` object: six required strings.
json::ReadResult read_dictionary_request(const json::JsonValue& json, DictionaryRequest& out);
/// Reads a `ThesaurusRequest` object: five required strings.
json::ReadResult read_thesaurus_request(const json::JsonValue& json, ThesaurusRequest& out);

/// Exactly three parts separated by ".", each 1 to 6 ASCII digits.
bool is_valid_package_version(std::string_view version);
/// 1 to 128 bytes of segments split at "/", none empty, "." or "..", each
/// of ASCII letters, digits, ".", "_" and "-".
bool is_valid_relative_path(std::string_view path);

/// The row a dictionary request names, when the request passes the name
/// rules and equals that row (digests compared ignoring ASCII case); else
/// "that is not a dictionary Brevane knows".
core::Result<DictionaryRow> find_dictionary(const DictionaryCatalogue& catalogue,
                                            const DictionaryRequest& request);
/// The same for a thesaurus request; else "that is not a thesaurus Brevane
/// knows".
core::Result<ThesaurusRow> find_thesaurus(const DictionaryCatalogue& catalogue,
                                          const ThesaurusRequest& request);

/// Two hexadecimal digests of equal length that differ at most in ASCII case.
bool same_digest(std::string_view a, std::string_view b);

}  // namespace brevane::host
