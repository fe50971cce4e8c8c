// The self-update layer: release versions and manifests, minisign
// signatures, the progress step rule, and unpacking a release tree into an
// install root. Commands end to end: tools/tests/update_install.mjs.

#include <gtest/gtest.h>
#include <sodium.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "archive_writer.hpp"
#include "file_lock.hpp"
#include "fixture_table.hpp"
#include "json_access.hpp"
#include "scratch_folder.hpp"
#include "updates/install_tree.hpp"
#include "updates/minisign.hpp"
#include "updates/release_manifest.hpp"
#include "updates/update_commands.hpp"

namespace brevane::host {
namespace {

namespace fs = std::filesystem;
using testing::ArchiveEntry;
constexpr auto gzip = testing::Compression::gzip;

std::vector<std::uint8_t> bytes_of(std::string_view text) {
  return {text.begin(), text.end()};
}

TEST(ReleaseVersion, ReadsThreeNumbersAndComparesByNumber) {
  EXPECT_LT(*parse_release_version("0.1.9"), *parse_release_version("0.1.10"));
  EXPECT_LT(*parse_release_version("0.9.9"), *parse_release_version("1.0.0"));
  EXPECT_EQ(*parse_release_version("0.1.6"), (ReleaseVersion{0, 1, 6}));
  for (const char* bad : {"", "1", "1.2", "1.2.3.4", "v1.2.3", "1.2.3-beta", "1..3", "1.2.",
                          "+1.2.3", "1.2.x", "1.2.1234567890", " 1.2.3"}) {
    EXPECT_FALSE(parse_release_version(bad)) << bad;
  }
}

TEST(ReleaseManifest, TakesThisPlatformOrTheTopLevel) {
  auto platforms = parse_release_manifest(
      bytes_of(R"({"version":"0.2.0","notes":"Fixes.","pub_date":"2025-03-04T23:30:00.5-05:00",)"
               R"("platforms":{"windows-x86_64":{"url":"https://w","signature":"w"},)"
               R"("linux-x86_64":{"url":"https://l","signature":"s"}}})"));
  ASSERT_TRUE(platforms) << platforms.error();
  EXPECT_EQ(platforms->url, "https://l");
  EXPECT_EQ(platforms->signature, "s");
  EXPECT_EQ(release_day(*platforms->pub_date), "2025-03-04");
  auto top = parse_release_manifest(
      bytes_of(R"({"version":"0.2.0","notes":null,"url":"https://t","signature":"s"})"));
  ASSERT_TRUE(top) << top.error();
  EXPECT_EQ(top->url, "https://t");
  EXPECT_FALSE(top->notes);
  EXPECT_FALSE(top->pub_date);
}

TEST(ReleaseManifest, RefusesWhatItCannotUse) {
  struct Case {
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"[]", "the release manifest is not a JSON object"},
      {R"({"url":"https://t","signature":"s"})", "the release manifest lacks the text \"version\""},
      {R"({"version":"0.2.0","platforms":{"darwin-aarch64":{}}})",
       "the release manifest has no release for linux-x86_64"},
      {R"({"version":"0.2.0","platforms":{"linux-x86_64":{"url":"https://l"}}})",
       "the release manifest lacks the text \"signature\" for linux-x86_64"},
      {R"({"version":"0.2.0","url":"ftp://t","signature":"s"})",
       "the release manifest's package address is not https: ftp://t"},
      {R"({"version":"0.2.0","pub_date":"4 March","url":"https://t","signature":"s"})",
       "the release manifest's pub_date \"4 March\" is not a date and time"},
      {R"({"version":"0.2.0","notes":7,"url":"https://t","signature":"s"})",
       "the release manifest's \"notes\" is not a text"},
  };
  for (const Case& c : cases) {
    auto read = parse_release_manifest(bytes_of(c.text));
    ASSERT_FALSE(read) << c.text;
    EXPECT_EQ(read.error(), c.message);
  }
  std::string over(max_manifest_bytes + 1, ' ');
  EXPECT_FALSE(parse_release_manifest(bytes_of(over)));
}

// A key pair and signatures in the minisign formats, made here.
struct TestKey {
  std::uint8_t id[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  std::uint8_t public_key[crypto_sign_PUBLICKEYBYTES] = {};
  std::uint8_t secret_key[crypto_sign_SECRETKEYBYTES] = {};
  TestKey() { crypto_sign_keypair(public_key, secret_key); }

  static std::string base64(const std::vector<std::uint8_t>& raw) {
    std::string out(sodium_base64_ENCODED_LEN(raw.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), raw.data(), raw.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    out.pop_back();
    return out;
  }
  std::vector<std::uint8_t> signed_with(const char* algorithm, const std::uint8_t* message,
                                        std::size_t size) const {
    std::vector<std::uint8_t> raw(algorithm, algorithm + 2);
    raw.insert(raw.end(), id, id + 8);
    raw.resize(raw.size() + crypto_sign_BYTES);
    crypto_sign_detached(raw.data() + 10, nullptr, message, size, secret_key);
    return raw;
  }
  std::string encoded_key() const {
    std::vector<std::uint8_t> raw = {'E', 'd'};
    raw.insert(raw.end(), id, id + 8);
    raw.insert(raw.end(), public_key, public_key + sizeof public_key);
    std::string file = "untrusted comment: minisign public key\n" + base64(raw) + "\n";
    return base64(bytes_of(file));
  }
  std::string encoded_signature(const std::vector<std::uint8_t>& file, bool prehash,
                                const std::string& comment, const std::string& shown) const {
    std::vector<std::uint8_t> raw;
    if (prehash) {
      std::uint8_t hash[crypto_generichash_BYTES_MAX];
      crypto_generichash(hash, sizeof hash, file.data(), file.size(), nullptr, 0);
      raw = signed_with("ED", hash, sizeof hash);
    } else {
      raw = signed_with("Ed", file.data(), file.size());
    }
    std::vector<std::uint8_t> global_message(raw.begin() + 10, raw.end());
    global_message.insert(global_message.end(), comment.begin(), comment.end());
    std::vector<std::uint8_t> global(crypto_sign_BYTES);
    crypto_sign_detached(global.data(), nullptr, global_message.data(), global_message.size(),
                         secret_key);
    std::string text = "untrusted comment: signature\n" + base64(raw) +
                       "\ntrusted comment: " + shown + "\n" + base64(global) + "\n";
    return base64(bytes_of(text));
  }
};

TEST(Minisign, AcceptsOnlyTheKeysOwnUntouchedSignature) {
  ASSERT_GE(sodium_init(), 0);
  TestKey publisher;
  TestKey stranger;
  stranger.id[0] = 9;
  const auto package = bytes_of("a release package");
  auto tampered = package;
  tampered[3] ^= 1;
  auto key = parse_minisign_key(publisher.encoded_key());
  ASSERT_TRUE(key) << key.error();
  const std::string comment = "timestamp:1\tfile:brevane.tar.gz";
  for (bool prehash : {true, false}) {
    SCOPED_TRACE(prehash ? "ED" : "Ed");
    auto good = publisher.encoded_signature(package, prehash, comment, comment);
    EXPECT_TRUE(verify_minisign(package, good, *key));
    EXPECT_EQ(verify_minisign(tampered, good, *key).error(),
              "the update's signature does not match the package");
    EXPECT_EQ(
        verify_minisign(package,
                        publisher.encoded_signature(package, prehash, comment, "file:other"), *key)
            .error(),
        "the update's signature does not match the package");
    EXPECT_EQ(verify_minisign(package,
                              stranger.encoded_signature(package, prehash, comment, comment), *key)
                  .error(),
              "the update was signed with another key");
  }
  // The same id with another key's signature still fails on the signature.
  TestKey impostor;
  EXPECT_FALSE(
      verify_minisign(package, impostor.encoded_signature(package, true, comment, comment), *key));
  EXPECT_EQ(verify_minisign(package, "not base64!", *key).error(),
            "the update's signature could not be read");
  EXPECT_FALSE(parse_minisign_key("dW50cnVzdGVk"));
}

TEST(ProgressSteps, SendsPerHundredthPerFixedStepAndAtTheEnd) {
  struct Case {
    std::optional<std::uint64_t> total;
    std::uint64_t size;
    std::uint64_t chunk;
    std::size_t events;
  };
  // 10,000,000 in chunks of 50,000: every second chunk. Without a length,
  // every 262,144 bytes. Under 100 bytes announced: every chunk.
  for (const Case& c : {Case{10'000'000, 10'000'000, 50'000, 100},
                        Case{std::nullopt, 1'000'000, 65'536, 3}, Case{40, 40, 7, 6}}) {
    ProgressSteps steps;
    std::vector<UpdateProgress> sent;
    for (std::uint64_t done = 0; done < c.size; done += c.chunk) {
      if (auto event = steps.add(std::min(c.chunk, c.size - done), c.total)) sent.push_back(*event);
    }
    ASSERT_EQ(sent.size(), c.events) << c.size;
    EXPECT_EQ(sent.front().total, c.total);
    if (c.total) {
      EXPECT_EQ(sent.back().downloaded, *c.total);
    }
  }
  EXPECT_EQ(update_progress_json({5, std::nullopt}), R"({"downloaded":5,"total":null})");
}

struct InstallRoot : ::testing::Test {
  testing::ScratchFolder scratch;
  fs::path root() const { return scratch.path() / "root"; }
  void SetUp() override {
    testing::write_text(root() / "versions/0.1.6/bin/brevane", "old");
    fs::create_directory_symlink("versions/0.1.6", root() / "current");
  }
  std::vector<std::string> versions() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root() / "versions")) {
      names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
};

std::vector<ArchiveEntry> release_tree() {
  return {{"./bin", "", AE_IFDIR},
          {"./bin/brevane", "#!/bin/sh\n", AE_IFREG, "", 0755},
          {"./share/brevane/notes.txt", "0.2.0"},
          {"./share/brevane/latest", "", AE_IFLNK, "notes.txt"},
          {"./lib/libbrevane.so", "x"},
          {"./lib/current", "", AE_IFLNK, "../share/brevane"}};
}

TEST_F(InstallRoot, UnpacksBesideTheOldVersionAndSwitchesCurrent) {
  // The program must be executable.
  auto tree = release_tree();
  tree[1].perm = 0644;
  auto refused = install_release_tree(root(), "0.2.0", testing::write_archive(tree, gzip));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "the update package lacks the program bin/brevane");
  EXPECT_EQ(versions(), (std::vector<std::string>{"0.1.6"}));

  auto executable = testing::write_archive(release_tree(), gzip);
  auto program = install_release_tree(root(), "0.2.0", executable);
  ASSERT_TRUE(program) << program.error();
  EXPECT_EQ(*program, root() / "current/bin/brevane");
  EXPECT_EQ(fs::read_symlink(root() / "current"), "versions/0.2.0");
  EXPECT_EQ(testing::read_text(root() / "current/share/brevane/latest"), "0.2.0");
  EXPECT_EQ(testing::read_text(root() / "versions/0.1.6/bin/brevane"), "old");
  EXPECT_EQ(versions(), (std::vector<std::string>{"0.1.6", "0.2.0"}));
  // Installing the same release again replaces its folder whole.
  ASSERT_TRUE(install_release_tree(root(), "0.2.0", executable));
  EXPECT_EQ(versions(), (std::vector<std::string>{"0.1.6", "0.2.0"}));
}

TEST_F(InstallRoot, RefusesHostileTreesAndLeavesNoStaging) {
  struct Case {
    std::vector<ArchiveEntry> extra;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{{"../evil", "x"}}, "the update package holds a member with an unsafe name: ../evil"},
      {{{"bin/../../evil", "x"}},
       "the update package holds a member with an unsafe name: bin/../../evil"},
      {{{"/abs", "x"}}, "the update package holds a member with an unsafe name: /abs"},
      {{{"out", "", AE_IFLNK, ".."}}, "the update package's link out points outside its folder"},
      {{{"a/b/out", "", AE_IFLNK, "../../../x"}},
       "the update package's link a/b/out points outside its folder"},
      {{{"etc", "", AE_IFLNK, "/etc"}}, "the update package's link etc points outside its folder"},
      {{{"up", "", AE_IFLNK, "share"}, {"up/x", "x"}},
       "the update package places a member through a link or a file"},
      {{{"dev", "", AE_IFCHR}}, "the update package's dev is not a file, folder or link"},
      {{{"bin/brevane", "again"}}, "the update package holds bin/brevane twice"},
  };
  for (const Case& c : cases) {
    auto tree = release_tree();
    tree.insert(tree.end(), c.extra.begin(), c.extra.end());
    auto package = testing::write_archive(tree, gzip);
    auto installed = install_release_tree(root(), "0.2.0", package);
    ASSERT_FALSE(installed) << c.message;
    EXPECT_EQ(installed.error(), c.message);
    EXPECT_EQ(versions(), (std::vector<std::string>{"0.1.6"}));
    EXPECT_EQ(fs::read_symlink(root() / "current"), "versions/0.1.6");
  }
  auto cut = testing::write_archive(release_tree(), gzip);
  cut.resize(cut.size() / 2);
  EXPECT_TRUE(install_release_tree(root(), "0.2.0", cut)
                  .error()
                  .starts_with("the update package could not be read: "));
  EXPECT_EQ(versions(), (std::vector<std::string>{"0.1.6"}));
}

// make-package puts the tree into one folder named after its release; another release's folder
// or version file is the wrong package, found before anything is written.
TEST_F(InstallRoot, TakesTheReleaseFolderAndRefusesAnotherRelease) {
  const auto in_folder = [](const std::string& folder, std::vector<ArchiveEntry> tree) {
    for (ArchiveEntry& entry : tree) entry.name = folder + "/" + entry.name.substr(2);
    return tree;
  };
  auto tree = in_folder("brevane-0.2.0", release_tree());
  tree.push_back({"brevane-0.2.0/share/brevane/version", "0.2.0\n"});
  ASSERT_TRUE(check_release_package("0.2.0", testing::write_archive(tree, gzip)));
  auto installed = install_release_tree(root(), "0.2.0", testing::write_archive(tree, gzip));
  ASSERT_TRUE(installed) << installed.error();
  EXPECT_EQ(testing::read_text(root() / "current/share/brevane/latest"), "0.2.0");
  fs::remove_all(root() / "versions/0.2.0");

  auto named_other = release_tree();
  named_other.push_back({"./share/brevane/version", "0.2.1\n"});
  const std::pair<std::vector<ArchiveEntry>, std::string> refused[] = {
      {in_folder("brevane-0.3.0", release_tree()),
       "the update package holds Brevane 0.3.0, not the offered 0.2.0"},
      {named_other, "the update package holds Brevane 0.2.1, not the offered 0.2.0"},
  };
  for (const auto& [wrong, message] : refused) {
    const auto package = testing::write_archive(wrong, gzip);
    EXPECT_EQ(check_release_package("0.2.0", package).error(), message);
    EXPECT_EQ(install_release_tree(root(), "0.2.0", package).error(), message);
    EXPECT_EQ(versions(), (std::vector<std::string>{"0.1.6"}));
  }
  auto cut = testing::write_archive(tree, gzip);
  cut.resize(cut.size() / 2);
  EXPECT_TRUE(check_release_package("0.2.0", cut)
                  .error()
                  .starts_with("the update package could not be read: "));
}

// The running release and the new one stay; older ones go.
TEST_F(InstallRoot, KeepsTheRunningReleaseAndRemovesOlderOnes) {
  testing::write_text(root() / "versions/0.1.5/bin/brevane", "older");
  const auto package = testing::write_archive(release_tree(), gzip);
  ASSERT_TRUE(install_release_tree(root(), "0.2.0", package, "0.1.6"));
  EXPECT_EQ(versions(), (std::vector<std::string>{"0.1.6", "0.2.0"}));
}

// The update prompt tells failures apart by these messages (the shared table gives each its
// kind), so the ones the install writes must be the table's own.
TEST(UpdateFailures, TheInstallsMessagesAreTheSharedTablesOwn) {
  const json::JsonValue table = test_support::load_fixture("update_failures.json");
  std::vector<std::pair<std::string, std::string>> cases;
  for (const json::JsonValue& entry : test_support::items(test_support::at(table, "cases"))) {
    cases.emplace_back(test_support::text(test_support::at(entry, "message")),
                       test_support::text(test_support::at(entry, "kind")));
  }
  const std::pair<std::string, std::string> native[] = {
      {disk_space_message, "space"},
      {wrong_version_message("0.3.0", "0.2.0"), "version"},
      {system_package_message, "system"},
      {"the update package lacks the program bin/brevane", "damaged"},
  };
  for (const auto& message : native) {
    EXPECT_NE(std::find(cases.begin(), cases.end(), message), cases.end()) << message.first;
  }
}

TEST_F(InstallRoot, LongNamesArriveWhole) {
  const std::string folder = "share/brevane/" + std::string(120, 'f');
  const std::string file = folder + "/" + std::string(150, 'n') + ".txt";
  const std::string link = "share/" + std::string(110, 'l');
  for (int format : {ARCHIVE_FORMAT_TAR_PAX_RESTRICTED, ARCHIVE_FORMAT_TAR_GNUTAR}) {
    auto tree = release_tree();
    tree.push_back({file, "long"});
    tree.push_back({link, "", AE_IFLNK, "brevane/" + std::string(120, 'f')});
    auto installed =
        install_release_tree(root(), "0.2.0", testing::write_archive(tree, gzip, false, format));
    ASSERT_TRUE(installed) << installed.error();
    EXPECT_EQ(testing::read_text(root() / "current" / file), "long") << format;
    EXPECT_EQ(fs::read_symlink(root() / "current" / link), "brevane/" + std::string(120, 'f'));
    fs::remove_all(root() / "versions/0.2.0");
  }
}

TEST_F(InstallRoot, LeftoversOfCutOffInstallsGoUnlessAnInstallRuns) {
  const auto leave = [&] {
    testing::write_text(root() / "versions/.staging-0123/bin/brevane", "half");
    fs::create_directory_symlink("versions/0.1.6", root() / ".current-4567");
  };
  const auto left = [&] {
    return fs::exists(root() / "versions/.staging-0123") ||
           fs::is_symlink(root() / ".current-4567");
  };
  leave();
  {
    const FileLock installing(root() / "versions");
    remove_interrupted_installs(root());
    EXPECT_TRUE(fs::exists(root() / "versions/.staging-0123"));
    EXPECT_TRUE(fs::is_symlink(root() / ".current-4567"));
  }
  remove_interrupted_installs(root());
  EXPECT_FALSE(left());
  leave();
  ASSERT_TRUE(install_release_tree(root(), "0.2.0", testing::write_archive(release_tree(), gzip)));
  EXPECT_FALSE(left());
  EXPECT_EQ(versions(), (std::vector<std::string>{"0.1.6", "0.2.0"}));
}

}  // namespace
}  // namespace brevane::host
