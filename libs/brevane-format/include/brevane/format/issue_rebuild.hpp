#pragma once
/// Rebuilding a document as it stood at one issued revision.
///
/// Each issue's snapshot holds only what changed since the issue before, so
/// the state at issue k is found by replaying the snapshots of the issues
/// from the first through k in stored order (never sorted by time; issues
/// after k are not read): an element replaces any earlier copy with its id,
/// a title page or settings replace the earlier ones whole. Issue k's
/// `order` then lists the elements. Document validation rebuilds every issue
/// and refuses a document where one fails; it never needs the reason, which
/// is why the failures carry no message.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "brevane/core/element.hpp"
#include "brevane/core/issues.hpp"
#include "brevane/core/result.hpp"
#include "brevane/core/settings.hpp"
#include "brevane/core/title_lines.hpp"
#include "brevane/core/uuid.hpp"

namespace brevane::format {

/// Why an issue could not be rebuilt.
enum class IssueRebuildFailure : std::uint8_t {
  /// No issue has the id asked for.
  no_such_issue,
  /// The issue's order names an element that no snapshot up to it stored.
  missing_element,
  /// No snapshot up to the issue carried a title page, or none carried
  /// settings.
  missing_title_page_or_settings,
};

/// A failed rebuild: its kind, and for `missing_element` the issue's id and
/// the first element id of its order that has no stored element (both zero
/// otherwise).
struct IssueRebuildError {
  IssueRebuildFailure kind = IssueRebuildFailure::no_such_issue;
  core::Uuid issue_id;
  core::Uuid element_id;

  friend bool operator==(const IssueRebuildError&, const IssueRebuildError&) = default;
};

/// The parts of a document that an issue fixes.
struct IssuedVersion {
  /// The elements of the issue's order, in that order (an id listed twice
  /// gives the element twice).
  std::vector<core::ScreenplayElement> elements;
  core::TitlePage title_page;
  core::DocumentSettings settings;
};

/// The elements, title page and settings as they stood at the first issue
/// of `issues` whose id is `issue_id`.
///
/// Fails with `no_such_issue` when no issue has the id (also for an empty
/// list), with `missing_element` for the first id of the order that no
/// snapshot up to the issue stored (checked before the title page and
/// settings), else with `missing_title_page_or_settings` when either was
/// never carried. The result owns its copies; `issues` is not changed.
core::Result<IssuedVersion, IssueRebuildError> rebuild_issued_version(
    std::span<const core::Issue> issues, const core::Uuid& issue_id);

/// A copy of `document` as it stood at the issue `issue_id`: its elements,
/// title page and settings replaced by those of `rebuild_issued_version`
/// over its `issues`, every other part (the whole issues list included) as
/// it is now. Works on any document record with those four members.
template <class Document>
core::Result<Document, IssueRebuildError> rebuild_issued_document(const Document& document,
                                                                  const core::Uuid& issue_id) {
  core::Result<IssuedVersion, IssueRebuildError> version =
      rebuild_issued_version(document.issues, issue_id);
  if (!version) return core::fail(version.error());
  Document rebuilt = document;
  rebuilt.elements = std::move(version->elements);
  rebuilt.title_page = std::move(version->title_page);
  rebuilt.settings = std::move(version->settings);
  return rebuilt;
}

}  // namespace brevane::format
