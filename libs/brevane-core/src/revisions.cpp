/*
 * Names and colors revision passes by their position and writes the header text for a pass. Styles
 * come from a custom list or from rows of the standard colors; once a preset has used up its rows,
 * it starts over with an ordinal such as "2nd " before the name. The header text combines the
 * trimmed pass name with its issued or started date in one of three styles.
 */
#include "brevane/core/revisions.hpp"

#include <optional>

#include "brevane/core/dates.hpp"
#include "brevane/core/unicode_text.hpp"

namespace brevane::core {

namespace {

/// Every occurrence of `from` in `text` replaced by `to`, scanning left to
/// right; the text put in is not searched again.
std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  std::size_t pos = 0;
  // `from` must not be empty: an empty one would match at the same place for ever.
  for (std::size_t found = text.find(from); found != std::string_view::npos;
       found = text.find(from, pos)) {
    out.append(text.substr(pos, found - pos));
    out.append(to);
    pos = found + from.size();
  }
  out.append(text.substr(pos));
  return out;
}

/// The shown date of a pass: its issued date when present (an empty one
/// stands), else its started date; the empty text when it has neither.
std::string shown_pass_date(const RevisionSet& pass) {
  const std::optional<std::string>& date = pass.issued ? pass.issued : pass.started;
  return date ? format_us_date(*date) : std::string();
}

std::string long_header_text(std::string_view name, const std::string& date) {
  // The name must arrive trimmed, or a trailing blank would hide the ending. "Blue Rev." becomes
  // "BLUE REVISIONS", followed by a dash and the date when there is one.
  if (name.ends_with("Rev.")) {
    name.remove_suffix(4);
  } else if (name.ends_with("Revision")) {
    name.remove_suffix(8);
  }
  std::string text = upper_case(trim_white_space(name));
  text += " REVISIONS";
  if (!date.empty()) {
    text += " \u2014 ";
    text += date;
  }
  return text;
}

}  // namespace

std::string ordinal_prefix(std::uint64_t cycle) {
  // Cycles count from zero: the first use of a color has no prefix, and cycle 3 gives "4th ".
  switch (cycle) {
    case 0:
      return "";
    case 1:
      return "2nd ";
    case 2:
      return "3rd ";
    default:
      // No special case for 21, 22, 23: stored pass names were made this way.
      return std::to_string(cycle + 1) + "th ";
  }
}

RevisionColor standard_revision_color(std::size_t row, std::uint64_t cycle) {
  const StandardRevisionColor& standard =
      standard_revision_colors[row % standard_revision_color_count];
  return RevisionColor{ordinal_prefix(cycle) + std::string(standard.name) + " Rev.",
                       std::string(standard.color), std::string(standard.page_color)};
}

RevisionColor revision_set_style(RevisionPreset preset, std::span<const RevisionColor> custom,
                                 std::uint64_t index) {
  // An empty custom list falls through to the last return, which also keeps the divisions by its
  // size from dividing by zero. With three entries, index 4 takes entry 1 with "2nd " before its
  // name.
  if (preset == RevisionPreset::custom && !custom.empty()) {
    const RevisionColor& entry = custom[index % custom.size()];
    return RevisionColor{ordinal_prefix(index / custom.size()) + entry.name, entry.color,
                         entry.page_color};
  }
  if (preset == RevisionPreset::final_draft) {
    // Blue ... Tan first, then whole cycles from White.
    if (index < 9) return standard_revision_color(index + 1, 0);
    // Index 8 is the last of the first run, at row 9. Index 9 gives row 0 in cycle 1, and index 19
    // row 0 in cycle 2.
    const std::uint64_t rest = index - 9;
    return standard_revision_color(rest % 10, rest / 10 + 1);
  }
  // Row 0 is left out here, so the rows run from 1 to 8: index 7 gives row 8 without a prefix,
  // index 8 gives row 1 with "2nd ".
  return standard_revision_color(index % 8 + 1, index / 8);
}

std::string revision_header_text(const RevisionSet& pass, const RevisionHeader& header) {
  const std::string date = shown_pass_date(pass);
  const std::string_view name = trim_white_space(pass.name);
  switch (header.style) {
    case RevisionDateStyle::long_:
      return long_header_text(name, date);
    case RevisionDateStyle::custom: {
      std::string text = replace_all(header.custom, "{PASS}", upper_case(name));
      text = replace_all(text, "{pass}", name);
      text = replace_all(text, "{date}", date);
      // Trimming again drops the blank that "{pass} {date}" leaves at its end when the pass has no
      // date.
      return std::string(trim_white_space(text));
    }
    case RevisionDateStyle::short_:
      break;
  }
  std::string text(name);
  // The blank goes in only between two texts, so a lone name or date stands without one.
  if (!text.empty() && !date.empty()) text += ' ';
  text += date;
  return text;
}

std::string default_revision_mark() {
  return "*";
}

bool revisions_is_default(const Revisions& revisions) {
  // Text color and marks are on by default, so switching either off counts as a change.
  return !revisions.mode && !revisions.current && revisions.sets.empty() &&
         revisions.preset == RevisionPreset::wga && revisions.custom_order.empty() &&
         revisions.shown == RevisionsShown::all && !revisions.shown_pass && revisions.text_color &&
         revisions.marks && !revisions.page_color && !revisions.print_page_color &&
         revisions.header == RevisionHeader{} && !revisions.extra_fields;
}

}  // namespace brevane::core
