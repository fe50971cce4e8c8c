/*
 * Draws one paginated script page as PDF operations: an optional tint, the lines with their
 * pictures, revision marks and scene numbers, and then the header and footer bands.
 * page_revision_set settles the page's pass first, because tint, collated marks and header text
 * depend on it. Passes are found by id in revisions.sets, and the one placed later there wins.
 * Operations paint in the order they are added, so the tint has to precede the text.
 */
#include "brevane/pdf/script_page.hpp"

#include <algorithm>
#include <span>

#include "brevane/core/page_bands.hpp"
#include "brevane/core/revisions.hpp"
#include "brevane/core/unicode_text.hpp"
#include "brevane/pdf/page_builder.hpp"
#include "brevane/pdf/styled_line.hpp"
#include "brevane/pdf/text_fit.hpp"

namespace brevane::pdf {

namespace {

using core::RevisionsShown;

// Whether a pass counts under the current display setting. page_revision_set leaves out the ids
// refused here, so with none no page has a pass.
bool is_shown(std::uint32_t id, const core::Revisions& revisions) {
  switch (revisions.shown) {
    case RevisionsShown::all:
    case RevisionsShown::collated:
      return true;
    case RevisionsShown::active:
      return revisions.current == id;
    case RevisionsShown::pass:
      return revisions.shown_pass == id;
    case RevisionsShown::none:
      return false;
  }
  return false;
}

/// Place in `sets` from 1; 0 for an id that names no pass.
std::size_t position_of(std::uint32_t id, const core::Revisions& revisions) {
  for (std::size_t i = 0; i < revisions.sets.size(); ++i) {
    if (revisions.sets[i].id == id) return i + 1;
  }
  return 0;
}

// The result points into revisions.sets and holds only while that list is unchanged; null means no
// id was given or it names no pass.
const core::RevisionSet* find_pass(std::optional<std::uint32_t> id,
                                   const core::Revisions& revisions) {
  if (!id) return nullptr;
  for (const core::RevisionSet& pass : revisions.sets) {
    if (pass.id == *id) return &pass;
  }
  return nullptr;
}

bool carries(const pagination::PageLine& line, std::optional<std::uint32_t> id) {
  // Without an id no line matches, so callers can hand over an unset pass as it is.
  return id && std::find(line.revisions.begin(), line.revisions.end(), *id) != line.revisions.end();
}

/// The pass whose mark a text line gets in the margin, or none.
std::optional<std::uint32_t> line_mark_pass(const pagination::PageLine& line,
                                            const core::Revisions& revisions,
                                            std::optional<std::uint32_t> page_pass) {
  if (line.revisions.empty()) return std::nullopt;
  switch (revisions.shown) {
    case RevisionsShown::all: {
      std::optional<std::uint32_t> best;
      std::size_t best_position = 0;
      for (std::uint32_t id : line.revisions) {
        const std::size_t position = position_of(id, revisions);
        // The pass placed latest in sets wins: with sets 7, 3, 9 a line carrying 9 and 7 gets 9.
        // An unknown id has position 0, so it loses to a known pass, yet is still returned when
        // nothing better is on the line.
        if (!best || position > best_position) {
          best = id;
          best_position = position;
        }
      }
      return best;
    }
    case RevisionsShown::collated:
      // A line changed only in another pass than the page's own gets no mark.
      return carries(line, page_pass) ? page_pass : std::nullopt;
    case RevisionsShown::active:
      return carries(line, revisions.current) ? revisions.current : std::nullopt;
    case RevisionsShown::pass:
      return carries(line, revisions.shown_pass) ? revisions.shown_pass : std::nullopt;
    case RevisionsShown::none:
      return std::nullopt;
  }
  return std::nullopt;
}

/// The page's pass; without one, `current` when it names a pass, else the
/// last pass.
std::optional<std::uint32_t> pass_or_fallback(std::optional<std::uint32_t> page_pass,
                                              const core::Revisions& revisions) {
  if (page_pass) return page_pass;
  // The current id is looked up first because it may be unset or name a pass that is not in sets.
  if (find_pass(revisions.current, revisions)) return revisions.current;
  if (!revisions.sets.empty()) return revisions.sets.back().id;
  return std::nullopt;
}

// Gives an empty string when the id is unset or unknown.
std::string header_text_of(std::optional<std::uint32_t> id, const core::Revisions& revisions) {
  const core::RevisionSet* pass = find_pass(id, revisions);
  return pass ? core::revision_header_text(*pass, revisions.header) : std::string();
}

float chars(std::string_view text) {
  return static_cast<float>(core::code_point_count(text));
}

void draw_band(PdfPageBuilder& page, const core::BandSlots& slots, float width, float y,
               FontFace face) {
  if (!slots.left.empty()) draw_text(page, face, 12, 108, y, slots.left);
  if (!slots.center.empty()) {
    // Centred between the text edges 108 and width - 72, not on the paper. At width 612 the middle
    // is 324, so ten characters of 7.2 start at 288.
    draw_text(page, face, 12, ((width - 72) + 108 - 7.2f * chars(slots.center)) / 2, y,
              slots.center);
  }
  if (!slots.right.empty()) {
    // The text ends at width - 72: at width 612 five characters start at 504.
    draw_text(page, face, 12, width - 72 - 7.2f * chars(slots.right), y, slots.right);
  }
}

}  // namespace

// The latest shown pass found on any line, or none when the page carries no shown revision.
// next_rendered_page relies on that empty result to skip a page.
std::optional<std::uint32_t> page_revision_set(const std::vector<pagination::PageLine>& lines,
                                               const core::Revisions& revisions) {
  std::optional<std::uint32_t> best;
  std::size_t best_position = 0;
  for (const pagination::PageLine& line : lines) {
    for (std::uint32_t id : line.revisions) {
      if (!is_shown(id, revisions)) continue;
      const std::size_t position = position_of(id, revisions);
      if (!best || position > best_position) {
        best = id;
        best_position = position;
      }
    }
  }
  return best;
}

PdfPage render_script_page(const PageGeometry& geometry,
                           const std::vector<pagination::PageLine>& lines,
                           std::uint64_t page_number, const std::string& label,
                           const ScriptPageContext& context, const FontSet& fonts) {
  // Static, so that the references taken below stay valid when the context brings no settings.
  static const core::DocumentSettings default_settings;
  const core::DocumentSettings& settings = context.settings ? *context.settings : default_settings;
  const core::Revisions& revisions = settings.revisions;
  const float width = geometry.width;
  const float height = geometry.height;

  PdfPageBuilder page{{}, &fonts};
  // An estimate that saves reallocations; the list can still grow beyond it.
  page.operations.reserve(lines.size() * 5 + 8);
  const std::optional<std::uint32_t> page_pass = page_revision_set(lines, revisions);

  if (revisions.print_page_color) {
    const core::RevisionSet* pass = find_pass(page_pass, revisions);
    if (pass && pass->page_color) {
      // A page whose pass has no colour, or one that cannot be parsed, is left without a tint.
      if (auto tint = parse_colour_rgb(*pass->page_color)) {
        page.operations.emplace_back(op::SetFillColour{tint->red, tint->green, tint->blue});
        page.operations.emplace_back(op::Rectangle{0, 0, width, height, Paint::fill, true});
        // The fill colour stays in force for what follows, so it goes back to black or the text
        // would take on the tint.
        page.operations.emplace_back(op::SetFillColour{0, 0, 0});
        page.operations.emplace_back(op::Marker{std::string(content_marker)});
      }
    }
  }
  page.operations.emplace_back(op::SetLineWidth{0.6f});

  const core::SceneNumberDisplay& numbers = settings.scene_number_display;
  const std::span<const std::string> highlight_values =
      context.highlight_values ? std::span<const std::string>(*context.highlight_values)
                               : std::span<const std::string>();
  for (const pagination::PageLine& line : lines) {
    // The baseline of the line's row, 12 points apart: with height 792 and top 72, row 3 lies at
    // 684.
    const float y = height - geometry.top - 12 * static_cast<float>(line.row);
    if (line.kind == pagination::PageLineKind::picture) {
      if (!line.image) continue;
      // The picture hangs from 9 points above its row's baseline: at y = 684 a height of 100 puts
      // the bottom at 593.
      const float bottom = y + 12 - 3 - line.image->height;
      const PdfImageRef* ref = nullptr;
      if (context.images) {
        auto found = context.images->find(line.image->image_id);
        if (found != context.images->end()) ref = &found->second;
      }
      // Both sizes are divisors below, so a zero must not get through. A picture without a usable
      // reference is shown as a grey frame of the same size, which keeps its place visible.
      if (ref && ref->width > 0 && ref->height > 0) {
        // The last two values are scales: a picture 216 wide whose reference is 432 wide is drawn
        // at 0.5.
        page.operations.emplace_back(op::Image{
            ref->resource_id, line.x, bottom, line.image->width / static_cast<float>(ref->width),
            line.image->height / static_cast<float>(ref->height)});
      } else {
        page.operations.emplace_back(op::SetOutlineColour{0.6f, 0.6f, 0.6f});
        page.operations.emplace_back(op::Rectangle{line.x, bottom, line.image->width,
                                                   line.image->height, Paint::stroke, true});
        page.operations.emplace_back(op::SetOutlineColour{0, 0, 0});
      }
      // Pictures get neither a revision mark nor a scene number.
      continue;
    }
    draw_page_line(page, line, highlight_values, y);

    const std::optional<std::uint32_t> mark_pass = line_mark_pass(line, revisions, page_pass);
    if (mark_pass && revisions.marks) {
      const core::RevisionSet* pass = find_pass(mark_pass, revisions);
      // An id that is not in sets still gets a mark, the asterisk.
      draw_text(page, fonts.regular, 12, revision_mark_x, y, pass ? pass->mark : "*");
    }

    // Only the first line of an element or a continued heading is numbered, so a heading that
    // wraps does not repeat its number on each line.
    const bool numbered_line = line.kind == pagination::PageLineKind::continued_head ||
                               (line.kind == pagination::PageLineKind::text && line.line == 0);
    // The element index is checked against the list first; elements without a number hold an empty
    // entry.
    if (numbered_line && line.element < context.scene_numbers.size() &&
        context.scene_numbers[line.element]) {
      const std::string& number = *context.scene_numbers[line.element];
      if (numbers.left) {
        draw_text(page, fonts.regular, 12, static_cast<float>(numbers.left_position * 72), y,
                  number);
      }
      if (numbers.right) {
        draw_text(page, fonts.regular, 12, static_cast<float>(numbers.right_position * 72), y,
                  number);
      }
    }
  }

  // Unset and empty differ here: it stays unset when headers are off, or when the page has no pass
  // under revised, and is then handed on as no label at all.
  std::optional<std::string> header_label;
  switch (revisions.header.pages) {
    case core::RevisionHeaderPages::revised:
      if (page_pass) header_label = header_text_of(page_pass, revisions);
      break;
    case core::RevisionHeaderPages::all:
      if (auto id = pass_or_fallback(page_pass, revisions)) {
        header_label = header_text_of(id, revisions);
      }
      break;
    case core::RevisionHeaderPages::off:
      break;
  }
  // The last field always uses the fallback pass, whatever the setting for header pages, so it can
  // hold text even when header_label is unset.
  core::BandContext band{
      label,         context.page_count,
      context.title, context.author,
      context.draft, header_text_of(pass_or_fallback(page_pass, revisions), revisions)};
  // The view borrows from header_label, which must therefore stay alive through this call.
  const core::BandTexts texts = core::page_band_texts(
      settings, page_number, band,
      header_label ? std::optional<std::string_view>(*header_label) : std::nullopt);
  draw_band(page, texts.header, width, height - geometry.header, fonts.regular);
  draw_band(page, texts.footer, width, geometry.footer, fonts.regular);

  return PdfPage{std::move(page.operations), geometry.width_mm, geometry.height_mm};
}

}  // namespace brevane::pdf
