// The installed faces fontconfig offers for the characters of one file.

#include <fontconfig/fontconfig.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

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

// The index of a face whose outlines can be embedded, or none: colour
// (bitmap) emoji faces, bitmap-only faces, Type 1 files and the named
// instances of a variable font (fontconfig's index above 0xFFFF) cannot.
// A face inside a collection can: it is embedded as a font of its own.
std::optional<std::uint32_t> embeddable(const FcPattern* font, char32_t c) {
  FcCharSet* chars = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch ||
      !FcCharSetHasChar(chars, c)) {
    return std::nullopt;
  }
  if (!true_in(font, FC_OUTLINE) || true_in(font, FC_COLOR)) return std::nullopt;
  int index = 0;
  if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch &&
      (index < 0 || index > 0xFFFF)) {
    return std::nullopt;
  }
  FcChar8* format = nullptr;
  if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch) return std::nullopt;
  const std::string_view name(reinterpret_cast<const char*>(format));
  if (name != "TrueType" && name != "CFF") return std::nullopt;
  return static_cast<std::uint32_t>(index);
}

std::string_view language_of(UScriptCode script) {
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

// The language fontconfig is asked for along with a character's script, so
// that the faces made for that script and language come first and one face
// draws a whole word. Characters shared by many scripts get none, except the
// punctuation and marks Chinese, Japanese and Korean share (the full-width
// forms, the ideographic full stop, the prolonged sound mark): they are
// asked for with the language of Han, or of the first of those scripts
// that uses them, so that they come from a face made for these scripts.
std::string_view script_language(char32_t c) {
  const auto code = static_cast<UChar32>(c);
  UErrorCode status = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(code, &status);
  if (U_FAILURE(status)) return {};
  if (script != USCRIPT_COMMON && script != USCRIPT_INHERITED) return language_of(script);
  switch (ublock_getCode(code)) {
    case UBLOCK_CJK_SYMBOLS_AND_PUNCTUATION:
    case UBLOCK_HALFWIDTH_AND_FULLWIDTH_FORMS:
    case UBLOCK_CJK_COMPATIBILITY_FORMS:
    case UBLOCK_VERTICAL_FORMS:
      return language_of(USCRIPT_HAN);
    default:
      break;
  }
  UScriptCode shared[16];
  const int count = uscript_getScriptExtensions(code, shared, 16, &status);
  if (U_FAILURE(status)) return {};
  for (const UScriptCode wanted :
       {USCRIPT_HAN, USCRIPT_HIRAGANA, USCRIPT_KATAKANA, USCRIPT_HANGUL}) {
    if (std::find(shared, shared + count, wanted) != shared + count) return language_of(wanted);
  }
  return {};
}

// Fontconfig's whole sort for a monospaced face, one per language asked
// for, each made on first use.
class SortedFaces {
 public:
  std::vector<FallbackFile> files_for(char32_t c) {
    std::vector<FallbackFile> files;
    const FcFontSet* sorted = sort(script_language(c));
    if (!sorted) return files;
    for (int i = 0; i < sorted->nfont && files.size() < offered_files; ++i) {
      const FcPattern* font = sorted->fonts[i];
      FcChar8* file = nullptr;
      const std::optional<std::uint32_t> index = embeddable(font, c);
      if (index && FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch) {
        files.emplace_back(reinterpret_cast<const char*>(file), *index);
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
