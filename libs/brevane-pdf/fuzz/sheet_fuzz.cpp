// libFuzzer target for the layouts of the report, index-card and Beat Board
// sheets, fed requests and boards built straight from the bytes: texts of
// any length and content, column weights and board coordinates of any value
// (not-a-number, infinities, huge extents). Any input must lay out or be
// refused with its one error, never crash or hang; every page must hold only
// finite rectangles. The first byte chooses the sheet. Build like
// picture_fuzz.cpp; ctest replays the seeds through replay_main.cpp.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "brevane/pdf/beat_board_sheet.hpp"
#include "brevane/pdf/index_card_sheet.hpp"
#include "brevane/pdf/report_sheet.hpp"

namespace {

using namespace brevane;

// Reads values off the input; past its end every value is zero or empty.
struct Bytes {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;

  std::uint8_t byte() { return at < size ? data[at++] : 0; }
  template <class T>
  T raw() {
    T value{};
    if (size - at >= sizeof(T)) {
      std::memcpy(&value, data + at, sizeof(T));
      at += sizeof(T);
    } else {
      at = size;
    }
    return value;
  }
  // A text of up to 65,535 bytes, not necessarily UTF-8.
  std::string text() {
    const std::size_t wanted = byte() | std::size_t{byte()} << 8;
    const std::size_t length = std::min(wanted, size - at);
    std::string out(reinterpret_cast<const char*>(data + at), length);
    at += length;
    return out;
  }
};

core::Uuid uuid_of(std::uint8_t n) {
  core::Uuid id{};
  id.bytes[15] = n;
  return id;
}

void check_pages(const std::vector<pdf::PdfPage>& pages) {
  for (const pdf::PdfPage& page : pages) {
    for (const pdf::PdfOp& operation : page.operations) {
      const auto* r = std::get_if<pdf::op::Rectangle>(&operation);
      if (r && !(std::isfinite(r->x) && std::isfinite(r->y))) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes in{data, size};
  core::DocumentSettings settings;
  if ((in.byte() & 1) != 0) settings.page_size = core::PageSize::a4;
  const pdf::PageGeometry geometry = pdf::page_geometry(settings);
  const pdf::FontSet fonts;
  switch (in.byte() % 3) {
    case 0: {
      pdf::ReportRequest report;
      report.title = in.text();
      report.subtitle = in.text();
      for (int i = in.byte() % 6; i > 0; --i) {
        report.columns.push_back({in.text(), in.raw<float>(), (in.byte() & 1) != 0});
      }
      for (int i = in.byte() % 4; i > 0; --i) {
        pdf::ReportSectionRequest& section = report.sections.emplace_back();
        section.heading = in.text();
        for (int r = in.byte() % 8; r > 0; --r) {
          auto& row = section.rows.emplace_back();
          for (int c = in.byte() % 5; c > 0; --c) row.push_back(in.text());
        }
      }
      for (int i = in.byte() % 3; i > 0; --i) report.footer.push_back(in.text());
      if (pdf::report_has_rows(report))
        check_pages(pdf::render_report_pages(report, geometry, fonts));
      break;
    }
    case 1: {
      std::vector<pdf::IndexCardRequest> cards(in.byte() % 10 + 1);
      for (pdf::IndexCardRequest& card : cards) {
        card.number = in.text();
        card.heading = in.text();
        card.synopsis = in.text();
        if ((in.byte() & 1) != 0) card.color = in.text();
        for (int i = in.byte() % 4; i > 0; --i) card.characters.push_back(in.text());
        card.details = in.text();
      }
      const auto pages = pdf::render_index_card_pages(cards, geometry, fonts);
      if (pages.size() != (cards.size() + 5) / 6) std::abort();
      check_pages(pages);
      break;
    }
    default: {
      core::BrevaneDocument document;
      core::BeatBoard& board = document.project.beat_board;
      const auto rect = [&] {
        return core::BoardRect{in.raw<double>(), in.raw<double>(), in.raw<double>(),
                               in.raw<double>()};
      };
      for (int i = in.byte() % 8; i > 0; --i) {
        core::Beat& beat = board.beats.emplace_back();
        beat.id = uuid_of(static_cast<std::uint8_t>(i));
        beat.title = in.text();
        beat.body = in.text();
        if ((in.byte() & 1) != 0) beat.color = in.text();
        beat.rect = rect();
      }
      for (int i = in.byte() % 4; i > 0; --i) {
        core::BeatGroup& group = board.groups.emplace_back();
        group.name = in.text();
        group.rect = rect();
      }
      for (int i = in.byte() % 6; i > 0; --i) {
        core::BeatConnection& connection = board.connections.emplace_back();
        connection.from = uuid_of(in.byte() % 9);
        connection.to = uuid_of(in.byte() % 9);
        connection.label = in.text();
      }
      if (board.beats.empty() && board.groups.empty()) break;
      pdf::PdfDocument pdf;
      auto pages = pdf::render_beat_board_pages(document, geometry, fonts, pdf);
      if (pages) {
        if (pages->empty() || pages->size() > pdf::max_beat_board_pages) std::abort();
        check_pages(*pages);
      } else if (pages.error() != pdf::PdfExportError::beat_board_too_large) {
        std::abort();
      }
      break;
    }
  }
  return 0;
}
