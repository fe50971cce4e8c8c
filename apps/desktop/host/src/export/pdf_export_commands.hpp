#pragma once
/// `export_pdf` and `preview_pdf`: a screenplay rendered as its request
/// asks (the script with its title page when no request is given), written
/// to a path through a temporary file that replaces it, or answered as
/// bytes. The document is validated before anything is rendered.

#include <filesystem>
#include <string>

#include "brevane/core/document.hpp"
#include "brevane/core/result.hpp"
#include "brevane/format/file_system.hpp"
#include "brevane/pdf/pdf_export.hpp"
#include "commands/arguments.hpp"
#include "commands/replies.hpp"
#include "export/export_request.hpp"

namespace brevane::host {

/// Validates `document` and renders it: the rule's message or the
/// `PdfExportError` text on failure.
core::Result<pdf::PdfExportOutput> render_pdf(const core::BrevaneDocument& document,
                                              ExportRequest request);

/// What a written PDF export tells the user: its number of pages and the
/// characters no installed face has, drawn as boxes.
struct WrittenPdf {
  std::uint32_t pages = 0;
  std::u32string replaced;
};

/// Renders and writes the PDF; what it tells, or the message ("could not
/// save PDF export: {}" when the file cannot be written).
core::Result<WrittenPdf> write_pdf_export(
    const std::filesystem::path& path, const core::BrevaneDocument& document, ExportRequest request,
    const format::FileSystem& files = format::default_file_system());

/// The "options" argument: the request, the default request when absent or
/// null.
core::Result<ExportRequest> export_request_argument(const Invocation& call, std::string_view key);

/// export_pdf(path, document, options?): the number of pages.
Reply export_pdf_command(const Invocation& call);

/// preview_pdf(document, options?): the PDF's bytes.
Reply preview_pdf_command(const Invocation& call);

/// pdf_replaced_characters(document, options?): the characters the PDF the
/// request asks for draws as boxes because no installed face has them, as
/// one text (each once, in order of first use); writes nothing. The export
/// flow asks for it beside `export_pdf` when the script holds characters the
/// screenplay face may lack.
Reply pdf_replaced_characters_command(const Invocation& call);

}  // namespace brevane::host
