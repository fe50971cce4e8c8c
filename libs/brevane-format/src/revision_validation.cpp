/*
 * Checks revision passes, the marks on elements and the archive of issues, and stops at the first
 * broken rule with an error kind and a message. validate_revisions gathers the pass ids while it
 * checks the passes, then tests the current pass and the marks against that set. validate_issues
 * gathers the ids again from the same revisions and tests the issues in order. Neither function
 * changes the document.
 */
#include "brevane/format/revision_validation.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "brevane/core/colors.hpp"
#include "brevane/core/cues.hpp"
#include "brevane/core/dates.hpp"
#include "brevane/core/unicode_text.hpp"
#include "brevane/format/issue_rebuild.hpp"
#include "validation_text.hpp"

namespace brevane::format {

using validation_text::Check;
using validation_text::refuse;

namespace {

constexpr std::string_view bad_colours = "colours must be #rrggbb";

// Exactly one code point that is neither white space nor a control.
bool is_visible_mark(std::string_view mark) {
  if (mark.empty()) return false;
  std::size_t pos = 0;
  const char32_t c = core::next_code_point(mark, pos);
  // Decoding moves pos past one code point, so pos reaches the end only if nothing follows. A mark
  // of "*" ends at 1 of 1 and passes; "**" ends at 1 of 2 and is refused.
  return pos == mark.size() && !core::is_white_space(c) && !core::is_control_character(c);
}

bool is_date_if_set(const std::optional<std::string>& date) {
  return !date || core::parse_iso_date(*date).has_value();
}

// Adds the pass id to ids, so the caller must hand in the same set for all passes of a document.
// The set finds duplicates here and afterwards serves as the list of known passes.
Check check_pass(const core::RevisionSet& pass, std::unordered_set<std::uint32_t>& ids) {
  if (!ids.insert(pass.id).second) {
    return refuse(DocumentErrorKind::Revision, "pass ids must be unique");
  }
  // A pass may lack a page colour, but one that is set must have the same form as the main colour.
  if (!core::is_hex_color(pass.color) ||
      (pass.page_color && !core::is_hex_color(*pass.page_color))) {
    return refuse(DocumentErrorKind::Revision, bad_colours);
  }
  if (!is_visible_mark(pass.mark)) {
    return refuse(DocumentErrorKind::Revision, "a mark is one visible character");
  }
  // An empty pass name gets through here; a blank name is refused only in the custom order.
  if (validation_text::has_control_character(pass.name)) {
    return refuse(DocumentErrorKind::Revision, "names are one line");
  }
  if (!is_date_if_set(pass.started) || !is_date_if_set(pass.issued)) {
    return refuse(DocumentErrorKind::Revision, "started and issued dates are yyyy-mm-dd");
  }
  return {};
}

Check check_marks(const core::ScreenplayElement& element,
                  const std::unordered_set<std::uint32_t>& pass_ids) {
  // Mark positions are held against the length of the display text, worked out once for all marks
  // of the element.
  const std::uint64_t length = core::display_text_length(element);
  for (const core::RevisionMark& mark : element.revisions) {
    if (!validation_text::covers(mark.from, mark.to, length)) {
      return refuse(DocumentErrorKind::Revision,
                    "marks must cover characters of the element's text");
    }
    if (!pass_ids.contains(mark.set)) {
      return refuse(DocumentErrorKind::Revision, "marks must belong to one of the passes");
    }
  }
  // Every mark is non-empty now, so once sorted only neighbours can overlap.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges;
  ranges.reserve(element.revisions.size());
  // The pass is left out of the pairs, so marks of two different passes may not overlap either.
  for (const core::RevisionMark& mark : element.revisions) ranges.emplace_back(mark.from, mark.to);
  std::sort(ranges.begin(), ranges.end());
  for (std::size_t i = 1; i < ranges.size(); ++i) {
    // The end of a range is exclusive. Marks 0-3 and 3-5 only touch and pass, as 3 < 3 is false;
    // 0-4 and 3-5 are refused, as 3 < 4.
    if (ranges[i].first < ranges[i - 1].second) {
      return refuse(DocumentErrorKind::Revision, "marks must not overlap");
    }
  }
  return {};
}

}  // namespace

Check validate_revisions(const core::Revisions& revisions,
                         std::span<const core::ScreenplayElement> elements) {
  std::unordered_set<std::uint32_t> pass_ids;
  pass_ids.reserve(revisions.sets.size());
  // This loop has to come first: it fills pass_ids, which the checks of the current pass and of
  // the marks rely on.
  for (const core::RevisionSet& pass : revisions.sets) {
    if (Check checked = check_pass(pass, pass_ids); !checked) return checked;
  }
  for (const core::RevisionColor& entry : revisions.custom_order) {
    // Unlike a pass, an entry of the custom order must have a page colour.
    if (!core::is_hex_color(entry.color) || !core::is_hex_color(entry.page_color)) {
      return refuse(DocumentErrorKind::Revision, bad_colours);
    }
    if (core::trim_white_space(entry.name).empty() ||
        validation_text::has_control_character(entry.name)) {
      return refuse(DocumentErrorKind::Revision, "names in the custom order are one line");
    }
  }
  if (validation_text::has_control_character(revisions.header.custom)) {
    return refuse(DocumentErrorKind::Revision, "the header is one line");
  }
  // Having no current pass is valid. With an empty list of passes, any current pass is refused.
  if (revisions.current && !pass_ids.contains(*revisions.current)) {
    return refuse(DocumentErrorKind::Revision, "the current pass must be one of the passes");
  }
  for (const core::ScreenplayElement& element : elements) {
    if (element.revisions.empty()) continue;
    if (Check checked = check_marks(element, pass_ids); !checked) return checked;
  }
  return {};
}

Check validate_issues(std::span<const core::Issue> issues, const core::Revisions& revisions) {
  std::unordered_set<std::uint32_t> pass_ids;
  // The ids are only gathered here; that they are unique is checked by validate_revisions.
  for (const core::RevisionSet& pass : revisions.sets) pass_ids.insert(pass.id);
  std::unordered_set<core::Uuid> issue_ids;
  issue_ids.reserve(issues.size());
  for (const core::Issue& issue : issues) {
    if (!issue_ids.insert(issue.id).second) {
      return refuse(DocumentErrorKind::RevisionArchive, "issue ids must be unique");
    }
    if (core::trim_white_space(issue.issued_at).empty()) {
      return refuse(DocumentErrorKind::RevisionArchive, "every issue has a time");
    }
    // An issue need not name a pass, but a named one must exist.
    if (issue.pass && !pass_ids.contains(*issue.pass)) {
      return refuse(DocumentErrorKind::RevisionArchive,
                    "an issue's pass must be one of the passes");
    }
    // Ids are unique up to this issue, so the rebuild finds this one. Each
    // rebuild replays the chain from the first issue, as a reader of the
    // archive would.
    if (!rebuild_issued_version(issues, issue.id)) {
      return refuse(DocumentErrorKind::RevisionArchive,
                    "every issued version must rebuild from the stored changes");
    }
  }
  return {};
}

}  // namespace brevane::format
