// Reading the page's dialog options, and the file-type patterns.

#include "dialog_options.hpp"

#include <gtest/gtest.h>

#include "brevane/json/json_parse.hpp"

namespace brevane::shell {
namespace {

// Checks how the JSON arguments of a dialog call become DialogOptions, and how a file extension
// becomes a glob pattern. The option tests parse a literal with this helper, hand the value to
// read_dialog_options with a command's name, and compare the whole struct or the exact error, in
// which that name appears. Text that does not parse fails the test and yields a default value, so
// no failed result is dereferenced.
json::JsonValue json(const char* text) {
  auto parsed = json::parse_json(text);
  EXPECT_TRUE(parsed) << text;
  return parsed ? *parsed : json::JsonValue();
}

TEST(DialogOptions, ReadsWhatThePagePasses) {
  // The options sit under the "options" key of the call's arguments. The unknown key "extra" is
  // passed over without an error.
  const auto options = read_dialog_options(
      json(R"({"options":{"title":"Open a screenplay or project","multiple":false,
               "directory":false,"defaultPath":"/home/a/Brevane/Projects",
               "filters":[{"name":"All supported files","extensions":["brevane","bvproject","fdx"]},
                          {"name":"Final Draft script","extensions":["fdx"]}],
               "extra":1}})"),
      "open");
  ASSERT_TRUE(options) << options.error();
  EXPECT_EQ(*options, (DialogOptions{"Open a screenplay or project",
                                     false,
                                     false,
                                     "/home/a/Brevane/Projects",
                                     {{"All supported files", {"brevane", "bvproject", "fdx"}},
                                      {"Final Draft script", {"fdx"}}}}));
}

TEST(DialogOptions, AbsentOrNullKeysKeepDefaultsAndWrongKindsFail) {
  struct Case {
    const char* arguments;
    const char* error;  // null: the defaults
  };
  // Null reads like a missing key, both for the options as a whole and for a single field. An
  // error says what was found and what was expected, but blames `options` even when the fault lies
  // deeper: the number 1 in a filter's extensions is reported as an integer where a string was
  // expected.
  const Case cases[] = {
      {R"({})", nullptr},
      {R"({"options":null})", nullptr},
      {R"({"options":{"title":null,"defaultPath":null,"filters":null}})", nullptr},
      {R"({"options":[]})",
       "invalid args `options` for command `save`: invalid type: sequence, expected struct "
       "DialogOptions"},
      {R"({"options":{"directory":"yes"}})",
       "invalid args `options` for command `save`: invalid type: string \"yes\", expected a "
       "boolean"},
      {R"({"options":{"filters":[{"name":"PDF document"}]}})",
       "invalid args `options` for command `save`: missing field `extensions`"},
      {R"({"options":{"filters":[{"name":"PDF","extensions":[1]}]}})",
       "invalid args `options` for command `save`: invalid type: integer `1`, expected a "
       "string"},
  };
  for (const Case& c : cases) {
    const auto options = read_dialog_options(json(c.arguments), "save");
    if (c.error == nullptr) {
      ASSERT_TRUE(options) << c.arguments << ": " << options.error();
      EXPECT_EQ(*options, DialogOptions{}) << c.arguments;
    } else {
      // ASSERT ends the test before error() is read from a result that holds a value.
      ASSERT_FALSE(options) << c.arguments;
      EXPECT_EQ(options.error(), c.error) << c.arguments;
    }
  }
}

TEST(DialogOptions, ExtensionPatternsIgnoreLetterCaseAndQuoteGlobCharacters) {
  // Each letter becomes a bracket pair, lower case first, whatever its case in the input, so "fdx"
  // and "FDX" files both match. Digits and dots stand as they are: "gz2" gives "[gG][zZ]2".
  EXPECT_EQ(extension_pattern("fdx"), "*.[fF][dD][xX]");
  EXPECT_EQ(extension_pattern("PDF"), "*.[pP][dD][fF]");
  EXPECT_EQ(extension_pattern("tar.gz2"), "*.[tT][aA][rR].[gG][zZ]2");
  // The characters *, ? and [ are put in brackets so that they match only themselves, and a
  // backslash is doubled. The four backslashes in this literal are two in the pattern.
  EXPECT_EQ(extension_pattern("a*?[\\"), "*.[aA][*][?][[]\\\\");
}

}  // namespace
}  // namespace brevane::shell
