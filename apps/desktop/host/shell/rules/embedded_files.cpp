/*
 * Turns a requested path into a key, looks that key up in the sorted table under several
 * spellings, and unpacks the entry found into a fresh buffer. Lookup and decoding are separate
 * calls that share no state; the content type depends on the key alone, not on the bytes.
 */
#include "embedded_files.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <utility>

namespace brevane::shell {

const EmbeddedFile* find_embedded_file(const EmbeddedFileTable& table, std::string_view key) {
  const EmbeddedFile* end = table.files + table.count;
  // The binary search relies on ascending byte order of the keys; it yields the first key not
  // below the wanted one, hence the equality check.
  const EmbeddedFile* it = std::lower_bound(
      table.files, end, key, [](const EmbeddedFile& f, std::string_view k) { return f.key < k; });
  return it != end && it->key == key ? it : nullptr;
}

namespace {

// "/assets//a\b.js" -> "assets/a/b.js": empty components are dropped so that
// "/" and "" both name the root.
std::string key_from_path(std::string_view path) {
  std::string key;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t stop = path.find_first_of("/\\", start);
    if (stop == std::string_view::npos) stop = path.size();
    if (stop > start) {
      if (!key.empty()) key += '/';
      key.append(path.substr(start, stop - start));
    }
    start = stop + 1;
  }
  return key;
}

}  // namespace

const EmbeddedFile* resolve_embedded_file(const EmbeddedFileTable& table, std::string_view path) {
  const std::string key = key_from_path(path);
  if (!key.empty()) {
    // "/docs" tries "docs", "docs.html", then "docs/index.html"; when all miss, even a script path
    // falls through to the index page.
    for (const std::string& candidate : {key, key + ".html", key + "/index.html"}) {
      if (const EmbeddedFile* file = find_embedded_file(table, candidate)) return file;
    }
  }
  return find_embedded_file(table, "index.html");
}

std::optional<std::vector<std::uint8_t>> decode_embedded_file(const EmbeddedFile& file) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(file.size));
  // Capacity going in, bytes written coming out. Taken before the spare byte is added, so an empty
  // file still offers no room.
  std::size_t decoded = out.size();
  // A zero-length buffer may be null, which the decoder rejects even when the
  // stream is empty; give it one spare byte instead.
  if (out.empty()) out.resize(1);
  const BrotliDecoderResult result = BrotliDecoderDecompress(
      file.stored_size, reinterpret_cast<const std::uint8_t*>(file.stored), &decoded, out.data());
  // A stream longer than the recorded size fails for lack of room; a shorter one succeeds and is
  // caught only by the count.
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded != file.size) return std::nullopt;
  out.resize(decoded);
  return out;
}

std::string_view content_type_for(std::string_view key) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 19> types{{
      {".css", "text/css"},          {".gif", "image/gif"},
      {".gz", "application/gzip"},   {".html", "text/html"},
      {".ico", "image/x-icon"},      {".jpeg", "image/jpeg"},
      {".jpg", "image/jpeg"},        {".js", "text/javascript"},
      {".json", "application/json"}, {".map", "application/json"},
      {".mjs", "text/javascript"},   {".png", "image/png"},
      {".svg", "image/svg+xml"},     {".tsv", "text/tab-separated-values"},
      {".txt", "text/plain"},        {".wasm", "application/wasm"},
      {".webp", "image/webp"},       {".woff", "font/woff"},
      {".woff2", "font/woff2"},
  }};
  const std::size_t slash = key.rfind('/');
  const std::size_t dot = key.rfind('.');
  // A dot in a folder name does not count: "v1.2/readme" has no extension. Matching is
  // case-sensitive, so ".JS" gets the fallback type.
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
    const std::string_view extension = key.substr(dot);
    for (const auto& [ext, type] : types) {
      if (ext == extension) return type;
    }
  }
  return "application/octet-stream";
}

}  // namespace brevane::shell
