// Printing through a recording backend: the sheet plan, the paper, the
// messages, the printer list's order, and the print records' JSON.
#include "printing/print_pages.hpp"

#include <gtest/gtest.h>

#include "brevane/json/json_parse.hpp"
#include "export/pdf_export_commands.hpp"
#include "scratch_folder.hpp"

namespace brevane::host {
namespace {

// Page numbers are unsigned, so -1 cannot be mistaken for one.
constexpr int blank = -1;

// Flattens the optional pages into plain ints, so a whole plan can be written as one list in the
// tables below.
std::vector<int> plan_of(const std::vector<SheetSide>& sides) {
  std::vector<int> out;
  for (const SheetSide& side : sides)
    out.push_back(side.page ? static_cast<int>(*side.page) : blank);
  return out;
}

TEST(SheetPlan, CopiesCollationAndBlankBacks) {
  struct Case {
    std::vector<std::uint32_t> pages;
    // Zero counts as one copy.
    std::uint32_t copies;
    bool collate;
    DuplexMode duplex;
    std::vector<int> sides;
  };
  using enum DuplexMode;
  // In the first row page 2 ends on a front, so a blank back follows and the second copy starts on
  // a new sheet; the last copy gets no blank behind it. Four pages fill their sheets and need
  // none. The chosen order is kept, as {2, 0} shows, and so is a page chosen twice. In the
  // uncollated row with three pages, sheet 0/1 comes out twice, then page 2 with a blank back,
  // then page 2 again.
  const Case cases[] = {
      {{0, 1, 2}, 2, true, long_edge, {0, 1, 2, blank, 0, 1, 2}},
      {{0, 1, 2}, 2, true, off, {0, 1, 2, 0, 1, 2}},
      {{0, 1, 2, 3}, 2, true, short_edge, {0, 1, 2, 3, 0, 1, 2, 3}},
      {{0, 1, 2}, 0, true, long_edge, {0, 1, 2}},
      {{2, 0}, 1, true, off, {2, 0}},
      {{0, 1}, 3, false, off, {0, 0, 0, 1, 1, 1}},
      // Uncollated on two sides repeats whole sheets: a page never backs
      // its own copy.
      {{0, 1}, 3, false, long_edge, {0, 1, 0, 1, 0, 1}},
      {{0, 1, 2}, 2, false, short_edge, {0, 1, 0, 1, 2, blank, 2}},
      {{4, 4}, 0, false, long_edge, {4, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.pages) + " x" + std::to_string(c.copies) +
                 (c.collate ? " collated " : " uncollated ") + std::to_string(int(c.duplex)));
    EXPECT_EQ(plan_of(plan_sheets(c.pages, c.copies, c.collate, c.duplex)), c.sides);
  }
}

TEST(SheetPlan, PaperFromTheFirstPage) {
  // Sizes are in points, and either way round they name the same paper. A size that is neither
  // Letter nor A4 gets no name, as 600 x 800 shows.
  EXPECT_EQ(media_for({612, 792}), "na_letter_8.5x11in");
  EXPECT_EQ(media_for({792, 612}), "na_letter_8.5x11in");
  EXPECT_EQ(media_for({595.28f, 841.89f}), "iso_a4_210x297mm");
  EXPECT_EQ(media_for({600, 800}), std::nullopt);
}

// A backend that keeps what reached it and answers `answer`.
struct Recorder {
  std::vector<PrintOrder> orders;
  // Left as it is, this means success; a test assigns a failure to play a printer that refuses.
  core::Result<void> answer;
  // The print function holds `this`, so the recorder must stay in place for as long as the backend
  // is used.
  PrintBackend backend() {
    return {[] { return core::Result<std::vector<PrinterInfo>>(std::vector<PrinterInfo>{}); },
            [this](const PrintOrder& order) {
              // Copied, because the order arrives by reference and is examined after the call has
              // returned.
              orders.push_back(order);
              return answer;
            }};
  }
};

// A state holding job 1: a Letter script of `pages` pages.
std::uint32_t prepare_pages(PrintState& state, int actions) {
  // `actions` counts paragraphs, not pages. How many pages they fill is up to the layout, so the
  // count is returned for the caller to check.
  core::BrevaneDocument document = testing::sample_document("Pilot");
  document.project.elements.clear();
  for (int i = 1; i <= actions; ++i) {
    core::ScreenplayElement element;
    element.id = testing::test_uuid(static_cast<std::uint8_t>(i));
    element.type = core::ElementType::action;
    element.text = "Line " + std::to_string(i) + ".";
    document.project.elements.push_back(element);
  }
  auto info = prepare_print_job(state, [&]() -> core::Result<std::vector<std::uint8_t>> {
    auto rendered = render_pdf(document, ExportRequest{});
    // The rendering's message becomes the source's own failure, which `prepare_print_job` hands
    // on.
    if (!rendered) return core::fail(rendered.error());
    return rendered->bytes;
  });
  EXPECT_TRUE(info);
  // Zero after a failed preparation, so a caller's check on the count fails too.
  return info ? static_cast<std::uint32_t>(info->pages.size()) : 0;
}

// Two collated copies on both sides of the sheet, without color. Job 1 is the default because it
// is the first id a new `PrintState` gives out.
PrintSettings settings(std::vector<std::uint32_t> pages, std::uint64_t job = 1) {
  return PrintSettings{job,   "Office", 2, true, std::move(pages), DuplexMode::long_edge,
                       false, "Pilot"};
}

TEST(PrintPages, OneJobOfThePlannedSheets) {
  PrintState state;
  const std::uint32_t count = prepare_pages(state, 80);
  // Pages 0 to 2 are chosen next, so the script has to be at least that long.
  ASSERT_GE(count, 3u);
  Recorder recorder;
  ASSERT_TRUE(print_job_pages(state, settings({0, 1, 2}), recorder.backend()));
  ASSERT_EQ(recorder.orders.size(), 1u);
  const PrintOrder& order = recorder.orders[0];
  EXPECT_EQ(plan_of(order.sides), (std::vector<int>{0, 1, 2, blank, 0, 1, 2}));
  EXPECT_EQ(order.printer, "Office");
  EXPECT_EQ(order.title, "Pilot");
  EXPECT_EQ(order.duplex, DuplexMode::long_edge);
  EXPECT_FALSE(order.color);
  EXPECT_EQ(order.media, "na_letter_8.5x11in");
  auto sheets = open_raster_document(order.document);
  ASSERT_TRUE(sheets);
  // The document handed over already follows the plan: three pages, a blank and three pages again
  // make 7, with both copies included.
  EXPECT_EQ(raster_page_count(*sheets), 7u);

  // The backend's refusal is the answer, and the job stays current.
  recorder.answer = core::fail("the printer stopped");
  auto stopped = print_job_pages(state, settings({1}), recorder.backend());
  ASSERT_FALSE(stopped);
  EXPECT_EQ(stopped.error(), "the printer stopped");
  // A preview of job 1 can still be drawn, so the user could try again without preparing anew.
  EXPECT_TRUE(render_print_preview(state, 1, 0, 16));
}

TEST(PrintPages, RefusalsReachNoPrinter) {
  PrintState state;
  Recorder recorder;
  auto message = [&](const PrintSettings& chosen) {
    auto printed = print_job_pages(state, chosen, recorder.backend());
    return printed ? std::string("printed") : printed.error();
  };
  // No job exists yet and 7 is no known id, but the empty choice is reported first.
  EXPECT_EQ(message(settings({}, 7)), "no pages are chosen");
  EXPECT_EQ(message(settings({0})), "the print job is closed");
  const std::uint32_t count = prepare_pages(state, 3);
  EXPECT_EQ(message(settings({0}, 2)), "the print job has changed");
  // `count` is the first index past the end. Pages are numbered from 1 in messages, hence `count +
  // 1`, and the valid page 0 beside it is not printed either.
  EXPECT_EQ(message(settings({0, count})), "there is no page " + std::to_string(count + 1));
  EXPECT_EQ(message(settings({})), "no pages are chosen");
  EXPECT_TRUE(recorder.orders.empty());
}

TEST(PrintPages, PrinterListDefaultFirstThenCaseBlindNames) {
  // The values after each name are default, duplex and color. Listing must not touch the print
  // function, which is null here.
  PrintBackend backend{[] {
                         return core::Result<std::vector<PrinterInfo>>(std::vector<PrinterInfo>{
                             {"Office", false, true, false},
                             {"Zeta", true, false, true},
                             {"lobby", false, false, false},
                             {"Ärzte", false, false, false},
                         });
                       },
                       nullptr};
  auto listed = list_system_printers(backend);
  ASSERT_TRUE(listed);
  // Zeta leads as the default. After it "lobby" comes before "Office", which plain byte order
  // would turn round, and "Ärzte" goes last because its first letter lies beyond ASCII and is not
  // sorted as an A.
  EXPECT_EQ(printer_list_json(*listed),
            R"([{"name":"Zeta","isDefault":true,"duplex":false,"color":true},)"
            R"({"name":"lobby","isDefault":false,"duplex":false,"color":false},)"
            R"({"name":"Office","isDefault":false,"duplex":true,"color":false},)"
            R"({"name":"Ärzte","isDefault":false,"duplex":false,"color":false}])");
}

TEST(PrintSettingsReader, ShapesAndRefusals) {
  struct Case {
    const char* json;
    // Null stands for a refusal whose wording is left open.
    const char* outcome;  // "" when read
  };
  // An unknown key such as `paper` is passed over, and a variant may be a string or an object with
  // a null value. The array form needs all eight values in field order.
  const Case cases[] = {
      {R"({"job":3,"printer":"P","copies":0,"collate":false,"pages":[2,0],"duplex":{"long_edge":null},"color":true,"title":"T","paper":"a4"})",
       ""},
      {R"([3,"P",0,false,[2,0],"long_edge",true,"T"])", ""},
      {R"({"job":3,"printer":"P","copies":0,"collate":false,"pages":[],"duplex":"off","color":true})",
       "missing field `title`"},
      {R"({"job":3,"printer":"P","copies":0,"collate":false,"pages":[],"duplex":"both","color":true,"title":""})",
       "unknown variant `both`, expected one of `off`, `long_edge`, `short_edge`"},
      {R"([3,"P",0,false,[],"off",true])",
       "invalid length 7, expected struct PrintSettings with 8 elements"},
      {R"({"job":-1,"printer":"P","copies":0,"collate":false,"pages":[],"duplex":"off","color":true,"title":""})",
       nullptr},
      {R"({"job":1.5,"printer":"P","copies":0,"collate":false,"pages":[],"duplex":"off","color":true,"title":""})",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    auto read = print_settings_from_value(json::parse_json(c.json).value());
    if (c.outcome != nullptr && *c.outcome == '\0') {
      ASSERT_TRUE(read) << read.error();
      // Both readable cases spell the same settings, so they share these checks; the page order
      // {2, 0} must survive.
      EXPECT_EQ(read->job, 3u);
      EXPECT_EQ(read->pages, (std::vector<std::uint32_t>{2, 0}));
      EXPECT_EQ(read->duplex, DuplexMode::long_edge);
      EXPECT_EQ(read->title, "T");
    } else {
      ASSERT_FALSE(read);
      if (c.outcome != nullptr) {
        EXPECT_EQ(read.error(), c.outcome);
      }
    }
  }
}

}  // namespace
}  // namespace brevane::host
