#pragma once
/// The user interface's files as compiled into the program: a sorted table of
/// Brotli streams, looked up by the path the page asks for and decoded on
/// every request (nothing is unpacked to disk or kept decoded).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevane::shell {

/// One compiled-in file. Several entries may share the same stored stream.
struct EmbeddedFile {
  std::string_view key;  ///< path without a leading "/": "index.html", "assets/index.js"
  std::uint64_t size;    ///< size of the decoded file in bytes
  const char* stored;    ///< the file as one Brotli stream
  std::size_t stored_size;
};

/// A read-only table of files sorted by key; safe to read from any thread.
struct EmbeddedFileTable {
  const EmbeddedFile* files;
  std::size_t count;
  /// One "'sha256-{Base64}'" source per ".js" file (of its decoded bytes),
  /// sorted by text; identical files give equal items. The page's policy
  /// lists them in script-src.
  const std::string_view* script_hashes;
  std::size_t script_hash_count;
};

/// The table generated from the user interface's build output.
const EmbeddedFileTable& embedded_ui_files();

/// The entry whose key equals `key` byte for byte, or null.
const EmbeddedFile* find_embedded_file(const EmbeddedFileTable& table, std::string_view key);

/// The entry that answers a request for `path` (as in the address, "/"
/// first, components separated by "/" or "\"): the exact key, else the key
/// with ".html" added, else the key followed by "/index.html", else
/// "index.html". Null only when the table has no "index.html".
const EmbeddedFile* resolve_embedded_file(const EmbeddedFileTable& table, std::string_view path);

/// The decoded bytes of `file`, or nothing when its stream does not decode
/// to exactly `file.size` bytes.
std::optional<std::vector<std::uint8_t>> decode_embedded_file(const EmbeddedFile& file);

/// The content type answered for a key, chosen by its extension
/// ("text/javascript" for ".js"); "application/octet-stream" when unknown.
std::string_view content_type_for(std::string_view key);

}  // namespace brevane::shell
