#pragma once
/// The single print job of the process: `prepare_print_job` turns a PDF into
/// the current job, `render_print_preview` draws one of its pages as
/// pixels, `release_print_job` closes it. Printing (print_pages.hpp) uses
/// the same job under the same lock.
///
/// Ids start at 1 and only grow; a job once replaced or released never
/// becomes valid again. Preparations may overlap (the print dialog starts a
/// new one whenever its options change): each is ordered by when it
/// started, and one that finishes after a newer one has already become the
/// job is dropped, so a late answer for options the dialog has left never
/// replaces the job it shows.

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/result.hpp"
#include "printing/raster.hpp"

namespace brevane::host {

/// The open job: its document (which owns the PDF bytes), the page sizes
/// measured when it opened, and its id.
struct PrintJob {
  RasterDocument document;
  std::vector<PageSize> page_sizes;
  std::uint64_t id = 0;
};

/// The print state; `process_print_state` is the one the commands use.
struct PrintState {
  /// The print lock: held by every reader and writer of `job` and
  /// `next_job_id`, and around every use of the job's document.
  std::mutex lock;
  std::optional<PrintJob> job;
  std::uint64_t next_job_id = 1;
  /// Under `lock`: the order number the next preparation takes, and the
  /// order number of the preparation that made the current or last job.
  std::uint64_t next_preparation = 1;
  std::uint64_t newest_stored_preparation = 0;
};

/// The state shared by the commands of this process.
PrintState& process_print_state();

/// The reply of a preparation.
struct PrintJobInfo {
  std::uint64_t job = 0;
  std::vector<PageSize> pages;
};

/// `PrintJobInfo` as compact JSON: {"job":N,"pages":[{"width":W,"height":H},…]}
/// with sizes in their shortest 32-bit form (612.0); a size that is not
/// finite is written null.
std::string print_job_info_json(const PrintJobInfo& info);

/// Makes the PDF of the job: validates the document and renders it, or
/// answers the message of the rule or renderer that failed.
using PdfSource = std::function<core::Result<std::vector<std::uint8_t>>()>;

/// Makes the PDF (unlocked), then, under the lock, closes the current job
/// and opens the new PDF as the job with the next id. A failure to make the
/// PDF leaves the current job; a PDF that cannot be opened leaves no job.
/// A preparation overtaken by a newer one that already made its job answers
/// "the print job has changed" and changes nothing.
core::Result<PrintJobInfo> prepare_print_job(PrintState& state, const PdfSource& make_pdf);

/// Page `page` of job `job` as `PreviewImage` bytes: width and height
/// (u32 little-endian), then RGBA rows. The width is clamped to 16..2400,
/// the height follows the page's shape (at least 1).
core::Result<std::vector<std::uint8_t>> render_print_preview(PrintState& state, std::uint64_t job,
                                                             std::uint32_t page,
                                                             std::uint32_t width);

/// Closes the current job when its id is `job`; otherwise does nothing.
void release_print_job(PrintState& state, std::uint64_t job);

/// The check shared by preview and printing, made under the lock: the
/// current job when its id is `job`, else "the print job is closed" (no job)
/// or "the print job has changed" (another job).
core::Result<const PrintJob*> current_print_job(const PrintState& state, std::uint64_t job);

/// The preview's height for a page of `size` drawn `width` pixels wide:
/// round(height × width ÷ page width) in single precision, half away from
/// zero, at least 1 (also when it is not a number), saturated to u32.
std::uint32_t preview_height(PageSize size, std::uint32_t width);

}  // namespace brevane::host
