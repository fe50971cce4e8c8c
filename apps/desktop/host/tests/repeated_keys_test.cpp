// Command arguments that give one key twice are refused before they are
// parsed, wherever the repeat lies; anything else is left to the parser.
#include "brevane/host/repeated_keys.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace brevane::host {
namespace {

TEST(RepeatedKeys, RefusedWithTheInvalidArgsMessage) {
  struct Case {
    const char* id;
    const char* text;
    std::optional<std::string> refusal;
  };
  const std::string head = "invalid args `request` for command `export_pdf`: duplicate field ";
  const Case cases[] = {
      {"top level", R"({"path":"a.pdf","path":"b.pdf"})",
       "invalid args `path` for command `export_pdf`: duplicate field `path` at line 1 column 23"},
      {"nested", R"({"request":{"sheets":[],"name":"x","sheets":[]}})",
       head + "`sheets` at line 1 column 44"},
      {"in an array item", R"({"request":{"sheets":[{"n":1},{"n":2,"n":3}]}})",
       head + "`n` at line 1 column 41"},
      {"escaped spelling of the same key", R"({"request":{"a":1,"\u0061":2}})",
       head + "`a` at line 1 column 27"},
      {"many keys", nullptr, head + "`k0` at line 1 column 0"},
      {"distinct keys", R"({"request":{"a":{"b":1},"b":{"a":[{"b":2},{"b":3}]}},"a":null})",
       std::nullopt},
      {"same key in sibling objects", R"({"path":{"x":1},"other":{"x":1}})", std::nullopt},
      // The first fault in text order counts: a syntax fault before the
      // repeat is left to the parser's message.
      {"no JSON: left to the parser", R"({"a":1 "a":2})", std::nullopt},
      {"cut short", R"({"a":{"b":)", std::nullopt},
      {"not an object", R"([1,2,"x"])", std::nullopt},
  };
  for (const Case& c : cases) {
    std::string text = c.text ? c.text : "";
    std::optional<std::string> expected = c.refusal;
    if (!c.text) {
      // Past the short list of keys, the set still finds the repeat.
      text = R"({"request":{)";
      for (int i = 0; i < 40; ++i) text += "\"k" + std::to_string(i) + "\":0,";
      text += R"("k0":1}})";
      expected = head + "`k0` at line 1 column " + std::to_string(text.size() - 3);
    }
    EXPECT_EQ(repeated_key_refusal("export_pdf", text), expected) << c.id;
  }
}

}  // namespace
}  // namespace brevane::host
