#include "show_text.hpp"

#include <algorithm>
#include <cmath>

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include "brevane/core/unicode_text.hpp"
#include "glyph_writer.hpp"
#include "line_order.hpp"
#include "pdf_content.hpp"

namespace brevane::pdf {

namespace {

// The glyph of `c` in an embedded face, noted for its ToUnicode map and
// widths; white space the face lacks is drawn as its space.
bool own_glyph(const EmbeddedFont& font, std::map<std::uint16_t, char32_t>& used, char32_t c,
               std::uint16_t& glyph) {
  auto found = font.glyphs.find(c);
  char32_t shown = c;
  if ((found == font.glyphs.end() || found->second == 0) && core::is_white_space(c)) {
    found = font.glyphs.find(U' ');
    shown = U' ';
  }
  if (found == font.glyphs.end() || found->second == 0) return false;
  glyph = found->second;
  used.emplace(glyph, shown);
  return true;
}

// The WinAnsi byte of `c` for a standard face; white space outside
// WinAnsiEncoding is drawn as a space.
bool standard_byte(char32_t c, std::uint16_t& byte) {
  char found = win_ansi_byte(c);
  if (found == '?' && c != U'?') {
    if (!core::is_white_space(c)) return false;
    found = ' ';
  }
  byte = static_cast<unsigned char>(found);
  return true;
}

// The width the file's /W entry gives `glyph`, in thousandths of an em.
double written_width(const EmbeddedFont& font, std::uint32_t glyph) {
  const double units = glyph < font.advances.size() ? font.advances[glyph] : 0;
  return std::round(units * 1000.0 / font.units_per_em);
}

// A character drawn as one glyph in one cell, whatever face has it: a
// grapheme cluster of its own in a script that neither joins nor reorders,
// written left to right, and not default-ignorable.
bool simple_character(char32_t c) {
  // The soft hyphen is the one format character below the combining marks.
  if (c < 0x0300) return c != 0x00AD;
  const auto code = static_cast<UChar32>(c);
  if (is_default_ignorable(c) ||
      u_getIntPropertyValue(code, UCHAR_GRAPHEME_CLUSTER_BREAK) != U_GCB_OTHER) {
    return false;
  }
  switch (u_charDirection(code)) {
    case U_RIGHT_TO_LEFT:
    case U_RIGHT_TO_LEFT_ARABIC:
    case U_ARABIC_NUMBER:
      return false;
    default:
      break;
  }
  UErrorCode status = U_ZERO_ERROR;
  switch (uscript_getScript(code, &status)) {
    case USCRIPT_COMMON:
    case USCRIPT_LATIN:
    case USCRIPT_GREEK:
    case USCRIPT_CYRILLIC:
    case USCRIPT_ARMENIAN:
    case USCRIPT_GEORGIAN:
    case USCRIPT_HAN:
    case USCRIPT_HIRAGANA:
    case USCRIPT_KATAKANA:
    case USCRIPT_BOPOMOFO:
    case USCRIPT_YI:
    case USCRIPT_BRAILLE:
      return U_SUCCESS(status);
    default:
      return false;
  }
}

// How a grapheme cluster is drawn.
struct Choice {
  enum class Kind {
    // From the text's own face.
    own,
    // From one fallback face, shaped.
    fallback,
    // Each code point alone: its own glyph, a fallback glyph or a box.
    alone,
    // Nothing but default-ignorable characters: empty cells.
    blank,
  };
  Kind kind = Kind::own;
  std::uint32_t font = 0;
  friend bool operator==(const Choice&, const Choice&) = default;
};

class LineDrawer {
 public:
  LineDrawer(TextState& state, GlyphWriter& writer, std::u32string_view line)
      : s_(state), writer_(writer), line_(line) {
    if (const auto* id = std::get_if<FontId>(&state.face)) {
      own_ = &state.document.fonts[id->index];
      own_used_ = &state.use.glyphs[id->index];
    }
  }

  // One code point in one cell, as a face without shaping draws it.
  void draw_alone(char32_t c) {
    if (is_default_ignorable(c)) {
      writer_.move(cell_per_thousand);
    } else {
      draw_visible(c);
    }
  }

