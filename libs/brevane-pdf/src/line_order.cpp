/*
 * Answers questions about the order of a line's characters by handing the line to ICU and turning
 * its answers back into code point indices. ICU counts in UTF-16 units, so visual_runs and
 * grapheme_bounds both go through Utf16Line, whose table maps each unit to its code point. When
 * ICU fails, both still return a result that covers the whole text.
 */
#include "line_order.hpp"

#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>

#include <memory>
#include <string>

namespace brevane::pdf {

namespace {

// `text` as UTF-16 with, for each UTF-16 unit, the index of its code
// point; a value that is no scalar value becomes U+FFFD.
struct Utf16Line {
  std::u16string units;
  std::vector<std::size_t> code_point_of;
  explicit Utf16Line(std::u32string_view text) {
    units.reserve(text.size());
    code_point_of.reserve(text.size() + 1);
    for (std::size_t i = 0; i < text.size(); ++i) {
      char32_t c = text[i];
      if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
      if (c >= 0x10000) {
        units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
        units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        // Both halves of a surrogate pair map to the same code point, so this index is stored
        // twice.
        code_point_of.push_back(i);
      } else {
        units.push_back(static_cast<char16_t>(c));
      }
      code_point_of.push_back(i);
    }
    // The extra entry lets an end offset be looked up too. For U+0061, U+1F600, U+0062 the table
    // is 0, 1, 1, 2, 3, and the units [1, 3) map to the code points [1, 2).
    code_point_of.push_back(text.size());
  }
  std::size_t code_point(std::int32_t unit) const {
    return code_point_of[static_cast<std::size_t>(unit)];
  }
};

struct BidiDeleter {
  void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};
struct BreakDeleter {
  void operator()(UBreakIterator* breaks) const { ubrk_close(breaks); }
};

}  // namespace

bool is_default_ignorable(char32_t c) {
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT) != 0;
}

bool needs_reordering(std::u32string_view text) {
  for (char32_t c : text) {
    // Right-to-left letters and bidi controls start no lower than the Hebrew block, so most Latin
    // text skips the ICU lookup.
    if (c < 0x0590) continue;
    switch (u_charDirection(static_cast<UChar32>(c))) {
      case U_RIGHT_TO_LEFT:
      case U_RIGHT_TO_LEFT_ARABIC:
      case U_RIGHT_TO_LEFT_EMBEDDING:
      case U_RIGHT_TO_LEFT_OVERRIDE:
      case U_RIGHT_TO_LEFT_ISOLATE:
      case U_LEFT_TO_RIGHT_EMBEDDING:
      case U_LEFT_TO_RIGHT_OVERRIDE:
        return true;
      default:
        break;
    }
  }
  return false;
}

std::vector<DirectionalRun> visual_runs(std::u32string_view text) {
  const std::vector<DirectionalRun> whole{{0, text.size(), false}};
  if (text.empty()) return whole;
  // ICU keeps a pointer to these units instead of a copy, so `line` has to be declared before
  // `bidi` and outlive it.
  const Utf16Line line(text);
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<UBiDi, BidiDeleter> bidi(
      ubidi_openSized(static_cast<std::int32_t>(line.units.size()), 0, &status));
  if (U_FAILURE(status)) return whole;
  ubidi_setPara(bidi.get(), line.units.data(), static_cast<std::int32_t>(line.units.size()),
                UBIDI_DEFAULT_LTR, nullptr, &status);
  // ICU calls do nothing once `status` holds a failure, so the single check below also covers
  // ubidi_setPara.
  const std::int32_t count = ubidi_countRuns(bidi.get(), &status);
  if (U_FAILURE(status)) return whole;
  std::vector<DirectionalRun> runs;
  runs.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    std::int32_t start = 0;
    std::int32_t length = 0;
    // Runs come in visual order, but start and length are logical offsets in UTF-16 units, even
    // for a right-to-left run.
    const UBiDiDirection direction = ubidi_getVisualRun(bidi.get(), i, &start, &length);
    runs.push_back(
        {line.code_point(start), line.code_point(start + length), direction == UBIDI_RTL});
  }
  return runs;
}

std::vector<std::size_t> grapheme_bounds(std::u32string_view text) {
  std::vector<std::size_t> bounds;
  // The break iterator reads these units in place, so they must live as long as it does.
  const Utf16Line line(text);
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<UBreakIterator, BreakDeleter> breaks(
      ubrk_open(UBRK_CHARACTER, "", line.units.data(), static_cast<std::int32_t>(line.units.size()),
                &status));
  if (U_FAILURE(status)) {
    // Without ICU's rules every code point stands alone.
    for (std::size_t i = 0; i <= text.size(); ++i) bounds.push_back(i);
    return bounds;
  }
  for (std::int32_t at = ubrk_first(breaks.get()); at != UBRK_DONE; at = ubrk_next(breaks.get())) {
    bounds.push_back(line.code_point(at));
  }
  // Callers can rely on the last bound being the text's end; empty text gives the single bound 0.
  if (bounds.empty() || bounds.back() != text.size()) bounds.push_back(text.size());
  return bounds;
}

}  // namespace brevane::pdf
