#pragma once
/// `issue_revision`: the PDF files of an issued revision written into one
/// folder. Every file is checked and rendered before anything touches the
/// disk, so a bad name, an invalid document or a failed rendering leaves the
/// disk as it was; only then are the files written into a hidden partial
/// folder beside the issue's folder (partial_folders.hpp), with links to the
/// other files already in that folder, and the partial folder takes the
/// folder's place in one rename (an exchange when it exists). Cut off at any
/// point, the folder holds the earlier files or all of the new ones.

#include <filesystem>
#include <string>
#include <vector>

#include "brevane/core/document.hpp"
#include "brevane/core/result.hpp"
#include "brevane/format/file_system.hpp"
#include "commands/arguments.hpp"
#include "commands/replies.hpp"
#include "export/export_request.hpp"

namespace brevane::host {

/// One file of an issue: its name inside the folder, its document and
/// what its PDF holds.
struct IssueFile {
  std::string name;
  core::BrevaneDocument document;
  ExportRequest options;
};

/// Reads an `IssueFile` from an object or a three-element array; every key
/// is required.
core::Result<IssueFile> issue_file_from_value(const json::JsonValue& value);

/// True when `name` can name a file inside the issue folder: not blank, no
/// "/" or "\", no NUL or other control character, and not "." or "..".
bool is_issue_file_name(std::string_view name);

/// `folder` and `name` joined by "/" (none added after a trailing "/").
std::string issue_file_path(const std::string& folder, const std::string& name);

/// Checks, renders and writes `files`; the full path of each file written,
/// in order, or the first failure's message. `at`, when given, is where the
/// folder is made (the folder held through its open parent); `folder` is
/// what messages and the answer name.
core::Result<std::vector<std::string>> write_issue_files(
    const std::string& folder, std::vector<IssueFile> files,
    const format::FileSystem& disk = format::default_file_system(),
    const std::filesystem::path& at = {});

/// issue_revision(folder, files): the paths written.
Reply issue_revision_command(const Invocation& call);

}  // namespace brevane::host
