/*
 * Pins the exact text that goes into a signature as well as the hash that comes out. Fixed digests
 * cover the small helpers, while elements, scripts and settings are compared with fdx_signature
 * run over a JSON text written out by hand. A script signature is built from the ids and
 * signatures of its elements, so the element tests come first and the long script test rebuilds
 * that outer text itself. A change to field order, number form or escaping breaks these
 * equalities.
 */
#include <gtest/gtest.h>

#include "signature/fdx_signature.hpp"

namespace brevane::fdx {
namespace {

TEST(FdxSignature, HashesFixedTexts) {
  EXPECT_EQ(fdx_signature("abc"), "e71fa2190541574b");
  EXPECT_EQ(fdx_signature(""), "cbf29ce484222325");
  EXPECT_EQ(bool_signature(true), "5b5c98ef514dbfa5");
  EXPECT_EQ(bool_signature(false), "b5fae2c14238b978");
  EXPECT_EQ(script_signature({}), "09612b07b5ecb5a5");
  EXPECT_EQ(beat_signature(core::Beat{}), "f3933dba1e878965");
  EXPECT_EQ(note_signature(core::TovikNote{}), "c233359cae5179ce");
}

TEST(FdxSignature, WritesFloatsInTheSignatureForm) {
  // The pairs sit on both sides of the change to exponent form: 1e15 is written out in full but
  // 1e16 is not, and 0.00001 stays decimal while 0.000001 becomes 1e-6.
  const std::pair<double, const char*> doubles[] = {
      {10.0, "10.0"},       {1e16, "1e+16"}, {0.000001, "1e-6"}, {2.5e-7, "2.5e-7"},
      {0.00001, "0.00001"}, {-0.0, "-0.0"},  {7.375, "7.375"},   {1e15, "1000000000000000.0"},
  };
  for (const auto& [value, want] : doubles) {
    std::string out;
    append_signature_f64(out, value);
    EXPECT_EQ(out, want) << want;
  }
  std::string f32;
  append_signature_f32(f32, 2.5f);
  append_signature_f32(f32, 0.1f);
  append_signature_f32(f32, 1e13f);
  // The calls append with no separator, so the text reads as 2.5, 0.1 and 1e+13 run together. A
  // float widened to double first would show the extra digits of 0.1f.
  EXPECT_EQ(f32, "2.50.11e+13");
}

TEST(FdxSignature, ElementFormsFollowWhatTheElementHolds) {
  core::ScreenplayElement element;
  element.type = core::ElementType::action;
  element.text = "Hi \"there\"\n\xC3\xA9";
  const FdxSignature short_form = element_signature(element);
  // The raw literal holds the backslash escapes as signed, while the two UTF-8 bytes need an
  // ordinary literal between the raw ones, since \x is not read inside them.
  EXPECT_EQ(short_form, fdx_signature(R"(["action","Hi \"there\"\n)"
                                      "\xC3\xA9"
                                      R"(",null,null,null,[],[],false])"));
  // One revision mark is enough to wrap the short array, unchanged, in an outer array that also
  // lists the marks.
  element.revisions.push_back({1, 0, 2});
  EXPECT_EQ(element_signature(element),
            fdx_signature(R"([["action","Hi \"there\"\n)"
                          "\xC3\xA9"
                          R"(",null,null,null,[],[],false],[{"set":1,"from":0,"to":2}],null])"));

  // The id is part of the script signature only.
  core::ScreenplayElement renamed = element;
  renamed.id = core::new_uuid_v4();
  EXPECT_EQ(element_signature(renamed), element_signature(element));
  EXPECT_NE(script_signature({renamed}), script_signature({element}));
}

// A script long enough that its signature text is hashed in many pieces
// signs exactly as its whole text does, from the elements alone or from
// their signatures given.
TEST(FdxSignature, ALongScriptSignsAsItsWholeText) {
  std::vector<core::ScreenplayElement> elements(4000);
  std::vector<FdxSignature> owned;
  std::string whole = "[";
  for (std::size_t i = 0; i < elements.size(); ++i) {
    elements[i].id = core::new_uuid_v4();
    elements[i].text = "line " + std::to_string(i);
    owned.push_back(element_signature(elements[i]));
    whole += (i ? ",[\"" : "[\"") + core::format_uuid(elements[i].id) + "\",\"" + owned[i] + "\"]";
  }
  whole += "]";
  // An entry takes 59 characters, plus a comma after the first, so the text is 240001 long against
  // the 196608 required here.
  ASSERT_GT(whole.size(), 3u << 16);
  // The views point into owned, so they are made after its last push_back; growing the vector
  // later would leave them dangling.
  const std::vector<std::string_view> given(owned.begin(), owned.end());
  EXPECT_EQ(script_signature(elements), fdx_signature(whole));
  EXPECT_EQ(script_signature(elements, given), fdx_signature(whole));
  EXPECT_EQ(fnv1a_64("bc", fnv1a_64("a")), fnv1a_64("abc"));
}

TEST(FdxSignature, SettingsSectionsHashTheirWorkedTexts) {
  core::DocumentSettings settings;
  json::JsonObject signatures = settings_signature(settings);
  ASSERT_EQ(signatures.size(), 15u);
  const std::pair<const char*, const char*> texts[] = {
      {"continuations", R"({"returning_speaker":true,"split_speeches":true,"split_scenes":false})"},
      {"margins", R"({"top":1.0,"bottom":1.0,"header":0.5,"footer":0.5})"},
      {"scene_number_display",
       R"({"left":true,"right":true,"left_position":0.75,"right_position":7.375})"},
      {"target_pages", "null"},
      {"page_size", R"("letter")"},
      {"element_formats", "{}"},
      {"revisions", "{}"},
      {"header", "{}"},
  };
  for (const auto& [key, text] : texts) {
    EXPECT_EQ(*signatures.find(key)->as_string(), fdx_signature(text)) << key;
  }
  settings.page_size = core::PageSize::a4;
  // Lyrics is added before action, yet the expected text lists action first, and format fields
  // that are not set are left out rather than written as null.
  settings.element_formats[core::ElementType::lyrics] = {};
  core::ElementFormat action;
  action.right_indent = 7.5;
  settings.element_formats[core::ElementType::action] = action;
  settings.language = "de";
  signatures = settings_signature(settings);
  EXPECT_EQ(*signatures.find("element_formats")->as_string(),
            fdx_signature(R"({"action":{"right_indent":7.5},"lyrics":{}})"));
  EXPECT_EQ(*signatures.find("page_size")->as_string(), fdx_signature(R"("a4")"));
}

}  // namespace
}  // namespace brevane::fdx