  // `draw_alone` of a character known not to be default-ignorable.
  void draw_visible(char32_t c) {
    std::uint16_t code = 0;
    if (own_ ? own_glyph(*own_, *own_used_, c, code) : standard_byte(c, code)) {
      writer_.glyph(GlyphSource{}, code);
      previous_face_.reset();
    } else if (const std::optional<FallbackGlyph> found = borrowed_glyph(c)) {
      fallback_used(found->font).emplace(found->glyph, c);
      writer_.glyph({GlyphSource::Kind::fallback, found->font, found->scale}, found->glyph);
      previous_face_ = found->font;
    } else {
      s_.use.boxes = true;
      writer_.glyph({GlyphSource::Kind::box, 0, 100}, box_code(s_.fallback, c));
      previous_face_.reset();
    }
  }

  void draw() {
    const std::vector<DirectionalRun> runs = needs_reordering(line_)
                                                 ? visual_runs(line_)
                                                 : std::vector<DirectionalRun>{{0, line_.size()}};
    const std::vector<std::size_t> bounds = grapheme_bounds(line_);
    std::vector<Choice> choices;
    choices.reserve(bounds.size());
    for (std::size_t k = 0; k + 1 < bounds.size(); ++k) {
      choices.push_back(
          choose(bounds[k], bounds[k + 1], choices.empty() ? Choice{} : choices.back()));
    }
    for (const DirectionalRun& run : runs) {
      // The run's graphemes, cut at its ends, grouped by how they are drawn.
      std::vector<FaceRun> face_runs;
      auto k = static_cast<std::size_t>(std::upper_bound(bounds.begin(), bounds.end(), run.start) -
                                        bounds.begin());
      for (std::size_t at = run.start; at < run.end; ++k) {
        const std::size_t end = std::min(bounds[k], run.end);
        const Choice& choice = choices[k - 1];
        if (!face_runs.empty() && face_runs.back().choice == choice) {
          face_runs.back().end = end;
        } else {
          face_runs.push_back({at, end, choice});
        }
        at = end;
      }
      if (run.right_to_left) {
        for (auto it = face_runs.rbegin(); it != face_runs.rend(); ++it) draw(*it, true);
      } else {
        for (const FaceRun& face_run : face_runs) draw(face_run, false);
      }
    }
  }

 private:
  struct FaceRun {
    std::size_t start = 0;
    std::size_t end = 0;
    Choice choice;
  };

  // The fallback glyph of `c`: from the face that drew the character before
  // when `c` is shared by scripts (punctuation) or is Han and that face has
  // it, so that a Japanese or Korean line keeps its own face for its kanji
  // and hanja and every line its face's full-width punctuation; else the
  // one the lookup gives.
  std::optional<FallbackGlyph> borrowed_glyph(char32_t c) const {
    if (previous_face_) {
      UErrorCode status = U_ZERO_ERROR;
      const UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &status);
      if (U_SUCCESS(status) &&
          (script == USCRIPT_COMMON || script == USCRIPT_INHERITED || script == USCRIPT_HAN)) {
        if (auto beside = glyph_in_face(s_.fallback, *previous_face_, c)) return beside;
      }
    }
    return fallback_glyph(s_.fallback, c);
  }

  std::map<std::uint16_t, char32_t>& fallback_used(std::uint32_t font) {
    if (s_.use.fallback_glyphs.size() <= font) s_.use.fallback_glyphs.resize(font + 1);
    return s_.use.fallback_glyphs[font];
  }

  // `before` is the choice of the cluster before: a fallback face that drew
  // it draws this one too when it can, so that punctuation shared by several
  // scripts (the danda, the Arabic comma) stays in the face of its word.
  Choice choose(std::size_t start, std::size_t end, const Choice& before) const {
    std::u32string visible;
    for (std::size_t i = start; i < end; ++i) {
      if (!is_default_ignorable(line_[i])) visible.push_back(line_[i]);
    }
    if (visible.empty()) return {Choice::Kind::blank};
    const auto maps_all = [&](const EmbeddedFont& font) {
      return std::all_of(visible.begin(), visible.end(), [&](char32_t c) {
        const auto found = font.glyphs.find(c);
        return found != font.glyphs.end() && found->second != 0;
      });
    };
    // The first character the own face cannot draw names the fallback
    // face, which must then draw the whole cluster.
    std::optional<char32_t> missing;
    std::uint16_t code = 0;
    for (char32_t c : visible) {
      const bool drawn =
          own_ ? own_->glyphs.contains(c) && own_->glyphs.at(c) != 0 : standard_byte(c, code);
      if (!drawn && !(visible.size() == 1 && core::is_white_space(c))) {
        missing = c;
        break;
      }
    }
    if (!missing) {
      return own_ || end - start == 1 ? Choice{Choice::Kind::own} : Choice{Choice::Kind::alone};
    }
    if (before.kind == Choice::Kind::fallback && maps_all(s_.fallback.fonts[before.font])) {
      return before;
    }
    if (const std::optional<FallbackGlyph>& found = fallback_glyph(s_.fallback, *missing)) {
      if (maps_all(s_.fallback.fonts[found->font])) return {Choice::Kind::fallback, found->font};
    }
    return {Choice::Kind::alone};
  }

