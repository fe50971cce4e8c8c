// The installed faces fontconfig offers for the characters of one file.

#include <fontconfig/fontconfig.h>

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

// Fontconfig's whole sort for a monospaced face, made on first use.
class SortedFaces {
 public:
  std::vector<std::string> files_for(char32_t c) {
    if (!tried_) sort();
    std::vector<std::string> files;
    if (!sorted_) return files;
    for (int i = 0; i < sorted_->nfont && files.size() < offered_files; ++i) {
      const FcPattern* font = sorted_->fonts[i];
      FcChar8* file = nullptr;
      if (embeddable(font, c) && FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch) {
        files.emplace_back(reinterpret_cast<const char*>(file));
      }
    }
    return files;
  }

 private:
  void sort() {
    tried_ = true;
    // FcInit loads the configuration and the font caches once per
    // process; later calls only check that they are still current.
    if (!FcInit()) return;
    FcConfig* config = FcConfigGetCurrent();
    const std::unique_ptr<FcPattern, PatternDeleter> pattern(
        FcNameParse(reinterpret_cast<const FcChar8*>("monospace")));
    if (!config || !pattern || !FcConfigSubstitute(config, pattern.get(), FcMatchPattern)) return;
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    sorted_.reset(FcFontSort(config, pattern.get(), FcFalse, nullptr, &result));
  }

  bool tried_ = false;
  std::unique_ptr<FcFontSet, FontSetDeleter> sorted_;
};

}  // namespace

FallbackLookup fontconfig_fallback() {
  // Shared by the copies of the lookup, which std::function may make.
  auto faces = std::make_shared<SortedFaces>();
  return [faces](char32_t c) { return faces->files_for(c); };
}

}  // namespace brevane::pdf
