/*
 * Lists the CUPS destinations and sends a finished PDF as a single job. Submission resolves the
 * destination, creates the job with its options, then starts, writes and finishes one document, in
 * that order on the default connection. Both functions keep no state of their own and are handed
 * out as a pair of callbacks.
 */
#include "printing/cups_backend.hpp"

#include <cups/cups.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

namespace brevane::host {

namespace {

std::string last_error_text() {
  const char* text = cupsLastErrorString();
  return text != nullptr && *text != '\0' ? std::string(text) : std::string("unknown error");
}

// The successful statuses are the lowest values, up to OK_CONFLICTING, so a job whose options were
// partly ignored or substituted still counts as accepted.
bool failed(ipp_status_t status) {
  return status > IPP_STATUS_OK_CONFLICTING;
}

// A destination's name as lpstat shows it: "queue" or "queue/instance".
std::string destination_name(const cups_dest_t& dest) {
  std::string name = dest.name != nullptr ? dest.name : "";
  if (dest.instance != nullptr) name += std::string("/") + dest.instance;
  return name;
}

core::Result<std::vector<PrinterInfo>> list_cups_printers() {
  cups_dest_t* dests = nullptr;
  const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
  // A count of zero is ambiguous, so the last status decides: "not found" means there are no
  // printers and gives an empty list, while other errors are reported.
  if (count == 0 && failed(cupsLastError()) && cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND) {
    return core::fail("could not list the printers: " + last_error_text());
  }
  std::vector<PrinterInfo> printers;
  for (int i = 0; i < count; ++i) {
    const cups_dest_t& dest = dests[i];
    const char* type_text = cupsGetOption("printer-type", dest.num_options, dest.options);
    // The option is a decimal bit mask. When it is absent the type is 0, and the printer is listed
    // with neither duplex nor colour.
    const unsigned long type = type_text != nullptr ? std::strtoul(type_text, nullptr, 10) : 0;
    printers.push_back({destination_name(dest), dest.is_default != 0,
                        (type & CUPS_PRINTER_DUPLEX) != 0, (type & CUPS_PRINTER_COLOR) != 0});
  }
  // The entries above hold their own strings, so the destinations can be freed here.
  cupsFreeDests(count, dests);
  return printers;
}

const char* sides_value(DuplexMode duplex) {
  switch (duplex) {
    case DuplexMode::long_edge:
      return "two-sided-long-edge";
    case DuplexMode::short_edge:
      return "two-sided-short-edge";
    case DuplexMode::off:
      break;
  }
  return "one-sided";
}

// Sends the order's PDF as one job; any failure after the job exists cancels
// it, so nothing of a half-sent job prints.
core::Result<void> submit_to_cups(const PrintOrder& order) {
  // An empty name asks for the default destination; "queue/instance" names
  // an instance of a queue.
  std::string queue = order.printer;
  std::string instance;
  // "office/draft" becomes queue "office" and instance "draft"; without a slash the instance stays
  // empty and is passed as null.
  if (auto slash = queue.find('/'); slash != std::string::npos) {
    instance = queue.substr(slash + 1);
    queue.resize(slash);
  }
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.empty() ? nullptr : queue.c_str(),
                                       instance.empty() ? nullptr : instance.c_str());
  if (dest == nullptr) return core::fail("could not open the printer: " + last_error_text());
  // Copied because the next line frees dest. For an empty order.printer this is the real name of
  // the default queue, which the job calls need.
  const std::string name = dest->name;
  cupsFreeDests(1, dest);

  cups_option_t* options = nullptr;
  int count = 0;
  // Repeated copies are already laid out as pages of the PDF, so asking for more here would
  // multiply them.
  count = cupsAddOption("copies", "1", count, &options);
  count = cupsAddOption("sides", sides_value(order.duplex), count, &options);
  count = cupsAddOption("print-color-mode", order.color ? "color" : "monochrome", count, &options);
  // Without a known paper size the option is left out, and the choice stays with the printer.
  if (order.media) count = cupsAddOption("media", order.media->c_str(), count, &options);
  const int job =
      cupsCreateJob(CUPS_HTTP_DEFAULT, name.c_str(), order.title.c_str(), count, options);
  cupsFreeOptions(count, options);
  if (job == 0) return core::fail("the printer did not accept the job");

  // The final 1 marks this as the job's last document.
  const bool started = cupsStartDocument(CUPS_HTTP_DEFAULT, name.c_str(), job, order.title.c_str(),
                                         CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
  bool sent = started;
  constexpr std::size_t chunk = std::size_t{64} << 10;
  // A document of 150000 bytes goes out as 65536, 65536 and 18928 bytes; the first failed write
  // ends the loop.
  for (std::size_t offset = 0; sent && offset < order.document.size(); offset += chunk) {
    const std::size_t length = std::min(chunk, order.document.size() - offset);
    sent = cupsWriteRequestData(CUPS_HTTP_DEFAULT,
                                reinterpret_cast<const char*>(order.document.data() + offset),
                                length) == HTTP_STATUS_CONTINUE;
  }
  // A started document is finished even after a failed write, which reads
  // the scheduler's answer off the connection.
  const bool finished = started && !failed(cupsFinishDocument(CUPS_HTTP_DEFAULT, name.c_str()));
  // A document that never started also lands here, since the job was already created and would
  // otherwise stay in the queue.
  if (!sent || !finished) {
    cupsCancelJob2(CUPS_HTTP_DEFAULT, name.c_str(), job, 0);
    return core::fail("the printer stopped");
  }
  return {};
}

}  // namespace

PrintBackend cups_backend() {
  return PrintBackend{list_cups_printers, submit_to_cups};
}

}  // namespace brevane::host
