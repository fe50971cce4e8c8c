// The print job: its lifecycle and messages, the preview bytes, and
// overlapping preparations.
#include "printing/print_job.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <thread>

#include "export/pdf_export_commands.hpp"
#include "scratch_folder.hpp"

namespace brevane::host {
namespace {

// A Letter script of `actions` one-line action paragraphs, as PDF bytes.
std::vector<std::uint8_t> script_pdf(int actions) {
  // The sample's own elements are dropped so that `actions` alone decides the length.
  core::BrevaneDocument document = testing::sample_document("Pilot");
  document.project.elements.clear();
  for (int i = 1; i <= actions; ++i) {
    core::ScreenplayElement element;
    // The id comes from one byte, so ids would repeat after 255 actions: 257 wraps to 1.
    element.id = testing::test_uuid(static_cast<std::uint8_t>(i));
    element.type = core::ElementType::action;
    element.text = "Line " + std::to_string(i) + ".";
    document.project.elements.push_back(element);
  }
  auto rendered = render_pdf(document, ExportRequest{});
  EXPECT_TRUE(rendered) << (rendered ? "" : rendered.error());
  // `ASSERT_` macros need a void function, so a failed rendering is recorded by the `EXPECT_`
  // above and the caller gets empty bytes.
  return rendered ? rendered->bytes : std::vector<std::uint8_t>{};
}

// The returned function owns its copy of the bytes, so it can outlive the argument and run more
// than once.
PdfSource source(std::vector<std::uint8_t> bytes) {
  return [bytes] { return core::Result<std::vector<std::uint8_t>>(bytes); };
}

// Folds success into "drawn", so that one string comparison covers both outcomes.
std::string preview_error(PrintState& state, std::uint64_t job, std::uint32_t page) {
  auto image = render_print_preview(state, job, page, 100);
  return image ? "drawn" : image.error();
}

TEST(PrintJob, IdsAndMessagesThroughItsLifecycle) {
  PrintState state;
  const auto pdf = script_pdf(3);
  EXPECT_EQ(preview_error(state, 1, 0), "the print job is closed");

  auto first = prepare_print_job(state, source(pdf));
  ASSERT_TRUE(first) << first.error();
  // Sizes are in points, 72 to the inch: 8.5 x 72 = 612 and 11 x 72 = 792.
  EXPECT_EQ(print_job_info_json(*first), R"({"job":1,"pages":[{"width":612.0,"height":792.0}]})");

  // A failed rendering keeps the job and uses up no id.
  auto refused = prepare_print_job(state, [] {
    return core::Result<std::vector<std::uint8_t>>(
        core::fail("screenplay must contain at least one element"));
  });
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), "screenplay must contain at least one element");
  EXPECT_EQ(preview_error(state, 1, 0), "drawn");

  auto second = prepare_print_job(state, source(pdf));
  ASSERT_TRUE(second);
  EXPECT_EQ(second->job, 2u);
  // A replaced job answers "changed", while "closed" means that there is no job at all.
  EXPECT_EQ(preview_error(state, 1, 0), "the print job has changed");
  // Releasing an id that is no longer current does nothing, so a late release cannot close the job
  // that followed it.
  release_print_job(state, 1);
  EXPECT_EQ(preview_error(state, 2, 0), "drawn");
  // Pages count from 0, so page 1 is already past the end of this one-page script.
  EXPECT_EQ(preview_error(state, 2, 1), "there is no such page");

  // A PDF that cannot be opened closes the old job and takes no id.
  auto unreadable = prepare_print_job(state, source({'n', 'o', 't', ' ', 'P', 'D', 'F'}));
  ASSERT_FALSE(unreadable);
  EXPECT_EQ(unreadable.error(), "the pages could not be opened for printing");
  EXPECT_EQ(preview_error(state, 2, 0), "the print job is closed");

  auto third = prepare_print_job(state, source(pdf));
  ASSERT_TRUE(third);
  EXPECT_EQ(third->job, 3u);
  release_print_job(state, 3);
  EXPECT_EQ(preview_error(state, 3, 0), "the print job is closed");
}

