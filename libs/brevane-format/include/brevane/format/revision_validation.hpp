#pragma once
/// The revision rules `validate_document` runs: the passes, colour order and
/// header of `settings.revisions` with the revision marks of the elements,
/// and the issued revisions kept in the project's `issues`.
///
/// Each answers nothing or the first rule that fails; nothing is changed.

#include <span>

#include "brevane/core/element.hpp"
#include "brevane/core/issues.hpp"
#include "brevane/core/result.hpp"
#include "brevane/core/settings.hpp"
#include "brevane/format/document_error.hpp"

namespace brevane::format {

/// In this order, failing with `Revision` and the rule's text: each pass
/// has a new id, "#rrggbb" colours, a mark of one visible character, a name
/// without control characters and "yyyy-mm-dd" dates where set; each entry
/// of the custom colour order has "#rrggbb" colours and a non-blank
/// one-line name; the header's custom text is one line; `current`, when set,
/// is one of the passes. Then each element's revision marks (top-level
/// elements only): each covers characters of the display text and names a
/// pass; once all of an element's marks passed, no two of them overlap,
/// whatever their passes.
core::Result<void, DocumentError> validate_revisions(
    const core::Revisions& revisions, std::span<const core::ScreenplayElement> elements);

/// Issue by issue, failing with `RevisionArchive`: its id is new; its
/// `issued_at` is not blank; its pass, when set, is one of `revisions`'
/// passes; and the document as it stood at the issue rebuilds from the
/// stored snapshots (`rebuild_issued_version`). The rebuilt copies are
/// dropped at once.
core::Result<void, DocumentError> validate_issues(std::span<const core::Issue> issues,
                                                  const core::Revisions& revisions);

}  // namespace brevane::format
