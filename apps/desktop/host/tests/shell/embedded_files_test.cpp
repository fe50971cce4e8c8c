// The compiled-in file table end to end: embed_files builds a table from
// tests/fixtures/embed at build time, and these tests read it back through
// the same look-up and decoder the page's scheme uses.

#include "embedded_files.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace brevane::shell {

// Reads back a table of files built into the test program and holds it against the originals on
// disk. The tests go from a key or request path to a table entry, and from its stored bytes to the
// decoded content; others check the script hashes and the content type taken from a key. This
// declaration stays outside the unnamed namespace because the definition lives in another
// translation unit, which a name with internal linkage could not reach.
const EmbeddedFileTable& embedded_fixture_files();

namespace {

// Binary mode keeps the bytes exact. A file that cannot be opened gives an empty vector, just like
// an empty file, so a wrong directory shows up as a mismatch on the fixtures that have content.
std::vector<std::uint8_t> read_fixture(std::string_view key) {
  std::ifstream in(std::filesystem::path(EMBED_FIXTURE_DIR) / key, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(EmbeddedFiles, TableHoldsEveryVisibleFileSortedAndDecodesToItsBytes) {
  const EmbeddedFileTable& table = embedded_fixture_files();
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < table.count; ++i) keys.emplace_back(table.files[i].key);
  // The keys are compared in order, so a new fixture has to be entered here at its sorted place.
  EXPECT_EQ(keys,
            (std::vector<std::string>{"about.html", "assets/app.js", "assets/bytes.bin",
                                      "assets/empty.txt", "assets/names.tsv-AbC12_-x.gz",
                                      "assets/same-as-app.js", "guide/index.html", "index.html"}));
  for (std::size_t i = 0; i < table.count; ++i) {
    const EmbeddedFile& file = table.files[i];
    const auto decoded = decode_embedded_file(file);
    // A failed decode differs from an empty one: assets/empty.txt must give a result that holds no
    // bytes.
    ASSERT_TRUE(decoded) << file.key;
    EXPECT_EQ(*decoded, read_fixture(file.key)) << file.key;
    // size counts the decoded bytes; stored_size counts the bytes kept in the table.
    EXPECT_EQ(file.size, decoded->size()) << file.key;
  }
}

TEST(EmbeddedFiles, IdenticalFilesShareOneStoredStream) {
  const EmbeddedFileTable& table = embedded_fixture_files();
  const EmbeddedFile* app = find_embedded_file(table, "assets/app.js");
  const EmbeddedFile* same = find_embedded_file(table, "assets/same-as-app.js");
  ASSERT_TRUE(app && same);
  // Compares the pointers, so equal copies of the stream would not pass.
  EXPECT_EQ(app->stored, same->stored);
}

// A gzip data file decodes to its gzip bytes, which the scheme serves as
// they are; the page decompresses them itself.
TEST(EmbeddedFiles, GzipFilesStayCompressed) {
  const EmbeddedFile* names =
      find_embedded_file(embedded_fixture_files(), "assets/names.tsv-AbC12_-x.gz");
  ASSERT_NE(names, nullptr);
  const auto decoded = decode_embedded_file(*names);
  ASSERT_TRUE(decoded && decoded->size() > 2);
  // The bytes 0x1f 0x8b open every gzip stream. Finding them after decoding shows that only the
  // table's own encoding was undone. The size check above keeps both reads in range.
  EXPECT_EQ((*decoded)[0], 0x1f);
  EXPECT_EQ((*decoded)[1], 0x8b);
  EXPECT_EQ(content_type_for(names->key), "application/gzip");
}

// One hash source per script, of its served bytes (here both scripts hold
// the same text), as `openssl dgst -sha256 -binary | base64` gives it.
TEST(EmbeddedFiles, TableListsOneHashSourcePerScript) {
  const EmbeddedFileTable& table = embedded_fixture_files();
  const std::vector<std::string_view> hashes(table.script_hashes,
                                             table.script_hashes + table.script_hash_count);
  // The list is not reduced to distinct values: two scripts with the same text give the same
  // source twice, although they share one stored stream.
  EXPECT_EQ(hashes, (std::vector<std::string_view>{
                        "'sha256-0q6eNUC6R2wO9gsnl1lSzfiWzugSiflchrpek74JuSM='",
                        "'sha256-0q6eNUC6R2wO9gsnl1lSzfiWzugSiflchrpek74JuSM='"}));
}

TEST(EmbeddedFiles, RequestPathsResolveWithFallbacksToThePage) {
  struct Case {
    const char* path;
    const char* key;
  };
  // Backslashes count as slashes, and doubled or trailing slashes are dropped, so
  // "//assets//app.js" finds assets/app.js. A path that is no key may still match with .html or
  // /index.html added: "/about" gives about.html and "/guide" gives guide/index.html. Whatever is
  // left gets the page itself, even a missing script.
  const Case cases[] = {
      {"/", "index.html"},
      {"", "index.html"},
      {"/index.html", "index.html"},
      {"/assets/app.js", "assets/app.js"},
      {"\\assets\\app.js", "assets/app.js"},
      {"//assets//app.js", "assets/app.js"},
      {"/about", "about.html"},
      {"/guide", "guide/index.html"},
      {"/guide/", "guide/index.html"},
      {"/assets/missing.js", "index.html"},
      {"/Assets/app.js", "index.html"},  // keys compare exactly
      {"/assets/app.js/", "assets/app.js"},
  };
  for (const Case& c : cases) {
    const EmbeddedFile* file = resolve_embedded_file(embedded_fixture_files(), c.path);
    ASSERT_NE(file, nullptr) << c.path;
    EXPECT_EQ(file->key, c.key) << "path: " << c.path;
  }

  const EmbeddedFileTable empty{nullptr, 0, nullptr, 0};
  // Without an index.html the last fallback finds nothing either, so callers have to allow for
  // null.
  EXPECT_EQ(resolve_embedded_file(empty, "/"), nullptr);
}

TEST(EmbeddedFiles, DamagedStreamsDecodeToNothing) {
  const EmbeddedFile* page = find_embedded_file(embedded_fixture_files(), "index.html");
  ASSERT_NE(page, nullptr);
  // The entry is copied and only the copy's numbers are altered; the shared stored bytes stay as
  // they are for the other tests.
  EmbeddedFile wrong_size = *page;
  wrong_size.size += 1;
  EXPECT_FALSE(decode_embedded_file(wrong_size));
  // Takes the size from one above the true value to one below: 100 would go to 101 and then 99.
  // Both must fail, so the size has to match exactly and is no mere upper limit.
  wrong_size.size -= 2;
  EXPECT_FALSE(decode_embedded_file(wrong_size));
  EmbeddedFile truncated = *page;
  // Here the expected size is right but half of the stream is missing, so the decoder must notice
  // the early end.
  truncated.stored_size /= 2;
  EXPECT_FALSE(decode_embedded_file(truncated));
}

TEST(EmbeddedFiles, ContentTypeFollowsTheExtension) {
  struct Case {
    const char* key;
    const char* type;
  };
  // The last extension of the file name decides: names.tsv-1a2b3c4d.gz is gzip, not tsv. A dot in
  // a directory does not count, so assets.v2/LICENSE has no extension and gets the general binary
  // type.
  const Case cases[] = {
      {"index.html", "text/html"},
      {"assets/index.js", "text/javascript"},
      {"assets/index.css", "text/css"},
      {"assets/icon.svg", "image/svg+xml"},
      {"assets/spell.wasm", "application/wasm"},
      {"assets/names.tsv-1a2b3c4d.gz", "application/gzip"},
      {"assets/words.dic", "application/octet-stream"},
      {"assets.v2/LICENSE", "application/octet-stream"},
      {"README", "application/octet-stream"},
  };
  for (const Case& c : cases) EXPECT_EQ(content_type_for(c.key), c.type) << c.key;
}

}  // namespace
}  // namespace brevane::shell
