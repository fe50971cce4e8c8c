/*
 * Turns the bytes of a release manifest into a checked ReleaseManifest, and version texts into
 * comparable numbers. parse_release_manifest goes from the cheap checks to the specific ones:
 * size, JSON, top-level fields, then the package's address and signature from the platform's entry
 * or the top level. It stops at the first fault, so a returned manifest has a version of three
 * numbers, an https address and a signature text. Whether that signature fits the package is not
 * decided here.
 */
#include "updates/release_manifest.hpp"

#include <cctype>

#include "brevane/json/json_parse.hpp"
#include "brevane/json/json_value.hpp"

namespace brevane::host {
namespace {

const std::string prefix = "the release manifest";

// An empty text passes, so callers check the length themselves.
bool digits(std::string_view text) {
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// "YYYY-MM-DDTHH:MM:SS[.fraction](Z|±HH:MM)", with "t", "z" or a blank as
// RFC 3339 permits.
bool is_date_time(std::string_view text) {
  // The shortest form, such as "2025-03-01T10:00:00Z", has 20 characters. This check keeps the
  // fixed positions below in range and leaves at least one character for `rest`.
  if (text.size() < 20) return false;
  auto at = [&](std::size_t i, char c) { return text[i] == c; };
  if (!digits(text.substr(0, 4)) || !at(4, '-') || !digits(text.substr(5, 2)) || !at(7, '-') ||
      !digits(text.substr(8, 2))) {
    return false;
  }
  if (!at(10, 'T') && !at(10, 't') && !at(10, ' ')) return false;
  if (!digits(text.substr(11, 2)) || !at(13, ':') || !digits(text.substr(14, 2)) || !at(16, ':') ||
      !digits(text.substr(17, 2))) {
    return false;
  }
  std::string_view rest = text.substr(19);
  if (rest.starts_with('.')) {
    // Starts behind the point; if `end` is still 1, no digit followed it and the text is refused.
    std::size_t end = 1;
    while (end < rest.size() && std::isdigit(static_cast<unsigned char>(rest[end]))) ++end;
    if (end == 1) return false;
    rest.remove_prefix(end);
  }
  if (rest == "Z" || rest == "z") return true;
  // An offset such as "+02:00" has exactly six characters; the size is tested first so that the
  // indexing stays in range.
  return rest.size() == 6 && (rest[0] == '+' || rest[0] == '-') && digits(rest.substr(1, 2)) &&
         rest[3] == ':' && digits(rest.substr(4, 2));
}

core::Result<std::string> text_field(const json::JsonObject& object, std::string_view key,
                                     std::string_view where) {
  const json::JsonValue* value = object.find(key);
  // A missing field and one of another type give the same failure; `where` adds which platform
  // entry was read.
  if (value == nullptr || value->as_string() == nullptr) {
    return core::fail(prefix + " lacks the text \"" + std::string(key) + "\"" + std::string(where));
  }
  return value->as_string()->str();
}

core::Result<std::optional<std::string>> optional_text(const json::JsonObject& object,
                                                       std::string_view key) {
  const json::JsonValue* value = object.find(key);
  // A missing field and a JSON null both count as "not given", which is a success with an empty
  // optional.
  if (value == nullptr || value->is_null()) return std::optional<std::string>{};
  if (value->as_string() == nullptr) {
    return core::fail(prefix + "'s \"" + std::string(key) + "\" is not a text");
  }
  return std::optional<std::string>(*value->as_string());
}

}  // namespace

std::optional<ReleaseVersion> parse_release_version(std::string_view text) {
  std::uint32_t parts[3] = {};
  for (int i = 0; i < 3; ++i) {
    std::size_t end = i < 2 ? text.find('.') : text.size();
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view part = text.substr(0, end);
    // Nine digits reach at most 999,999,999, which fits 32 bits, so the sum below cannot overflow.
    if (part.empty() || part.size() > 9 || !digits(part)) return std::nullopt;
    for (char c : part) parts[i] = parts[i] * 10 + static_cast<std::uint32_t>(c - '0');
    text.remove_prefix(i < 2 ? end + 1 : end);
  }
  return ReleaseVersion{parts[0], parts[1], parts[2]};
}

core::Result<ReleaseManifest> parse_release_manifest(std::span<const std::uint8_t> bytes) {
  if (bytes.size() > max_manifest_bytes) {
    return core::fail(prefix + " is larger than " + std::to_string(max_manifest_bytes) + " bytes");
  }
  auto parsed =
      json::parse_json(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!parsed) return core::fail(prefix + " is not JSON: " + parsed.error());
  const json::JsonObject* top = parsed->as_object();
  if (top == nullptr) return core::fail(prefix + " is not a JSON object");

  ReleaseManifest manifest;
  auto version = text_field(*top, "version", "");
  if (!version) return core::fail(std::move(version).error());
  // Only the form is tested here; the manifest keeps the text, and check_for_update parses it
  // again to compare.
  if (!parse_release_version(*version)) {
    return core::fail(prefix + "'s version \"" + *version + "\" is not three numbers");
  }
  manifest.version = std::move(version).value();
  auto notes = optional_text(*top, "notes");
  if (!notes) return core::fail(std::move(notes).error());
  manifest.notes = std::move(notes).value();
  auto date = optional_text(*top, "pub_date");
  if (!date) return core::fail(std::move(date).error());
  if (*date && !is_date_time(**date)) {
    return core::fail(prefix + "'s pub_date \"" + **date + "\" is not a date and time");
  }
  manifest.pub_date = std::move(date).value();

  // This platform's entry when the manifest has platforms, else the top level.
  const json::JsonObject* source = top;
  std::string where;
  // Once "platforms" is present the top level is no fallback: a table that is not an object, a
  // missing key and an entry that is not an object all end in the same failure.
  if (const json::JsonValue* platforms = top->find("platforms")) {
    const json::JsonObject* table = platforms->as_object();
    const json::JsonValue* entry = table ? table->find(update_platform_key) : nullptr;
    source = entry ? entry->as_object() : nullptr;
    if (source == nullptr) {
      return core::fail(prefix + " has no release for " + std::string(update_platform_key));
    }
    where = " for " + std::string(update_platform_key);
  }
  auto url = text_field(*source, "url", where);
  if (!url) return core::fail(std::move(url).error());
  if (!url->starts_with("https://")) {
    return core::fail(prefix + "'s package address is not https: " + *url);
  }
  auto signature = text_field(*source, "signature", where);
  if (!signature) return core::fail(std::move(signature).error());
  manifest.url = std::move(url).value();
  manifest.signature = std::move(signature).value();
  return manifest;
}

std::string release_day(std::string_view pub_date) {
  // "2025-03-01T23:30:00-05:00" gives "2025-03-01"; a text shorter than ten characters comes back
  // whole.
  return std::string(pub_date.substr(0, 10));
}

}  // namespace brevane::host