// Reads four bytes, lowest first. The last one is widened before its shift because a byte of 128
// or more moved up by 24 bits does not fit a signed int. The caller makes sure that four bytes are
// there.
std::uint32_t u32_at(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

TEST(PrintJob, PreviewBytes) {
  PrintState state;
  ASSERT_TRUE(prepare_print_job(state, source(script_pdf(3))));
  struct Case {
    std::uint32_t asked, width, height;
  };
  // The width asked for is held between 16 and 2400, and the height follows the page: 16 x 792 /
  // 612 = 20.7 gives 21, 600 gives 776.5 and so 776, and 2400 gives 3105.9 and so 3106.
  for (const Case& c : {Case{0, 16, 21}, Case{10, 16, 21}, Case{16, 16, 21}, Case{600, 600, 776},
                        Case{2400, 2400, 3106}, Case{5000, 2400, 3106}}) {
    SCOPED_TRACE(c.asked);
    auto image = render_print_preview(state, 1, 0, c.asked);
    ASSERT_TRUE(image) << image.error();
    EXPECT_EQ(u32_at(*image, 0), c.width);
    EXPECT_EQ(u32_at(*image, 4), c.height);
    ASSERT_EQ(image->size(), 8 + std::size_t{4} * c.width * c.height);
  }

  auto small = render_print_preview(state, 1, 0, 0);
  const std::vector<std::uint8_t> head(small->begin(), small->begin() + 8);
  // The 8 bytes of width and height, then 4 for each pixel: 8 + 4 x 16 x 21 = 1352.
  EXPECT_EQ(small->size(), 1352u);
  EXPECT_EQ(head, (std::vector<std::uint8_t>{0x10, 0, 0, 0, 0x15, 0, 0, 0}));

  // Opaque everywhere, white in the margin, and the text is drawn.
  auto image = render_print_preview(state, 1, 0, 600);
  bool opaque = true;
  bool inked = false;
  // Starts behind the header and steps by whole pixels. The fourth byte is the alpha, and a first
  // byte under 128 counts as ink.
  for (std::size_t at = 8; at < image->size(); at += 4) {
    opaque = opaque && (*image)[at + 3] == 255;
    inked = inked || (*image)[at] < 128;
  }
  EXPECT_TRUE(opaque);
  EXPECT_TRUE(inked);
  EXPECT_EQ((std::vector<std::uint8_t>(image->begin() + 8, image->begin() + 12)),
            (std::vector<std::uint8_t>{255, 255, 255, 255}));
}

TEST(PrintJob, PreviewHeightFollowsThePageShape) {
  struct Case {
    PageSize size;
    std::uint32_t width, height;
  };
  // Turned Letter gives 600 x 612 / 792 = 463.6, so 464. Heights that round to nothing and a width
  // that is not a number both end at 1, and one too large for 32 bits stops at the maximum.
  const Case cases[] = {
      {{612, 792}, 600, 776}, {{792, 612}, 600, 464},         {{10000, 1}, 16, 1},
      {{NAN, 792}, 16, 1},    {{1, 3e38f}, 2400, UINT32_MAX},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(preview_height(c.size, c.width), c.height) << c.size.width << " x " << c.size.height;
  }
}

// The dialog asks again whenever its options change, so preparations
// overlap; the one that started first must not replace a newer job when it
// finishes last.
TEST(PrintJob, ALatePreparationNeverReplacesANewerJob) {
  PrintState state;
  const auto pdf = script_pdf(3);
  // The two promises hold the late rendering at a known point, so the overlap needs no sleeps.
  std::promise<void> entered;
  std::promise<void> go_on;
  auto released = go_on.get_future().share();
  auto late = std::async(std::launch::async, [&] {
    return prepare_print_job(state, [&] {
      entered.set_value();
      released.wait();
      return core::Result<std::vector<std::uint8_t>>(pdf);
    });
  });
  // Without this wait the newer preparation might start first, and the test would no longer show
  // the order it is about.
  entered.get_future().wait();

  auto newer = prepare_print_job(state, source(pdf));
  ASSERT_TRUE(newer);
  // The late preparation has started but holds no id yet; the first one to finish gets id 1.
  EXPECT_EQ(newer->job, 1u);
  // Has to come after the newer job is in place and before `late.get()`, which would otherwise
  // wait forever.
  go_on.set_value();
  auto abandoned = late.get();
  ASSERT_FALSE(abandoned);
  EXPECT_EQ(abandoned.error(), "the print job has changed");
  EXPECT_EQ(preview_error(state, 1, 0), "drawn");
  // The abandoned preparation used up no id, so the next job is 2.
  EXPECT_EQ(prepare_print_job(state, source(pdf))->job, 2u);
}

}  // namespace
}  // namespace brevane::host
