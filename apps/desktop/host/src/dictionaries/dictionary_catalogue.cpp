/*
 * Reads the catalogue and the page's install requests out of JSON and matches a request to its
 * catalogue row. Small field tables bind each JSON key to a member of the struct being filled, and
 * `read_record` runs them. The two find functions first apply the name rules to the request, then
 * scan the rows for one that agrees in every request field. They answer with the row itself, so
 * the archive path, size and digest come from the catalogue, not from the request.
 */
#include "dictionaries/dictionary_catalogue.hpp"

#include <algorithm>

#include "brevane/json/json_parse.hpp"
#include "brevane/json/json_record.hpp"
#include "dictionaries/dictionary_store.hpp"

namespace brevane::host {
namespace {

using json::Field;
using json::JsonValue;
using json::ReadResult;

// The reader inside the field keeps a reference to `out`, so a field must not outlive the struct
// it fills. The callers here build their fields within the `read_record` call, which keeps to
// that.
Field text(std::string_view key, std::string& out) {
  return {key, Field::required, [&out](const JsonValue& v) { return json::read_string(v, out); }};
}

Field size(std::string_view key, std::uint64_t& out) {
  return {key, Field::required, [&out](const JsonValue& v) { return json::read_u64(v, out); }};
}

ReadResult read_dictionary_row(const JsonValue& json, DictionaryRow& out) {
  return json::read_record(
      json, "DictionaryRow",
      {text("id", out.id), text("version", out.version), text("archive_path", out.archive_path),
       size("archive_bytes", out.archive_bytes), text("archive_sha256", out.archive_sha256),
       text("aff_sha256", out.aff_sha256), text("dic_sha256", out.dic_sha256),
       text("notice_file", out.notice_file), text("notice_sha256", out.notice_sha256)});
}

ReadResult read_thesaurus_row(const JsonValue& json, ThesaurusRow& out) {
  return json::read_record(
      json, "ThesaurusRow",
      {text("id", out.id), text("package", out.package), text("version", out.version),
       text("archive_path", out.archive_path), size("archive_bytes", out.archive_bytes),
       text("archive_sha256", out.archive_sha256), text("data_path", out.data_path),
       text("data_sha256", out.data_sha256), text("notice_path", out.notice_path),
       text("notice_sha256", out.notice_sha256)});
}

// A plain range test takes any char value, while `std::isdigit` is undefined for negative ones, as
// bytes of non-ASCII text can be.
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

bool is_path_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || is_digit(c) || c == '.' || c == '_' ||
         c == '-';
}

// Changes ASCII letters only and ignores the locale: 'F' becomes 'f', while digits and other bytes
// pass through as they are.
char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

ReadResult read_dictionary_request(const JsonValue& json, DictionaryRequest& out) {
  return json::read_record(
      json, "DictionaryRequest",
      {text("package", out.package), text("version", out.version),
       text("aff_sha256", out.aff_sha256), text("dic_sha256", out.dic_sha256),
       text("notice_file", out.notice_file), text("notice_sha256", out.notice_sha256)});
}

ReadResult read_thesaurus_request(const JsonValue& json, ThesaurusRequest& out) {
  return json::read_record(
      json, "ThesaurusRequest",
      {text("id", out.id), text("data_path", out.data_path), text("data_sha256", out.data_sha256),
       text("notice_path", out.notice_path), text("notice_sha256", out.notice_sha256)});
}

core::Result<DictionaryCatalogue> parse_catalogue(std::string_view text_in) {
  auto value = json::parse_json(text_in);
  if (!value) return core::fail(std::move(value).error());
  DictionaryCatalogue catalogue;
  ReadResult read =
      json::read_record(*value, "DictionaryCatalogue",
                        {{"dictionaries", Field::required,
                          [&](const JsonValue& v) {
                            return json::read_list(v, catalogue.dictionaries, read_dictionary_row);
                          }},
                         {"thesauri", Field::required, [&](const JsonValue& v) {
                            return json::read_list(v, catalogue.thesauri, read_thesaurus_row);
                          }}});
  // The lists were filled directly in the local `catalogue`; on failure only the message is
  // returned, so a partly read catalogue is never handed out.
  if (!read) return core::fail(std::move(read).error());
  return catalogue;
}

bool is_valid_package_version(std::string_view version) {
  int parts = 0;
  while (true) {
    // Without a further dot, `find` gives npos and `min` turns it into the size, so the last part
    // is cut like the others and `end == version.size()` marks it.
    std::size_t end = std::min(version.find('.'), version.size());
    std::string_view part = version.substr(0, end);
    // The empty test is needed because `all_of` is true for an empty range; without it "1..2"
    // would count as three parts.
    if (part.empty() || part.size() > 6 || !std::all_of(part.begin(), part.end(), is_digit)) {
      return false;
    }
    ++parts;
    // "1.2.3" ends here with three parts and passes, "1.2" ends with two and fails. "1.2.3." does
    // not end here: its trailing dot leaves an empty fourth part, which the test above refuses.
    if (end == version.size()) return parts == 3;
    version.remove_prefix(end + 1);
  }
}

bool is_valid_relative_path(std::string_view path) {
  if (path.empty() || path.size() > 128) return false;
  while (true) {
    std::size_t end = std::min(path.find('/'), path.size());
    std::string_view segment = path.substr(0, end);
    // A leading, trailing or doubled slash makes an empty segment, so "/a", "a/" and "a//b" all
    // fail. "." and ".." need their own test because dots are allowed characters; "a..b" is an
    // ordinary name and passes.
    if (segment.empty() || segment == "." || segment == ".." ||
        !std::all_of(segment.begin(), segment.end(), is_path_char)) {
      return false;
    }
    if (end == path.size()) return true;
    path.remove_prefix(end + 1);
  }
}

bool same_digest(std::string_view a, std::string_view b) {
  // The sizes must be compared first: this form of `std::equal` reads as many characters from `b`
  // as `a` has and would run past the end of a shorter `b`.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return lower(x) == lower(y); });
}

core::Result<DictionaryRow> find_dictionary(const DictionaryCatalogue& catalogue,
                                            const DictionaryRequest& request) {
  const auto unknown = core::fail("that is not a dictionary Brevane knows");
  // A request that breaks a name rule gets the same answer as one without a row, and the rows are
  // not looked at.
  if (!is_dictionary_id(request.package) || !is_valid_package_version(request.version) ||
      (request.notice_file != "license" && request.notice_file != "readme.md")) {
    return unknown;
  }
  for (const DictionaryRow& row : catalogue.dictionaries) {
    // One differing field is enough to skip the row, so a request with the right id and version
    // but another file digest is refused.
    if (row.id == request.package && row.version == request.version &&
        row.notice_file == request.notice_file && same_digest(row.aff_sha256, request.aff_sha256) &&
        same_digest(row.dic_sha256, request.dic_sha256) &&
        same_digest(row.notice_sha256, request.notice_sha256)) {
      // The result holds a copy of the row, so the caller may keep it without keeping the
      // catalogue.
      return row;
    }
  }
  return unknown;
}

core::Result<ThesaurusRow> find_thesaurus(const DictionaryCatalogue& catalogue,
                                          const ThesaurusRequest& request) {
  const auto unknown = core::fail("that is not a thesaurus Brevane knows");
  // Both paths name members inside the package and must pass the same segment rules before they
  // are compared with a row.
  if (!is_thesaurus_id(request.id) || !is_valid_relative_path(request.data_path) ||
      !is_valid_relative_path(request.notice_path)) {
    return unknown;
  }
  for (const ThesaurusRow& row : catalogue.thesauri) {
    if (row.id == request.id && row.data_path == request.data_path &&
        row.notice_path == request.notice_path &&
        same_digest(row.data_sha256, request.data_sha256) &&
        same_digest(row.notice_sha256, request.notice_sha256)) {
      return row;
    }
  }
  return unknown;
}

}  // namespace brevane::host
