/*
 * Rebuilds the script as it stood at a given issue. Snapshots hold just part of the elements, so
 * the issues are replayed from the first up to the wanted one, with later values replacing earlier
 * ones. The order list of the wanted issue then decides which elements are copied and in what
 * sequence.
 */
#include "brevane/format/issue_rebuild.hpp"

#include <cstddef>
#include <unordered_map>

namespace brevane::format {

core::Result<IssuedVersion, IssueRebuildError> rebuild_issued_version(
    std::span<const core::Issue> issues, const core::Uuid& issue_id) {
  std::size_t target = 0;
  while (target < issues.size() && issues[target].id != issue_id) ++target;
  if (target == issues.size()) return core::fail(IssueRebuildError{});

  // The index points into the snapshots and copies only what the order
  // takes, so replaying a long chain costs no copies of replaced elements.
  std::unordered_map<core::Uuid, const core::ScreenplayElement*> index;
  const core::TitlePage* title_page = nullptr;
  const core::DocumentSettings* settings = nullptr;
  // Runs up to and including the target. If A is stored in issues 0 and 2, rebuilding issue 1
  // gives the A of issue 0, and rebuilding issue 2 gives the newer one.
  for (std::size_t i = 0; i <= target; ++i) {
    const core::IssueSnapshot& snapshot = issues[i].snapshot;
    for (const core::ScreenplayElement& element : snapshot.elements) {
      index.insert_or_assign(element.id, &element);
    }
    // A snapshot without a title page or settings keeps the ones found in earlier issues.
    if (snapshot.title_page) title_page = &*snapshot.title_page;
    if (snapshot.settings) settings = &*snapshot.settings;
  }

  const core::Issue& issue = issues[target];
  IssuedVersion version;
  version.elements.reserve(issue.snapshot.order.size());
  // Elements that were stored earlier but are absent from this order are left out of the result.
  // An ID that no snapshot up to the target has stored makes the whole rebuild fail.
  for (const core::Uuid& id : issue.snapshot.order) {
    const auto found = index.find(id);
    if (found == index.end()) {
      return core::fail(IssueRebuildError{IssueRebuildFailure::missing_element, issue.id, id});
    }
    version.elements.push_back(*found->second);
  }
  if (title_page == nullptr || settings == nullptr) {
    return core::fail(
        IssueRebuildError{IssueRebuildFailure::missing_title_page_or_settings, {}, {}});
  }
  version.title_page = *title_page;
  version.settings = *settings;
  return version;
}

}  // namespace brevane::format
