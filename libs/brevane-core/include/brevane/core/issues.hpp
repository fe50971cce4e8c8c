#pragma once
/// Issued revisions: the archive record of each delivery of the script to a
/// production, kept in the document's `issues` list, oldest first.
///
/// Each issue stores a snapshot that is a difference against the issue
/// before it: always the full element order, but only the elements, title
/// page and settings that changed. The script at any issue is rebuilt by
/// replaying the snapshots from the first issue up to that one, so the list
/// is a chain: issues are only ever appended, never removed from the middle.
///
/// Plain data: the format library reads and writes the JSON form and does
/// the rebuild.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "brevane/core/element.hpp"
#include "brevane/core/settings.hpp"
#include "brevane/core/title_lines.hpp"
#include "brevane/core/uuid.hpp"

namespace brevane::core {

/// What an issue stored of the document. Keeps no undeclared keys.
struct IssueSnapshot {
  /// The ids of every element of the script at the issue, in script order.
  std::vector<Uuid> order;
  /// The elements that were new or changed since the issue before.
  std::vector<ScreenplayElement> elements;
  /// The title page, when it changed since the issue before.
  std::optional<TitlePage> title_page;
  /// The settings, when they changed since the issue before.
  std::optional<DocumentSettings> settings;
};

/// One issued revision.
struct Issue {
  Uuid id;
  /// The id of the revision pass delivered; none for the production draft.
  std::optional<std::uint32_t> pass;
  /// The moment of issuing as the user interface wrote it (ISO 8601, UTC).
  std::string issued_at;
  std::string issued_by;
  /// Notes for the production, paragraphs separated by one empty line.
  std::string notes;
  /// The paths of the files written for the issue.
  std::vector<std::string> files;
  IssueSnapshot snapshot;
  /// Undeclared JSON keys, written back after `snapshot`.
  ExtraFields extra_fields;
};

}  // namespace brevane::core
