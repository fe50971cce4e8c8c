// The release maker's signing and manifest program, used by packaging/make-package.
//
//   brevane-release keygen SECRET PUBLIC
//       writes a new minisign key pair without a password (the secret key
//       file readable by its owner only), e.g. a throwaway key for tests
//   brevane-release check-key SECRET
//       succeeds, silently, when SECRET is a secret key this program can
//       sign with, so that a release fails before its long build, not after
//   brevane-release sign SECRET FILE
//       writes FILE.minisig: a minisign signature of FILE's BLAKE2b-512 hash
//   brevane-release manifest VERSION URL SIGNATURE [NOTES]
//       prints the release manifest the update check reads: the version,
//       the notes (a text file), the publication date (now, UTC), and the
//       package's address and signature file (Base64) for linux-x86_64
//
// Secret keys are minisign's file form. Only keys without a password are
// read (`minisign -G -W` makes one): the program signs in unattended builds.

#include <sodium.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/json/json_write.hpp"

namespace {

// minisign's secret key: algorithm, key derivation, checksum algorithm,
// salt, two derivation limits, key id, Ed25519 secret key, checksum.
constexpr std::size_t secret_key_bytes = 2 + 2 + 2 + 32 + 8 + 8 + 8 + 64 + 32;
constexpr std::size_t key_id_at = 2 + 2 + 2 + 32 + 8 + 8;
constexpr std::size_t secret_at = key_id_at + 8;
constexpr std::size_t checksum_at = secret_at + 64;
// A key or signature file is a few hundred bytes; notes are short texts.
constexpr std::uintmax_t max_small_file_bytes = 64 * 1024;

struct SecretKey {
  std::array<unsigned char, 8> id{};
  std::array<unsigned char, crypto_sign_SECRETKEYBYTES> secret{};
};

int fail(const std::string& message) {
  std::cerr << "brevane-release: " << message << "\n";
  return 1;
}

// A small regular file, whole; none when it is missing, not a regular file or too large.
std::optional<std::string> read_small_file(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
      static_cast<std::uintmax_t>(status.st_size) > max_small_file_bytes) {
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in && !in.eof()) return std::nullopt;
  return text.str();
}

std::string base64(const unsigned char* bytes, std::size_t size) {
  std::string out(sodium_base64_ENCODED_LEN(size, sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), bytes, size, sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);  // the terminating NUL
  return out;
}

// The second line of a minisign file, decoded; none when it is not Base64.
std::optional<std::vector<unsigned char>> second_line_bytes(const std::string& file) {
  std::istringstream lines(file);
  std::string comment;
  std::string encoded;
  if (!std::getline(lines, comment) || !std::getline(lines, encoded)) return std::nullopt;
  std::vector<unsigned char> bytes(encoded.size());
  std::size_t size = 0;
  if (sodium_base642bin(bytes.data(), bytes.size(), encoded.data(), encoded.size(), nullptr, &size,
                        nullptr, sodium_base64_VARIANT_ORIGINAL) != 0) {
    return std::nullopt;
  }
  bytes.resize(size);
  return bytes;
}

// The checksum minisign keeps beside a secret key: BLAKE2b-256 of the
// algorithm, the key id and the key.
std::array<unsigned char, 32> key_checksum(const unsigned char* id, const unsigned char* secret) {
  std::array<unsigned char, 32> sum{};
  crypto_generichash_state state;
  crypto_generichash_init(&state, nullptr, 0, sum.size());
  crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>("Ed"), 2);
  crypto_generichash_update(&state, id, 8);
  crypto_generichash_update(&state, secret, crypto_sign_SECRETKEYBYTES);
  crypto_generichash_final(&state, sum.data(), sum.size());
  return sum;
}

std::optional<SecretKey> read_secret_key(const std::string& path, std::string& why) {
  auto file = read_small_file(path);
  if (!file) {
    why = "cannot read the secret key " + path;
    return std::nullopt;
  }
  auto bytes = second_line_bytes(*file);
  if (!bytes || bytes->size() != secret_key_bytes || (*bytes)[0] != 'E' || (*bytes)[1] != 'd') {
    why = path + " is not a minisign secret key";
    return std::nullopt;
  }
  if ((*bytes)[2] != 0 || (*bytes)[3] != 0) {
    why = path + " is protected by a password; sign with a key made without one (minisign -G -W)";
    return std::nullopt;
  }
  SecretKey key;
  std::copy_n(bytes->begin() + key_id_at, key.id.size(), key.id.begin());
  std::copy_n(bytes->begin() + secret_at, key.secret.size(), key.secret.begin());
  // minisign's own keys without a password carry a checksum of zeros.
  const auto kept = bytes->begin() + checksum_at;
  const bool zeros = std::all_of(kept, bytes->end(), [](unsigned char byte) { return byte == 0; });
  const auto sum = key_checksum(key.id.data(), key.secret.data());
  if (!zeros && !std::equal(sum.begin(), sum.end(), kept)) {
    why = "the secret key " + path + " is damaged (its checksum does not match)";
    return std::nullopt;
  }
  return key;
}

bool write_file(const std::string& path, const std::string& text, mode_t mode) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  ::chmod(path.c_str(), mode);
  const bool wrote = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  return std::fclose(out) == 0 && wrote;
}

