#pragma once
/// `import_fdx_document`: the bytes of a Final Draft file into a new
/// screenplay and the report of what was kept or is shown differently, or
/// one of four failures. Pure: nothing is written and nothing outlives the
/// call.
///
/// The sections run in one fixed order, since later ones read what earlier
/// ones built: page size and known element formats, continuations,
/// watermark, cast list order, header and footer, margins and script
/// options, custom element types, the script body, revisions, pictures,
/// breakdown tags, script notes, title page, Beat Board, outline, cast, the
/// report checks, and last the document's round-trip data. Sections the document does not model
/// travel in that round-trip data (`nodes`), so nothing of the file is lost.

#include <string>
#include <string_view>
#include <utility>

#include "brevane/core/document.hpp"
#include "brevane/core/result.hpp"
#include "brevane/fdx/import_report.hpp"

namespace brevane::fdx {

/// The file's text: UTF-16 after a byte-order mark (FE FF big-endian, FF FE
/// little-endian; a last odd byte ignored), else the bytes as UTF-8. None
/// when the bytes are not such text. UTF-8 bytes become the text without a
/// copy.
std::optional<std::string> decode_fdx_text(std::string bytes);

/// A successful import.
struct FdxImport {
  core::BrevaneDocument document;
  FdxImportReport report;
};

/// Imports `bytes`; `name` (the file's name without its extension) becomes
/// the title, trimmed.
core::Result<FdxImport, FdxImportError> import_fdx_document(std::string_view bytes,
                                                            std::string_view name);

/// `import_fdx_document` taking the bytes over: a large file's text is read
/// in place and freed once the script body is read, and the memory the
/// import freed is handed back before it returns, so that the reply or the
/// export built next does not stand beside it.
core::Result<FdxImport, FdxImportError> import_fdx_bytes(std::string bytes, std::string_view name);

}  // namespace brevane::fdx
