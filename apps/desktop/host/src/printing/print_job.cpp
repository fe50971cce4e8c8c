/*
 * Keeps at most one PDF open and serves its page sizes and previews by job id. Rendering the PDF
 * happens outside the lock; opening it, measuring it and drawing from it happen inside. Order
 * numbers settle which of several overlapping preparations wins, while job ids tell callers
 * whether the job they know is still the open one.
 */
#include "printing/print_job.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "brevane/json/json_number.hpp"

namespace brevane::host {

namespace {

constexpr std::uint32_t min_preview_width = 16;

void append_u32_le(std::vector<std::uint8_t>& out, std::uint32_t value) {
  // Lowest byte first: 612 is written as 64 02 00 00 in hexadecimal.
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

std::string_view preview_message(PreviewError error) {
  return error == PreviewError::page_unreadable ? "the page could not be read"
                                                : "the preview could not be drawn";
}

}  // namespace

PrintState& process_print_state() {
  static PrintState state;
  return state;
}

std::string print_job_info_json(const PrintJobInfo& info) {
  std::string out = "{\"job\":" + std::to_string(info.job) + ",\"pages\":[";
  for (std::size_t i = 0; i < info.pages.size(); ++i) {
    if (i > 0) out += ',';
    out += "{\"width\":";
    json::append_f32(out, info.pages[i].width);
    out += ",\"height\":";
    json::append_f32(out, info.pages[i].height);
    out += '}';
  }
  out += "]}";
  return out;
}

core::Result<PrintJobInfo> prepare_print_job(PrintState& state, const PdfSource& make_pdf) {
  std::uint64_t order = 0;
  {
    std::lock_guard guard(state.lock);
    // The number is taken before the slow rendering, so it records the order of starting, not of
    // finishing.
    order = state.next_preparation++;
  }
  // The lock is free here, so previews of the current job go on while the new PDF is made.
  auto pdf = make_pdf();
  if (!pdf) return core::fail(std::move(pdf).error());

  std::lock_guard guard(state.lock);
  // If A takes 1 and B takes 2 and B finishes first, the newest becomes 2 and A is turned away
  // because 1 < 2.
  if (order < state.newest_stored_preparation) return core::fail("the print job has changed");
  // Set before the PDF is opened, so an older preparation stays refused even when this one fails
  // to open.
  state.newest_stored_preparation = order;
  // The old job closes before the new PDF opens, so one PDF is held at a
  // time and a PDF that cannot be opened leaves no job.
  state.job.reset();
  std::optional<RasterDocument> document = open_raster_document(std::move(pdf).value());
  if (!document) return core::fail("the pages could not be opened for printing");

  PrintJob job{std::move(*document), {}, state.next_job_id++};
  const std::uint32_t count = raster_page_count(job.document);
  job.page_sizes.reserve(count);
  for (std::uint32_t index = 0; index < count; ++index) {
    // A page that cannot be measured still gets an entry, which keeps indexes equal to page
    // numbers.
    job.page_sizes.push_back(raster_page_size(job.document, index).value_or(PageSize{}));
  }
  // The sizes are copied here because the next line moves the job away.
  PrintJobInfo info{job.id, job.page_sizes};
  state.job = std::move(job);
  return info;
}

core::Result<const PrintJob*> current_print_job(const PrintState& state, std::uint64_t job) {
  if (!state.job) return core::fail("the print job is closed");
  if (state.job->id != job) return core::fail("the print job has changed");
  // The pointer leads into the state, so it is valid only while the caller holds the lock.
  return &*state.job;
}

std::uint32_t preview_height(PageSize size, std::uint32_t width) {
  // A 612 by 792 page drawn 800 wide gives 1035.29, rounded to 1035.
  const float exact = size.height * static_cast<float>(width) / size.width;
  const float rounded = std::round(exact);
  // Written as a negation so that NaN, for which every comparison is false, also gives 1.
  if (!(rounded >= 1.0f)) return 1;
  // Converting a float of 2^32 or more to 32 bits is undefined, so it is caught before the cast.
  if (rounded >= 4294967296.0f) return UINT32_MAX;
  return static_cast<std::uint32_t>(rounded);
}

core::Result<std::vector<std::uint8_t>> render_print_preview(PrintState& state, std::uint64_t job,
                                                             std::uint32_t page,
                                                             std::uint32_t width) {
  const std::uint32_t clamped = std::clamp(width, min_preview_width, max_preview_width);
  std::lock_guard guard(state.lock);
  auto current = current_print_job(state, job);
  if (!current) return core::fail(std::move(current).error());
  const PrintJob& open = **current;
  if (page >= open.page_sizes.size()) return core::fail("there is no such page");

  const std::uint32_t height = preview_height(open.page_sizes[page], clamped);
  auto pixels = render_page_rgba(open.document, page, clamped, height);
  if (!pixels) return core::fail(std::string(preview_message(pixels.error())));
  std::vector<std::uint8_t> reply;
  reply.reserve(8 + pixels->size());
  append_u32_le(reply, clamped);
  append_u32_le(reply, height);
  reply.insert(reply.end(), pixels->begin(), pixels->end());
  return reply;
}

void release_print_job(PrintState& state, std::uint64_t job) {
  std::lock_guard guard(state.lock);
  // Comparing ids keeps a late release of a replaced job from closing its successor.
  if (state.job && state.job->id == job) state.job.reset();
}

}  // namespace brevane::host
