#pragma once
/// Printing the chosen pages of the print job, and listing the printers.
///
/// The printer is always asked for one copy: copies, collation and the
/// blank sides that keep two-sided copies apart are laid out here as a plan
/// of sides, drawn into one PDF and handed to a `PrintBackend` as one job.
/// cups_backend.hpp is the system's backend; tests record what reaches a
/// backend of their own.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "brevane/core/result.hpp"
#include "printing/print_job.hpp"
#include "printing/print_settings.hpp"
#include "printing/raster.hpp"

namespace brevane::host {

/// One print job as a backend receives it.
struct PrintOrder {
  std::string printer;
  std::string title;
  DuplexMode duplex = DuplexMode::off;
  bool color = true;
  /// The paper, by its standard name ("na_letter_8.5x11in",
  /// "iso_a4_210x297mm"); none keeps the printer's own.
  std::optional<std::string> media;
  /// The plan, one entry per page of `document`.
  std::vector<SheetSide> sides;
  /// A PDF with one page per side.
  std::vector<std::uint8_t> document;
};

/// The system's printers and spooler.
struct PrintBackend {
  /// The printers, in the system's order, or "could not list the printers: …".
  std::function<core::Result<std::vector<PrinterInfo>>()> list_printers;
  /// Hands the whole order to the spooler; on a failure nothing of it
  /// prints, and the message says why.
  std::function<core::Result<void>(const PrintOrder&)> submit;
};

/// The sides in print order for `pages`, `copies` (0 counts as 1) and
/// collation. Collated: whole copies one after another, and on two sides a
/// copy of an odd number of pages gets a blank back, so the next copy
/// starts on a fresh sheet. Uncollated on one side: each page `copies`
/// times in a row. Uncollated on two sides: each sheet (two pages, the
/// last of an odd count with a blank back) `copies` times in a row, so no
/// sheet carries one page on both sides. A blank side at the very end is
/// left out.
std::vector<SheetSide> plan_sheets(const std::vector<std::uint32_t>& pages, std::uint32_t copies,
                                   bool collate, DuplexMode duplex);

/// The standard paper name of a page `size` within 3 points of Letter or
/// A4 (either way round); none otherwise.
std::optional<std::string> media_for(PageSize size);

/// Prints `settings.pages` of the job through `backend`, holding the print
/// lock throughout; the job stays current whatever happens.
core::Result<void> print_job_pages(PrintState& state, const PrintSettings& settings,
                                   const PrintBackend& backend);

/// The printers of `backend`: the default first, then by name in lower
/// case, compared byte by byte.
core::Result<std::vector<PrinterInfo>> list_system_printers(const PrintBackend& backend);

}  // namespace brevane::host