int keygen(const std::string& secret_path, const std::string& public_path) {
  SecretKey key;
  std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> public_key{};
  crypto_sign_keypair(public_key.data(), key.secret.data());
  randombytes_buf(key.id.data(), key.id.size());

  std::vector<unsigned char> secret(secret_key_bytes, 0);
  secret[0] = 'E';
  secret[1] = 'd';
  secret[4] = 'B';
  secret[5] = '2';
  std::copy(key.id.begin(), key.id.end(), secret.begin() + key_id_at);
  std::copy(key.secret.begin(), key.secret.end(), secret.begin() + secret_at);
  const auto sum = key_checksum(key.id.data(), key.secret.data());
  std::copy(sum.begin(), sum.end(), secret.begin() + checksum_at);

  std::vector<unsigned char> published = {'E', 'd'};
  published.insert(published.end(), key.id.begin(), key.id.end());
  published.insert(published.end(), public_key.begin(), public_key.end());

  const std::string secret_file = "untrusted comment: minisign secret key (no password)\n" +
                                  base64(secret.data(), secret.size()) + "\n";
  const std::string public_file = "untrusted comment: minisign public key\n" +
                                  base64(published.data(), published.size()) + "\n";
  sodium_memzero(secret.data(), secret.size());
  if (!write_file(secret_path, secret_file, 0600)) return fail("cannot write " + secret_path);
  if (!write_file(public_path, public_file, 0644)) return fail("cannot write " + public_path);
  return 0;
}

int sign(const std::string& secret_path, const std::string& path) {
  std::string why;
  auto key = read_secret_key(secret_path, why);
  if (!key) return fail(why);
  // The package is hashed as it streams in; it can be large.
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("cannot read " + path);
  std::array<unsigned char, crypto_generichash_BYTES_MAX> hash{};
  crypto_generichash_state state;
  crypto_generichash_init(&state, nullptr, 0, hash.size());
  std::vector<char> buffer(1 << 16);
  while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(buffer.data()),
                              static_cast<unsigned long long>(in.gcount()));
  }
  if (in.bad()) return fail("cannot read " + path);
  crypto_generichash_final(&state, hash.data(), hash.size());

  std::vector<unsigned char> line = {'E', 'D'};
  line.insert(line.end(), key->id.begin(), key->id.end());
  std::array<unsigned char, crypto_sign_BYTES> signature{};
  crypto_sign_detached(signature.data(), nullptr, hash.data(), hash.size(), key->secret.data());
  line.insert(line.end(), signature.begin(), signature.end());

  const std::string name = path.substr(path.find_last_of('/') + 1);
  const std::string comment =
      "timestamp:" + std::to_string(std::time(nullptr)) + "\tfile:" + name + "\thashed";
  std::vector<unsigned char> global_message(signature.begin(), signature.end());
  global_message.insert(global_message.end(), comment.begin(), comment.end());
  std::array<unsigned char, crypto_sign_BYTES> global{};
  crypto_sign_detached(global.data(), nullptr, global_message.data(), global_message.size(),
                       key->secret.data());
  sodium_memzero(key->secret.data(), key->secret.size());

  const std::string file = "untrusted comment: signature from minisign secret key\n" +
                           base64(line.data(), line.size()) + "\ntrusted comment: " + comment +
                           "\n" + base64(global.data(), global.size()) + "\n";
  const std::string out = path + ".minisig";
  if (!write_file(out, file, 0644)) return fail("cannot write " + out);
  return 0;
}

int check_key(const std::string& secret_path) {
  std::string why;
  auto key = read_secret_key(secret_path, why);
  if (!key) return fail(why);
  sodium_memzero(key->secret.data(), key->secret.size());
  return 0;
}

int manifest(const std::string& version, const std::string& url, const std::string& signature_path,
             const std::optional<std::string>& notes_path) {
  auto signature = read_small_file(signature_path);
  if (!signature) return fail("cannot read the signature " + signature_path);
  std::optional<std::string> notes;
  if (notes_path) {
    notes = read_small_file(*notes_path);
    if (!notes) return fail("cannot read the release notes " + *notes_path);
  }
  char date[32];
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%SZ", &utc);

  brevane::json::JsonWriter writer(brevane::json::JsonStyle::pretty);
  writer.begin_object();
  writer.key("version");
  writer.string(version);
  if (notes) {
    writer.key("notes");
    writer.string(*notes);
  }
  writer.key("pub_date");
  writer.string(date);
  writer.key("platforms");
  writer.begin_object();
  writer.key("linux-x86_64");
  writer.begin_object();
  writer.key("url");
  writer.string(url);
  writer.key("signature");
  writer.string(
      base64(reinterpret_cast<const unsigned char*>(signature->data()), signature->size()));
  writer.end_object();
  writer.end_object();
  writer.end_object();
  std::cout << std::move(writer).finish() << "\n";
  return std::cout.good() ? 0 : 1;
}

int usage() {
  std::cerr << "usage: brevane-release keygen SECRET PUBLIC\n"
               "       brevane-release check-key SECRET\n"
               "       brevane-release sign SECRET FILE\n"
               "       brevane-release manifest VERSION URL SIGNATURE [NOTES]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (sodium_init() < 0) return fail("libsodium cannot start");
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "keygen") return keygen(args[1], args[2]);
  if (args.size() == 2 && args[0] == "check-key") return check_key(args[1]);
  if (args.size() == 3 && args[0] == "sign") return sign(args[1], args[2]);
  if ((args.size() == 4 || args.size() == 5) && args[0] == "manifest") {
    return manifest(args[1], args[2], args[3],
                    args.size() == 5 ? std::optional<std::string>(args[4]) : std::nullopt);
  }
  return usage();
}
