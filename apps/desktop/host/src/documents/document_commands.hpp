#pragma once
/// Opening and saving screenplays: `read_document` answers the whole document
/// of a ".brevane" file; `save_document` keeps the file as it was among the
/// earlier versions when one is due, then writes the document over it and
/// lets the library know.
///
/// A save goes in a fixed order. The earlier version is written before the
/// document is validated, so the old file is safe whatever comes next; a
/// document that fails validation is answered with its first failed rule and
/// the file at the path is never touched. The file is replaced whole through a
/// temporary, and the library's step comes last: its failure does not fail
/// the save.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "brevane/core/document.hpp"
#include "brevane/core/result.hpp"
#include "brevane/format/file_system.hpp"
#include "commands/arguments.hpp"
#include "commands/replies.hpp"
#include "documents/earlier_versions.hpp"
#include "documents/library_update.hpp"
#include "recovery/recovery_paths.hpp"

namespace brevane::host {

/// How the message about a file that holds no screenplay ends, after its name.
inline constexpr std::string_view not_a_screenplay_ending =
    " is not a Brevane screenplay. Brevane opens .brevane files; FDX files come in through "
    "Import.";

/// The message about the file at `path` holding no screenplay: its name and
/// `not_a_screenplay_ending`.
std::string not_a_screenplay_message(const std::filesystem::path& path);

/// The document held by the file at `path`, or why not: for content that is
/// no screenplay at all (not a JSON object, or JSON without the format
/// marker) `not_a_screenplay_message`; else the loader's message ("could not
/// read Brevane document: …", a JSON, marker, version or validation message).
core::Result<core::BrevaneDocument> read_document_file(
    const std::filesystem::path& path,
    const format::FileSystem& files = format::default_file_system());

/// What a save reaches besides its arguments; the defaults are the real ones.
struct SaveServices {
  const VersionStore* versions = &real_version_store();
  const format::FileSystem* files = &format::default_file_system();
  LibraryUpdate library = library_after_save;
  /// Where the file is read and written when not at the path itself (a
  /// path held through its open folder); the path is what the library
  /// records.
  std::filesystem::path at = {};
};

/// Saves `document` to `path` at time `now` (milliseconds since 1970):
/// when the path holds a regular file that can be read, it is kept as an
/// earlier version in backups/<document id>/ when one is due ("could not keep
/// the earlier version: {}" stops the save); then the document is validated
/// and encoded (its `DocumentError` text, the file untouched) with FDX
/// paragraphs kept in the plain form written whole, written over the path
/// ("could not replace screenplay file: {}"), and given to the library,
/// whose project is the answer (none when the library fails).
core::Result<ProjectRef> save_document_file(const RecoveryFolders& folders,
                                            const std::filesystem::path& path,
                                            core::BrevaneDocument document, std::uint64_t now,
                                            const SaveServices& services = {});

/// read_document(path): the document, compact JSON.
Reply read_document_command(const Invocation& call);
/// save_document(path, document): `ProjectRef`.
Reply save_document_command(const Invocation& call);

}  // namespace brevane::host
