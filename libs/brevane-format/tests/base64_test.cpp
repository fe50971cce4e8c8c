#include "brevane/format/base64.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace brevane::format {
namespace {

// The picture writers decode only what the document check let through, so
// the decoder must take exactly the canonical texts (and the empty one).
TEST(Base64, DecoderTakesWhatTheCanonicalCheckTakes) {
  struct Sample {
    std::string_view text;
    std::vector<std::uint8_t> bytes;  // empty when refused
  };
  const Sample samples[] = {
      {"QQ==", {'A'}},
      {"QUI=", {'A', 'B'}},
      {"QUJD", {'A', 'B', 'C'}},
      {"+/+/", {0xfb, 0xff, 0xbf}},
      {"QUJDQQ==", {'A', 'B', 'C', 'A'}},
      {"QR==", {}},  // bits past the last byte
      {"QUJ=", {}},
      {"Q===", {}},
      {"====", {}},
      {"QQ=", {}},
      {"QQ==QUJD", {}},  // padding inside
      {"QU\nJD", {}},
      {"QU-_", {}},  // the URL alphabet
  };
  for (const Sample& s : samples) {
    const std::optional<std::vector<std::uint8_t>> decoded = decode_base64(s.text);
    EXPECT_EQ(decoded.has_value(), is_canonical_base64(s.text)) << '"' << s.text << '"';
    EXPECT_EQ(decoded.value_or(std::vector<std::uint8_t>{}), s.bytes) << '"' << s.text << '"';
  }
  EXPECT_EQ(decode_base64(""), std::vector<std::uint8_t>{});
  EXPECT_FALSE(is_canonical_base64(""));
}

}  // namespace
}  // namespace brevane::format
