// libFuzzer target for the readers of update data from the network (build
// with -fsanitize=fuzzer and without the replay main): the release manifest,
// a minisign signature, the walk over a release package's tree and the check
// of a whole package.
//
// The first byte picks the reader (0: manifest, 1: signature over a fixed
// file with a fixed key, 2: package tree, 3: whole package of release
// 0.1.7); the rest is its input. Any input
// must give a value or one message, never crash.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "downloads/archive_tree.hpp"
#include "updates/install_tree.hpp"
#include "updates/minisign.hpp"
#include "updates/release_manifest.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace brevane::host;
  if (size == 0) return 0;
  std::span<const std::uint8_t> input(data + 1, size - 1);
  switch (data[0] % 4) {
    case 0: {
      auto manifest = parse_release_manifest(input);
      if (!manifest && manifest.error().empty()) std::abort();
      if (manifest && !manifest->url.starts_with("https://")) std::abort();
      break;
    }
    case 1: {
      // Key id 80F9FEDD031090FB and an arbitrary Ed25519 key.
      MinisignKey key;
      key.id = {0x80, 0xF9, 0xFE, 0xDD, 0x03, 0x10, 0x90, 0xFB};
      key.key.fill(7);
      const std::uint8_t file[] = {'p', 'k', 'g'};
      auto checked = verify_minisign(
          file, std::string_view(reinterpret_cast<const char*>(input.data()), input.size()), key);
      if (checked) std::abort();  // nothing here was signed by this key
      break;
    }
    case 3: {
      auto checked = check_release_package("0.1.7", input);
      if (!checked && checked.error().empty()) std::abort();
      break;
    }
    default: {
      auto walked = walk_archive_tree(input, 1 << 20, [](TreeEntry& entry) {
        if (!is_safe_archive_name(entry.path)) std::abort();
        if (entry.kind == TreeEntryKind::link && !link_stays_inside(entry.path, entry.link_target))
          std::abort();
        return brevane::core::Result<void>{};
      });
      if (!walked && walked.error().empty()) std::abort();
    }
  }
  return 0;
}
