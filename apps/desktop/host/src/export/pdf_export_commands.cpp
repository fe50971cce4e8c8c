/*
 * Renders a screenplay to PDF and either writes it to a path or answers with something taken from
 * the rendering: its bytes, or the characters it replaced. Each command reads its arguments in
 * turn and answers with the first failure, and all three then go through `render_pdf`, so none of
 * them renders a document that has not been validated. Nothing is kept between calls, so a preview
 * followed by an export renders twice.
 */
#include "export/pdf_export_commands.hpp"

#include <string>
#include <utility>

#include "brevane/core/unicode_text.hpp"
#include "brevane/format/safe_write.hpp"
#include "brevane/format/validation.hpp"
#include "brevane/json/json_write.hpp"
#include "commands/reached_path.hpp"

namespace brevane::host {

core::Result<pdf::PdfExportOutput> render_pdf(const core::BrevaneDocument& document,
                                              ExportRequest request) {
  if (auto valid = format::validate_document(document); !valid) {
    return core::fail(format::message(valid.error()));
  }
  auto rendered = pdf::export_pdf_document(document, pdf_options_from_request(std::move(request)));
  if (!rendered) return core::fail(std::string(pdf::message(rendered.error())));
  return std::move(rendered).value();
}

core::Result<WrittenPdf> write_pdf_export(const std::filesystem::path& path,
                                          const core::BrevaneDocument& document,
                                          ExportRequest request, const format::FileSystem& files) {
  auto rendered = render_pdf(document, std::move(request));
  if (!rendered) return core::fail(std::move(rendered).error());
  // Rendering has finished in memory by now, so a document that fails validation or rendering
  // never reaches the file at `path`.
  if (auto written = format::write_file_atomically(path, rendered->bytes, "write", files);
      !written) {
    return core::fail("could not save PDF export: " + format::message(written.error()));
  }
  return WrittenPdf{rendered->page_count, std::move(rendered->replaced)};
}

core::Result<ExportRequest> export_request_argument(const Invocation& call, std::string_view key) {
  auto request = read_optional_argument<ExportRequest>(call, key, export_request_from_value);
  if (!request) return core::fail(std::move(request).error());
  // An absent argument arrives here as an empty optional and takes the default; one that could not
  // be read has already failed above, so bad options are not silently swapped for the default.
  return request->value_or(default_export_request());
}

Reply export_pdf_command(const Invocation& call) {
  auto path = reached_path_argument(call, "path");
  if (!path) return error_reply(std::move(path).error());
  auto document = document_argument(call, "document");
  if (!document) return error_reply(std::move(document).error());
  auto request = export_request_argument(call, "options");
  if (!request) return error_reply(std::move(request).error());
  // Both the location and the file system come from `path`; without the last argument the write
  // would fall back to the default file system.
  auto written = write_pdf_export(path->at(), *document, std::move(request).value(), path->files());
  if (!written) return error_reply(std::move(written).error());
  return JsonReply{std::to_string(written->pages)};
}

namespace {

// The PDF that the call's document and options give, written nowhere.
core::Result<pdf::PdfExportOutput> rendered_from_arguments(const Invocation& call) {
  auto document = document_argument(call, "document");
  if (!document) return core::fail(std::move(document).error());
  auto request = export_request_argument(call, "options");
  if (!request) return core::fail(std::move(request).error());
  return render_pdf(*document, std::move(request).value());
}

}  // namespace

Reply preview_pdf_command(const Invocation& call) {
  auto rendered = rendered_from_arguments(call);
  if (!rendered) return error_reply(std::move(rendered).error());
  return reply_bytes(std::move(rendered->bytes));
}

Reply pdf_replaced_characters_command(const Invocation& call) {
  auto rendered = rendered_from_arguments(call);
  if (!rendered) return error_reply(std::move(rendered).error());
  std::string replaced;
  // The renderer gives code points and the reply is UTF-8, so U+4E2D, for example, adds three
  // bytes.
  for (char32_t c : rendered->replaced) core::append_utf8(replaced, c);
  std::string reply;
  // With nothing replaced the reply is an empty JSON string, not null.
  json::append_json_string(reply, replaced);
  return JsonReply{std::move(reply)};
}

}  // namespace brevane::host
