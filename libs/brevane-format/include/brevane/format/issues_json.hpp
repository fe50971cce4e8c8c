#pragma once
/// JSON form of the issued revisions (the document's `issues`): each issue's
/// record and the snapshot of what changed since the issue before.
///
/// One reader serves the document file and the documents that arrive with
/// commands; one writer per record serves the pretty file form and the
/// compact reply form through the caller's `JsonWriter`. Snapshots hold
/// whole elements, title pages and settings, read and written by those
/// records' own readers and writers.

#include <span>
#include <vector>

#include "brevane/core/issues.hpp"
#include "brevane/core/result.hpp"
#include "brevane/format/json_engine.hpp"
#include "brevane/json/json_read.hpp"
#include "brevane/json/json_value.hpp"
#include "brevane/json/json_write.hpp"

namespace brevane::format {

/// The reading functions behind the rules below, each storing into `out`
/// only on success.
namespace field_rules {
ReadResult issue_snapshot(const JsonValue& json, core::IssueSnapshot& out);
ReadResult issue(const JsonValue& json, core::Issue& out);
ReadResult issues(const JsonValue& json, std::vector<core::Issue>& out);
}  // namespace field_rules

/// A snapshot: {"order", "elements", "title_page", "settings"} or an array of
/// one to four of those values in that order. `order` (UUID strings) is
/// required; `elements` may be absent (none) but not null; `title_page` and
/// `settings` take null as "not carried". Undeclared keys are dropped.
inline constexpr FieldRule<core::IssueSnapshot, field_rules::issue_snapshot> read_issue_snapshot{};

/// One issue, from an object only ("struct Issue"): `id` (UUID), `issued_at`
/// and `snapshot` required, missing ones reported in that order; `pass` a
/// u32 or null; `issued_by`, `notes` strings; `files` strings; other keys
/// kept.
inline constexpr FieldRule<core::Issue, field_rules::issue> read_issue{};

/// The list of issues ("a sequence" of issue objects), oldest first; the
/// first bad issue fails the whole list.
inline constexpr FieldRule<std::vector<core::Issue>, field_rules::issues> read_issues{};

/// The issues read from the value of the document's `issues` key, or the
/// reader's message.
core::Result<std::vector<core::Issue>> issues_from_value(const JsonValue& json);

/// Writes a snapshot as an object: `order` always (also as []), `elements`
/// when not empty, `title_page` and `settings` when carried.
void write_issue_snapshot_json(JsonWriter& writer, const core::IssueSnapshot& snapshot);

/// Writes an issue as an object: `id`, `pass` when present, `issued_at`,
/// `issued_by` and `notes` when not empty, `files` when not empty,
/// `snapshot`, then the kept keys in ascending order.
void write_issue_json(JsonWriter& writer, const core::Issue& issue);

/// Writes the issues as an array of `write_issue_json` objects. The document
/// writer leaves the `issues` key out when the list is empty.
void write_issues_json(JsonWriter& writer, std::span<const core::Issue> issues);

}  // namespace brevane::format
