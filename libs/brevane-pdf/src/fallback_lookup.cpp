// The installed faces fontconfig offers for the characters of one file.

#include <fontconfig/fontconfig.h>
#include <unicode/uscript.h>

#include <map>
#include <memory>

#include "brevane/pdf/fonts.hpp"

namespace brevane::pdf {

namespace {

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

// At most this many files are offered per character: the first usable one
// nearly always draws it, the next ones stand in when a file fails to load.
constexpr std::size_t offered_files = 3;

bool true_in(const FcPattern* font, const char* property) {
  FcBool value = FcFalse;
  return FcPatternGetBool(font, property, 0, &value) == FcResultMatch && value == FcTrue;
}

// Only faces whose outlines can be embedded: colour (bitmap) emoji faces,
// bitmap-only faces, Type 1 files and faces inside collections cannot.
bool embeddable(const FcPattern* font, char32_t c) {
  FcCharSet* chars = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch ||
      !FcCharSetHasChar(chars, c)) {
    return false;
  }
  if (!true_in(font, FC_OUTLINE) || true_in(font, FC_COLOR)) return false;
  int index = 0;
  if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch && index != 0) return false;
  FcChar8* format = nullptr;
  if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch) return false;
  const std::string_view name(reinterpret_cast<const char*>(format));
  return name == "TrueType" || name == "CFF";
}

// The language fontconfig is asked for along with a character's script, so
// that the faces made for that script and language come first and one face
// draws a whole word; none for characters shared by many scripts.
std::string_view script_language(char32_t c) {
  UErrorCode status = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &status);
  if (U_FAILURE(status)) return {};
  static const std::map<UScriptCode, std::string_view> languages = {
      {USCRIPT_ARABIC, "ar"},    {USCRIPT_ARMENIAN, "hy"},   {USCRIPT_BENGALI, "bn"},
      {USCRIPT_CYRILLIC, "ru"},  {USCRIPT_DEVANAGARI, "hi"}, {USCRIPT_ETHIOPIC, "am"},
      {USCRIPT_GEORGIAN, "ka"},  {USCRIPT_GREEK, "el"},      {USCRIPT_GUJARATI, "gu"},
      {USCRIPT_GURMUKHI, "pa"},  {USCRIPT_HAN, "zh-cn"},     {USCRIPT_HANGUL, "ko"},
      {USCRIPT_HEBREW, "he"},    {USCRIPT_HIRAGANA, "ja"},   {USCRIPT_KATAKANA, "ja"},
      {USCRIPT_KANNADA, "kn"},   {USCRIPT_KHMER, "km"},      {USCRIPT_LAO, "lo"},
      {USCRIPT_MALAYALAM, "ml"}, {USCRIPT_MYANMAR, "my"},    {USCRIPT_ORIYA, "or"},
      {USCRIPT_SINHALA, "si"},   {USCRIPT_SYRIAC, "syr"},    {USCRIPT_TAMIL, "ta"},
      {USCRIPT_TELUGU, "te"},    {USCRIPT_THAANA, "dv"},     {USCRIPT_THAI, "th"},
      {USCRIPT_TIBETAN, "bo"}};
  const auto found = languages.find(script);
  return found == languages.end() ? std::string_view{} : found->second;
}

// Fontconfig's whole sort for a monospaced face, one per language asked
// for, each made on first use.
class SortedFaces {
 public:
  std::vector<std::string> files_for(char32_t c) {
    std::vector<std::string> files;
    const FcFontSet* sorted = sort(script_language(c));
    if (!sorted) return files;
    for (int i = 0; i < sorted->nfont && files.size() < offered_files; ++i) {
      const FcPattern* font = sorted->fonts[i];
      FcChar8* file = nullptr;
      if (embeddable(font, c) && FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch) {
        files.emplace_back(reinterpret_cast<const char*>(file));
      }
    }
    return files;
  }

 private:
  const FcFontSet* sort(std::string_view language) {
    auto [entry, made] = sorted_.try_emplace(std::string(language));
    if (!made) return entry->second.get();
    // FcInit loads the configuration and the font caches once per
    // process; later calls only check that they are still current.
    if (!FcInit()) return nullptr;
    FcConfig* config = FcConfigGetCurrent();
    const std::string name = language.empty() ? "monospace" : "monospace:lang=" + entry->first;
    const std::unique_ptr<FcPattern, PatternDeleter> pattern(
        FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str())));
    if (!config || !pattern || !FcConfigSubstitute(config, pattern.get(), FcMatchPattern)) {
      return nullptr;
    }
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    entry->second.reset(FcFontSort(config, pattern.get(), FcFalse, nullptr, &result));
    return entry->second.get();
  }

  std::map<std::string, std::unique_ptr<FcFontSet, FontSetDeleter>> sorted_;
};

}  // namespace

FallbackLookup fontconfig_fallback() {
  // Shared by the copies of the lookup, which std::function may make.
  auto faces = std::make_shared<SortedFaces>();
  return [faces](char32_t c) { return faces->files_for(c); };
}

}  // namespace brevane::pdf
