/*
 * Lays out the chosen pages as sheet sides, draws them into a new PDF and passes it to the backend
 * as one order. Copies, collation and blank backs are all settled in this layout, so the backend
 * receives the sides in their final order. Listing printers is separate: it needs no job and only
 * sorts what the backend reports.
 */
#include "printing/print_pages.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "brevane/core/unicode_text.hpp"

namespace brevane::host {

namespace {

bool near(float value, float target) {
  // Letter and A4 differ by far more than 3 points on each side, so a size cannot match both.
  return std::fabs(value - target) < 3.0f;
}

}  // namespace

std::vector<SheetSide> plan_sheets(const std::vector<std::uint32_t>& pages, std::uint32_t copies,
                                   bool collate, DuplexMode duplex) {
  const std::uint32_t count = copies == 0 ? 1 : copies;
  const bool two_sided = duplex != DuplexMode::off;
  const SheetSide blank{};
  std::vector<SheetSide> sides;
  if (collate) {
    for (std::uint32_t copy = 0; copy < count; ++copy) {
      // The blank goes before each later copy so that it starts on a fresh sheet, and none trails
      // the last. Pages 0, 1, 2 in two copies give 0 1 2 blank 0 1 2.
      if (copy > 0 && two_sided && pages.size() % 2 == 1) sides.push_back(blank);
      for (std::uint32_t page : pages) sides.push_back({page});
    }
  } else if (!two_sided) {
    // Pages 0 and 1 in two copies give 0 0 1 1.
    for (std::uint32_t page : pages) sides.insert(sides.end(), count, SheetSide{page});
  } else {
    // Whole sheets are repeated, not single pages: 0, 1, 2 in two copies give 0 1 0 1 2 blank 2,
    // after the last blank is dropped below.
    for (std::size_t first = 0; first < pages.size(); first += 2) {
      const SheetSide front{pages[first]};
      const SheetSide back = first + 1 < pages.size() ? SheetSide{pages[first + 1]} : blank;
      for (std::uint32_t copy = 0; copy < count; ++copy) {
        sides.push_back(front);
        sides.push_back(back);
      }
    }
    if (!sides.empty() && !sides.back().page) sides.pop_back();
  }
  return sides;
}

std::optional<std::string> media_for(PageSize size) {
  // Sorting the sides makes a landscape page match the same paper as a portrait one.
  const float shorter = std::min(size.width, size.height);
  const float longer = std::max(size.width, size.height);
  if (near(shorter, 612.0f) && near(longer, 792.0f)) return "na_letter_8.5x11in";
  if (near(shorter, 595.28f) && near(longer, 841.89f)) return "iso_a4_210x297mm";
  return std::nullopt;
}

core::Result<void> print_job_pages(PrintState& state, const PrintSettings& settings,
                                   const PrintBackend& backend) {
  // The media choice below takes the first page, so the list must not be empty.
  if (settings.pages.empty()) return core::fail("no pages are chosen");
  std::lock_guard guard(state.lock);
  auto current = current_print_job(state, settings.job);
  if (!current) return core::fail(std::move(current).error());
  const PrintJob& job = **current;
  for (std::uint32_t page : settings.pages) {
    if (page >= job.page_sizes.size()) {
      // Pages count from 0 inside and from 1 in the message; widening first keeps the largest
      // value from wrapping to 0.
      return core::fail("there is no page " + std::to_string(std::uint64_t{page} + 1));
    }
  }

  PrintOrder order;
  order.printer = settings.printer;
  order.title = settings.title;
  order.duplex = settings.duplex;
  order.color = settings.color;
  // One paper serves the whole order, chosen by the first page printed.
  order.media = media_for(job.page_sizes[settings.pages.front()]);
  order.sides = plan_sheets(settings.pages, settings.copies, settings.collate, settings.duplex);
  auto drawn = render_sheets(job.document, order.sides, job.page_sizes);
  if (!drawn) return core::fail(std::move(drawn).error());
  order.document = std::move(drawn).value();
  // The lock is still held here, so the job cannot be replaced or released until the backend has
  // answered.
  return backend.submit(order);
}

core::Result<std::vector<PrinterInfo>> list_system_printers(const PrintBackend& backend) {
  auto listed = backend.list_printers();
  if (!listed) return listed;
  std::vector<std::pair<std::string, PrinterInfo>> keyed;
  keyed.reserve(listed->size());
  for (PrinterInfo& printer : *listed) {
    // The key is made before the printer is moved from, and once per printer rather than at each
    // comparison.
    std::string key = core::lower_case(printer.name);
    keyed.emplace_back(std::move(key), std::move(printer));
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    // The default printer comes first, the rest by name regardless of case; equal names keep the
    // backend's order.
    if (a.second.is_default != b.second.is_default) return a.second.is_default;
    return a.first < b.first;
  });
  std::vector<PrinterInfo> sorted;
  sorted.reserve(keyed.size());
  for (auto& entry : keyed) sorted.push_back(std::move(entry.second));
  return sorted;
}

}  // namespace brevane::host
