#pragma once
/// Loading and saving the screenplay file (".brevane").
///
/// Loading takes the whole file through fixed steps, the first failing one
/// giving the one `DocumentError`: read the bytes (`Read`), check they are
/// UTF-8 (`Utf8`), parse the JSON (`Json`, with line and column), check the
/// format marker (`Format`) and the version (`ZeroVersion`, `Version`) on
/// the tree, read the typed document (`Json`, without a position), and
/// validate it (the first failing rule). A document that fails is never
/// returned.
///
/// Saving encodes the whole document in memory (`save_document_json`) and
/// writes it through the safe-write protocol, so the file holds either its
/// old content or the whole new one and no temporary is left behind.

#include <filesystem>
#include <string_view>

#include "brevane/core/document.hpp"
#include "brevane/core/result.hpp"
#include "brevane/format/document_error.hpp"
#include "brevane/format/file_system.hpp"

namespace brevane::format {

/// The document held by a screenplay file's bytes, or the first failure of
/// the steps after reading (`Utf8`, `Json`, `Format`, `ZeroVersion`,
/// `Version`, a validation rule). A byte-order mark is not JSON and fails.
core::Result<core::BrevaneDocument, DocumentError> load_document_json(std::string_view bytes);

/// Reads the whole file at `path` and loads it with `load_document_json`; a
/// file that cannot be read gives `Read` with the system's error.
core::Result<core::BrevaneDocument, DocumentError> load_document_file(
    const std::filesystem::path& path, const FileSystem& fs = default_file_system());

/// Writes `document` to the screenplay file at `path`, keeping the file's
/// previous content in its backup (`path` with ".bak" appended).
///
/// Steps: create the folder with its missing parents (`Save` with the
/// system's error); encode the document (a validation failure is returned
/// unchanged and nothing is written); when a file exists at `path`, copy it
/// to the backup through the safe-write protocol (`Save` "could not update
/// recovery backup: " and the system's error; the file is untouched); write
/// the bytes through a temporary named with the purpose "save" (`Save`
/// "could not replace screenplay file: " and the system's error; the file
/// keeps its old content).
core::Result<void, DocumentError> save_screenplay_file(
    const std::filesystem::path& path, const core::BrevaneDocument& document,
    const FileSystem& fs = default_file_system());

}  // namespace brevane::format
