/*
 * Collects the licence texts installed beside the program and answers them as a JSON array. The
 * command finds the resource folder from the running executable, lists the licence folder below
 * it, reads each acceptable entry and sorts what was read. Failures along the way shorten the list
 * and are not reported to the caller.
 */
#include "export/third_party_licences_command.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "brevane/format/utf8.hpp"
#include "brevane/json/json_write.hpp"

namespace brevane::host {

namespace {

std::optional<std::string> read_licence_text(const std::filesystem::directory_entry& entry) {
  std::error_code error;
  // The check follows symbolic links, so a link to a regular file is read as well.
  if (!entry.is_regular_file(error) || error) return std::nullopt;
  const std::uintmax_t size = entry.file_size(error);
  if (error || size > max_licence_file_size) return std::nullopt;
  std::ifstream file(entry.path(), std::ios::binary);
  if (!file) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The size is checked again because the file may have grown since it was measured; exactly
  // 4194304 bytes still passes.
  if (file.bad() || text.size() > max_licence_file_size) return std::nullopt;
  if (!format::validate_utf8(text)) return std::nullopt;
  return text;
}

/// The file name without its last extension; a leading "." is no extension.
std::string licence_name(const std::filesystem::path& path) {
  std::string name = path.filename().string();
  const std::size_t dot = name.rfind('.');
  // "MIT.txt" becomes "MIT" and "a.tar.gz" becomes "a.tar", while ".txt" stays whole.
  if (dot != std::string::npos && dot != 0) name.erase(dot);
  // Names that are not UTF-8 are shown with replacement characters.
  if (!format::validate_utf8(name)) {
    // Each byte from 0x80 up becomes its own U+FFFD, even one that belongs to a valid sequence.
    std::string shown;
    for (unsigned char c : name)
      shown += c < 0x80 ? std::string(1, static_cast<char>(c)) : "\xEF\xBF\xBD";
    name = shown;
  }
  return name;
}

}  // namespace

std::optional<std::filesystem::path> resource_folder() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || executable.empty()) return std::nullopt;
  // An executable at /opt/x/bin/app gives /opt/x/share/brevane.
  return executable.parent_path().parent_path() / "share" / "brevane";
}

std::vector<ThirdPartyLicence> list_third_party_licences(
    const std::optional<std::filesystem::path>& resource) {
  std::vector<ThirdPartyLicence> licences;
  if (!resource) return licences;
  std::error_code error;
  std::filesystem::directory_iterator listing(*resource / "pdfium" / "licenses", error);
  if (error) return licences;
  // Advancing with an error code does not throw; if the listing fails midway, the licences read so
  // far are kept.
  for (auto it = listing; it != std::filesystem::directory_iterator(); it.increment(error)) {
    if (error) break;
    if (std::optional<std::string> text = read_licence_text(*it)) {
      licences.push_back({licence_name(it->path()), std::move(*text)});
    }
  }
  // Directory order is unspecified, hence the sort. "MIT.txt" and "MIT.md" share a name and keep
  // their listing order.
  std::stable_sort(
      licences.begin(), licences.end(),
      [](const ThirdPartyLicence& a, const ThirdPartyLicence& b) { return a.name < b.name; });
  return licences;
}

Reply third_party_licences_command(const Invocation&) {
  std::string out = "[";
  for (const ThirdPartyLicence& licence : list_third_party_licences(resource_folder())) {
    // A length above 1 means an entry already follows the "[".
    if (out.size() > 1) out += ",";
    out += "{\"name\":";
    json::append_json_string(out, licence.name);
    out += ",\"text\":";
    json::append_json_string(out, licence.text);
    out += "}";
  }
  out += "]";
  return JsonReply{std::move(out)};
}

}  // namespace brevane::host
