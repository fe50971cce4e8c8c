// The shell's rules for the page's web process: software rendering without a
// render node, how many ends of the process are met with a reload, and what
// the reloaded page is told.

#include "page_process.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace brevane::shell {
namespace {

namespace fs = std::filesystem;

TEST(PageProcess, SoftwareRenderingOnlyWithoutARenderNode) {
  const fs::path root = fs::path(::testing::TempDir()) / "brevane-page-process-dri";
  fs::remove_all(root);
  EXPECT_TRUE(needs_software_rendering(root / "missing"));
  fs::create_directories(root);
  std::ofstream(root / "card0").put('\n');
  EXPECT_TRUE(needs_software_rendering(root)) << "a card without a render node";
  std::ofstream(root / "renderD128").put('\n');
  EXPECT_FALSE(needs_software_rendering(root));
  fs::remove_all(root);
}

TEST(PageProcess, RestartsAreCountedWithinTheSpan) {
  struct Case {
    std::vector<std::int64_t> ends;  // ms; the last one is judged
    bool restarts;
  };
  const std::vector<Case> cases{
      {{0}, true},
      {{0, 1, 2}, true},
      {{0, 1, 2, 3}, false},                         // a fourth within a minute
      {{0, 1, 2, restart_span_ms}, true},            // the first has left the span
      {{0, 10'000, 20'000, 59'999}, false},          // just inside
      {{0, 1, 2, 3, 4, 2 * restart_span_ms}, true},  // quiet for a span: counted afresh
  };
  for (const Case& c : cases) {
    PageRestarts restarts;
    bool answer = false;
    for (std::int64_t at : c.ends) answer = may_restart_page(restarts, at);
    EXPECT_EQ(answer, c.restarts) << "ends: " << c.ends.size() << ", last " << c.ends.back();
  }
}

TEST(PageProcess, RestartedAddressSaysWhetherTypingWasLost) {
  EXPECT_EQ(restarted_page_address("brevane://localhost/index.html", true),
            "brevane://localhost/index.html?restarted=lost");
  EXPECT_EQ(restarted_page_address("brevane://localhost/index.html", false),
            "brevane://localhost/index.html?restarted=kept");
}

}  // namespace
}  // namespace brevane::shell
