// libFuzzer target for the reader of downloaded dictionary archives (build
// with -fsanitize=fuzzer and without the replay main).
//
// The first byte picks the kind (even: gzip tar, odd: Debian package); the
// rest is the archive. Any input must give the members or one message,
// never crash, and never a member over the cap.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "downloads/archive_members.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brevane::host;
  if (size == 0) return 0;
  const bool debian = (data[0] & 1) != 0;
  const std::vector<std::string> names =
      debian
          ? std::vector<std::string>{"usr/share/mythes/th.dat", "usr/share/doc/mythes-xx/copyright"}
          : std::vector<std::string>{"package/index.aff", "package/index.dic", "package/license"};
  constexpr std::uint64_t cap = 1 << 20;
  auto members = read_archive_members(std::span(data + 1, size - 1),
                                      debian ? ArchiveKind::debian_package : ArchiveKind::gzip_tar,
                                      names, cap);
  if (!members) {
    if (members.error().empty()) std::abort();
    return 0;
  }
  if (members->size() != names.size()) std::abort();
  for (const auto& member : *members) {
    if (member.size() > cap) std::abort();
  }
  return 0;
}