  // Whether the own face draws `run` one glyph per character unshaped.
  bool unshaped(const FaceRun& run, bool right_to_left) const {
    if (!own_) return true;
    if (right_to_left) return false;
    for (std::size_t i = run.start; i < run.end; ++i) {
      if (!simple_character(line_[i])) return false;
    }
    return true;
  }

  void draw(const FaceRun& run, bool right_to_left) {
    const auto each_code_point = [&] {
      for (std::size_t n = 0; n < run.end - run.start; ++n) {
        draw_alone(line_[right_to_left ? run.end - 1 - n : run.start + n]);
      }
    };
    switch (run.choice.kind) {
      case Choice::Kind::blank:
        writer_.move(cell_per_thousand * static_cast<double>(run.end - run.start));
        return;
      case Choice::Kind::alone:
        each_code_point();
        return;
      case Choice::Kind::own:
        if (unshaped(run, right_to_left)) {
          each_code_point();
        } else {
          shaped(run, GlyphSource{}, ShapingStyle::cells, right_to_left);
        }
        return;
      case Choice::Kind::fallback:
        shaped(run, {GlyphSource::Kind::fallback, run.choice.font, 100}, ShapingStyle::script,
               right_to_left);
        return;
    }
  }

  // A left-to-right run's clusters share one ActualText; a right-to-left
  // cluster gets its own, its characters in visual order like its glyphs:
  // extraction reads a line's glyphs left to right and puts right-to-left
  // text back into reading order itself.
  void shaped(const FaceRun& run, const GlyphSource& source, ShapingStyle style,
              bool right_to_left) {
    const std::vector<ShapedGlyph> glyphs =
        s_.shaper.shape(face_of(source), line_, run.start, run.end, right_to_left, style);
    // A cluster runs from its start to the next cluster's start.
    std::vector<std::size_t> starts;
    starts.reserve(glyphs.size());
    for (const ShapedGlyph& g : glyphs) starts.push_back(g.cluster);
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    const auto cluster_end = [&](std::size_t cluster) {
      const auto next = std::upper_bound(starts.begin(), starts.end(), cluster);
      return next == starts.end() ? run.end : *next;
    };
    // Leading characters that gave no glyph (ignorables) keep their cells.
    const std::size_t leading = starts.empty() ? run.end - run.start : starts.front() - run.start;
    if (!right_to_left) {
      writer_.begin_actual_text(line_.substr(run.start, run.end - run.start));
      writer_.move(cell_per_thousand * static_cast<double>(leading));
    }
    for (std::size_t i = 0; i < glyphs.size();) {
      std::size_t j = i + 1;
      while (j < glyphs.size() && glyphs[j].cluster == glyphs[i].cluster) ++j;
      const std::size_t start = glyphs[i].cluster;
      const std::size_t end = cluster_end(start);
      if (right_to_left) {
        // In the order the glyphs stand, as extraction reads them before it
        // turns right-to-left text back into reading order.
        std::u32string shown(line_.substr(start, end - start));
        std::reverse(shown.begin(), shown.end());
        writer_.begin_actual_text(shown);
      }
      // The last cluster of a span fills its cells with a blank glyph, so
      // that the span reaches the next character as its cells do.
      draw_cluster({glyphs.data() + i, j - i}, start, end, source,
                   right_to_left || j == glyphs.size(), right_to_left);
      if (right_to_left) writer_.end_actual_text();
      i = j;
    }
    if (right_to_left) {
      writer_.move(cell_per_thousand * static_cast<double>(leading));
    } else {
      writer_.end_actual_text();
    }
  }

