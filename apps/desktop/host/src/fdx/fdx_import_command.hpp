#pragma once
/// `import_fdx`: a Final Draft file read into a new document, answered with
/// the import's report and the file's name and never stored.
///
/// The file is read through the user-file rule of the file-system seam (a
/// regular file only, up to its stated size), imported, and the document
/// checked by the same rules as every saved document before it is answered.

#include <filesystem>
#include <string>

#include "brevane/core/result.hpp"
#include "brevane/fdx/fdx_import.hpp"
#include "brevane/format/file_system.hpp"
#include "commands/arguments.hpp"
#include "commands/replies.hpp"

namespace brevane::host {

/// What import_fdx answers.
struct FdxImportResult {
  fdx::FdxImport import;
  /// The file's name without its last extension, untrimmed.
  std::string name;
};

/// Reads and imports the file at `path`: "could not read the file: {}", an
/// import failure's message or the first failed document rule, else the
/// result.
core::Result<FdxImportResult> read_fdx_import(
    const std::filesystem::path& path,
    const format::FileSystem& files = format::default_file_system());

/// `{"document":…,"report":{"kept":…,"changed":…,"title_page_as_written":…,
/// "page_size_assumed":…},"name":…}`.
std::string fdx_import_result_json(const FdxImportResult& result);

/// The same text, releasing the document's elements as they are written:
/// the reply of a large script then does not stand beside the whole
/// document. `result` is left without elements.
std::string fdx_import_result_json(FdxImportResult&& result);

/// import_fdx(path): `FdxImportResult`.
Reply import_fdx_command(const Invocation& call);

}  // namespace brevane::host
