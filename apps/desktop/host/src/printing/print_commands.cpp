/*
 * Binds the print commands to the job logic: each handler reads its arguments, answers the first
 * bad one with an error, calls one function and wraps its result as a reply. The handlers keep
 * nothing between calls; the open job lives in the process's print state. A preview or print
 * therefore needs the id that an earlier prepare returned.
 */
#include "printing/print_commands.hpp"

#include <utility>

#include "export/export_request.hpp"
#include "export/pdf_export_commands.hpp"
#include "printing/cups_backend.hpp"
#include "printing/print_job.hpp"
#include "printing/print_pages.hpp"
#include "printing/print_settings.hpp"

namespace brevane::host {

Reply print_prepare_command(const Invocation& call) {
  auto document = document_argument(call, "document");
  if (!document) return error_reply(std::move(document).error());
  auto request = read_argument<ExportRequest>(call, "options", export_request_from_value);
  if (!request) return error_reply(std::move(request).error());
  // The same validation and rendering as PDF export.
  PdfSource make_pdf = [&]() -> core::Result<std::vector<std::uint8_t>> {
    // Moves the request out, so make_pdf can be called only once; prepare_print_job does just
    // that. Its reference captures hold because that call ends before these locals do.
    auto rendered = render_pdf(*document, std::move(request).value());
    if (!rendered) return core::fail(std::move(rendered).error());
    return std::move(rendered->bytes);
  };
  auto info = prepare_print_job(process_print_state(), make_pdf);
  if (!info) return error_reply(std::move(info).error());
  return JsonReply{print_job_info_json(*info)};
}

Reply print_preview_command(const Invocation& call) {
  auto job = u64_argument(call, "job");
  if (!job) return error_reply(std::move(job).error());
  auto page = u32_argument(call, "page");
  if (!page) return error_reply(std::move(page).error());
  auto width = u32_argument(call, "width");
  if (!width) return error_reply(std::move(width).error());
  // The job id is checked under the print lock, so a preview for a replaced job gets an error, not
  // another document's page.
  auto image = render_print_preview(process_print_state(), *job, *page, *width);
  if (!image) return error_reply(std::move(image).error());
  return reply_bytes(std::move(image).value());
}

Reply print_release_command(const Invocation& call) {
  auto job = u64_argument(call, "job");
  if (!job) return error_reply(std::move(job).error());
  // An id that is no longer current is ignored and still answered with null, so releasing twice is
  // harmless.
  release_print_job(process_print_state(), *job);
  return reply_null();
}

Reply list_printers_command(const Invocation&) {
  auto printers = list_system_printers(cups_backend());
  if (!printers) return error_reply(std::move(printers).error());
  return JsonReply{printer_list_json(*printers)};
}

Reply print_pages_command(const Invocation& call) {
  auto settings = read_argument<PrintSettings>(call, "settings", print_settings_from_value);
  if (!settings) return error_reply(std::move(settings).error());
  // No document is passed: the pages are drawn again from the open job that the settings name.
  return reply_null(print_job_pages(process_print_state(), *settings, cups_backend()));
}

}  // namespace brevane::host
