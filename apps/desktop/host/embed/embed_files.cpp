// embed_files: turns a folder of built user-interface files into a C++ source
// that compiles them into the desktop program.
//
//   embed_files SOURCE_DIR OUTPUT.cpp FUNCTION_NAME
//
// Every regular file under SOURCE_DIR (names starting with "." excepted) is
// compressed as one Brotli stream at the highest quality and written as a
// string literal; files with the same content share one literal. The output
// defines `const brevane::shell::EmbeddedFileTable& FUNCTION_NAME()` whose
// entries are sorted by key, the path relative to SOURCE_DIR with "/"
// separators ("index.html", "assets/index.js"). The folder must hold an
// "index.html", since every unknown address is answered with it.
//
// Beside the files the table lists one content-security-policy hash source,
// "'sha256-{Base64}'", per ".js" file, sorted by text, so the page's policy
// can name every script it is allowed to run.
//
// The output is written to a temporary file and renamed into place, so an
// interrupted build never leaves half a table behind.

#include <brotli/encode.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Entry {
  std::string key;
  std::uint64_t size = 0;
  std::size_t blob = 0;  // index into the list of distinct compressed streams
};

bool read_file(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool compress(const std::string& input, std::string& out) {
  std::size_t size = BrotliEncoderMaxCompressedSize(input.size());
  if (size == 0) size = input.size() + 1024;  // only 0 for inputs too large to bound
  out.resize(size);
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_MAX_WINDOW_BITS, BROTLI_MODE_GENERIC,
                             input.size(), reinterpret_cast<const std::uint8_t*>(input.data()),
                             &size, reinterpret_cast<std::uint8_t*>(out.data()))) {
    return false;
  }
  out.resize(size);
  return true;
}

// Octal escapes are always three digits, so a following digit is never
// swallowed (a hex escape would be), and they keep the source far smaller
// and faster to compile than an initializer list of numbers.
void write_literal(std::ostream& out, const std::string& bytes) {
  constexpr std::size_t per_line = 24;
  if (bytes.empty()) {
    out << "    \"\"";
    return;
  }
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i % per_line == 0) out << (i == 0 ? "    \"" : "\"\n    \"");
    const auto c = static_cast<unsigned char>(bytes[i]);
    const char digits[] = {'\\', static_cast<char>('0' + (c >> 6)),
                           static_cast<char>('0' + ((c >> 3) & 7)),
                           static_cast<char>('0' + (c & 7))};
    out.write(digits, sizeof digits);
  }
  out << '"';
}

// Keys come from file names, which may hold quotes or backslashes.
std::string quoted_key(const std::string& key) {
  std::string out = "\"";
  for (const char ch : key) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\' || c < 0x20 || c >= 0x7f) {
      const char digits[] = {'\\', static_cast<char>('0' + (c >> 6)),
                             static_cast<char>('0' + ((c >> 3) & 7)),
                             static_cast<char>('0' + (c & 7)), '\0'};
      out += digits;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

// "'sha256-…'" of `content`, or empty when the digest cannot be computed.
std::string hash_source(const std::string& content) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digest_size = 0;
  if (EVP_Digest(content.data(), content.size(), digest, &digest_size, EVP_sha256(), nullptr) !=
      1) {
    return {};
  }
  // Base64 of 32 bytes is 44 characters plus the terminating NUL.
  unsigned char text[4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1];
  const int length = EVP_EncodeBlock(text, digest, static_cast<int>(digest_size));
  return "'sha256-" +
         std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)) + "'";
}

bool is_hidden(const fs::path& relative) {
  return std::any_of(relative.begin(), relative.end(),
                     [](const fs::path& part) { return part.string().starts_with('.'); });
}

int fail(const std::string& message) {
  std::cerr << "embed_files: " << message << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return fail("usage: embed_files SOURCE_DIR OUTPUT.cpp FUNCTION_NAME");
  const fs::path root = argv[1];
  const fs::path output = argv[2];
  const std::string function = argv[3];

  std::error_code error;
  if (!fs::is_directory(root, error)) return fail(root.string() + " is not a folder");

  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(root, error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    const fs::path relative = it->path().lexically_relative(root);
    if (is_hidden(relative)) {
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file()) files.push_back(relative);
  }
  if (error) return fail("cannot list " + root.string() + ": " + error.message());

  std::vector<Entry> entries;
  std::vector<std::string> hashes;
  std::vector<std::string> blobs;
  std::map<std::string, std::size_t> blob_of_content;
  for (const fs::path& relative : files) {
    std::string content;
    if (!read_file(root / relative, content)) return fail("cannot read " + relative.string());
    Entry entry{relative.generic_string(), content.size(), 0};
    if (relative.extension() == ".js") {
      std::string hash = hash_source(content);
      if (hash.empty()) return fail("cannot hash " + relative.string());
      hashes.push_back(std::move(hash));
    }
    const auto [found, inserted] = blob_of_content.try_emplace(content, blobs.size());
    if (inserted) {
      std::string compressed;
      if (!compress(content, compressed)) return fail("cannot compress " + relative.string());
      blobs.push_back(std::move(compressed));
    }
    entry.blob = found->second;
    entries.push_back(std::move(entry));
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.key < b.key; });
  std::sort(hashes.begin(), hashes.end());
  if (std::none_of(entries.begin(), entries.end(),
                   [](const Entry& e) { return e.key == "index.html"; })) {
    return fail(root.string() + " holds no index.html");
  }

  const fs::path temporary = output.string() + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return fail("cannot write " + temporary.string());
    out << "// Generated by embed_files from " << root.generic_string() << "; do not edit.\n"
        << "#include \"embedded_files.hpp\"\n\n"
        << "namespace brevane::shell {\nnamespace {\n\n";
    for (std::size_t i = 0; i < blobs.size(); ++i) {
      out << "constexpr char blob_" << i << "[] =\n";
      write_literal(out, blobs[i]);
      out << ";\n\n";
    }
    out << "constexpr EmbeddedFile files[] = {\n";
    for (const Entry& e : entries) {
      out << "    {" << quoted_key(e.key) << ", " << e.size << "u, blob_" << e.blob
          << ", sizeof blob_" << e.blob << " - 1},\n";
    }
    out << "};\n\n";
    // An empty array is not valid C++, so a table without scripts points at
    // nothing.
    if (!hashes.empty()) {
      out << "constexpr std::string_view script_hashes[] = {\n";
      for (const std::string& hash : hashes) out << "    " << quoted_key(hash) << ",\n";
      out << "};\n\n";
    }
    const std::string hash_list =
        hashes.empty() ? "nullptr, 0"
                       : "script_hashes, sizeof script_hashes / sizeof script_hashes[0]";
    out << "}  // namespace\n\n"
        << "const EmbeddedFileTable& " << function << "() {\n"
        << "  static constexpr EmbeddedFileTable table{files, sizeof files / sizeof files[0],\n"
        << "                                             " << hash_list << "};\n"
        << "  return table;\n}\n\n}  // namespace brevane::shell\n";
    if (!out.flush()) return fail("cannot write " + temporary.string());
  }
  fs::rename(temporary, output, error);
  if (error) return fail("cannot replace " + output.string() + ": " + error.message());
  return 0;
}