  // The face and the glyphs used of a shaped source, looked up afresh at
  // each use: drawing a character alone may load another fallback face,
  // which moves the faces and the maps.
  const EmbeddedFont& face_of(const GlyphSource& source) const {
    return source.kind == GlyphSource::Kind::own ? *own_ : s_.fallback.fonts[source.font];
  }
  std::map<std::uint16_t, char32_t>& used_of(const GlyphSource& source) {
    return source.kind == GlyphSource::Kind::own ? *own_used_ : fallback_used(source.font);
  }

  // Fills the cells a cluster's glyphs leave empty: with the face's space,
  // narrowed or widened to the gap, or by moving the pen (always for a gap
  // narrower than a word space would be read as).
  void pad(GlyphSource source, double thousandths, bool with_glyph) {
    if (thousandths <= 0) return;
    with_glyph = with_glyph && thousandths >= 100;
    const EmbeddedFont& font = face_of(source);
    const auto space = font.glyphs.find(U' ');
    const double width = space == font.glyphs.end() ? 0 : written_width(font, space->second);
    if (!with_glyph || width <= 0) {
      writer_.move(thousandths);
      return;
    }
    source.scale = std::round(10000 * thousandths / width) / 100;
    used_of(source).emplace(space->second, U' ');
    // The scaling alone makes the space as wide as the gap.
    writer_.glyph(source, space->second, width, width, 0, 0);
  }

  // One cluster's glyphs from its first cell (the right one when right to
  // left), narrowed when they would run past its cells; the pen is left at
  // the end of its cells.
  void draw_cluster(std::span<const ShapedGlyph> glyphs, std::size_t start, std::size_t end,
                    const GlyphSource& face, bool pad_with_glyph, bool right_to_left) {
    {
      const EmbeddedFont& font = face_of(face);
      const bool drawable = std::all_of(glyphs.begin(), glyphs.end(), [&](const ShapedGlyph& g) {
        return g.glyph != 0 && g.glyph < font.advances.size() && g.glyph <= UINT16_MAX;
      });
      if (!drawable) {
        for (std::size_t n = 0; n < end - start; ++n) {
          draw_alone(line_[right_to_left ? end - 1 - n : start + n]);
        }
        return;
      }
    }
    const double per_unit = 1000.0 / face_of(face).units_per_em;
    double width = 0;
    for (const ShapedGlyph& g : glyphs) width += g.x_advance * per_unit;
    const double cells = cell_per_thousand * static_cast<double>(end - start);
    if (right_to_left) pad(face, cells - width, pad_with_glyph);
    GlyphSource source = face;
    source.scale = width > cells ? std::round(10000 * cells / width) / 100 : 100;
    const EmbeddedFont& font = face_of(face);
    std::map<std::uint16_t, char32_t>& used = used_of(face);
    for (const ShapedGlyph& g : glyphs) {
      const auto code = static_cast<std::uint16_t>(g.glyph);
      used.emplace(code, line_[start]);
      writer_.glyph(source, code, written_width(font, code), g.x_advance * per_unit,
                    g.x_offset * per_unit, g.y_offset * per_unit);
    }
    if (!right_to_left) pad(face, cells - width, pad_with_glyph);
  }

  TextState& s_;
  GlyphWriter& writer_;
  std::u32string_view line_;
  const EmbeddedFont* own_ = nullptr;
  std::map<std::uint16_t, char32_t>* own_used_ = nullptr;
  // The fallback face of the character drawn alone just before, if any.
  std::optional<std::uint32_t> previous_face_;
};

}  // namespace

void show_text(TextState& state, std::string_view text) {
  GlyphWriter writer(state);
  // Most texts are ASCII: drawn straight from their bytes.
  if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; })) {
    LineDrawer drawer(state, writer, {});
    for (char c : text) drawer.draw_visible(static_cast<char32_t>(c));
    writer.finish();
    return;
  }
  // Kept between calls: a file's pages show tens of thousands of texts.
  thread_local std::u32string line;
  line.clear();
  bool simple = true;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = core::next_code_point(text, pos);
    simple = simple && simple_character(c);
    line.push_back(c);
  }
  LineDrawer drawer(state, writer, line);
  if (simple) {
    for (char32_t c : line) drawer.draw_visible(c);
  } else {
    drawer.draw();
  }
  writer.finish();
}

}  // namespace brevane::pdf
