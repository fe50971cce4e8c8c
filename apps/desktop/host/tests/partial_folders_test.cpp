// Hidden partial folders: made beside their target, cleared once their
// process is gone, and the issue folder replaced whole through one.

#include "partial_folders.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "export/issue_revision_command.hpp"
#include "scratch_folder.hpp"

namespace brevane::host {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

// A pid that no process has now.
long unused_pid() {
  for (long pid = 4'000'000; pid > 2; --pid) {
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return pid;
  }
  return 0;
}

TEST(PartialFolders, OnlyThoseOfEndedProcessesAreCleared) {
  ScratchFolder scratch;
  const fs::path mine = make_partial_folder(scratch.path()).value();
  EXPECT_TRUE(mine.filename().native().starts_with(std::string(partial_folder_prefix) +
                                                   std::to_string(::getpid()) + "-"));
  const std::string prefix(partial_folder_prefix);
  const fs::path ended = scratch / (prefix + std::to_string(unused_pid()) + "-00000000");
  const fs::path running = scratch / (prefix + "1-00000000");  // init never ends
  for (const fs::path& kept : {scratch / ".hidden", scratch / (prefix + "x-1"), scratch / "Pilot"})
    fs::create_directories(kept);
  testing::write_text(ended / "A.brevane", "half");
  fs::create_directories(running);

  remove_abandoned_partial_folders(scratch.path());
  EXPECT_FALSE(fs::exists(ended));
  for (const fs::path& kept :
       {mine, running, scratch / ".hidden", scratch / (prefix + "x-1"), scratch / "Pilot"})
    EXPECT_TRUE(fs::exists(kept)) << kept;
}

TEST(PartialFolders, AnIssueReplacesTheEarlierOneWholeAndKeepsOtherFiles) {
  ScratchFolder scratch;
  const fs::path folder = scratch / "Pilot Issues" / "Blue";
  testing::write_text(folder / "script.pdf", "earlier issue");
  testing::write_text(folder / "pages.pdf", "earlier issue");
  testing::write_text(folder / "notes.txt", "the writer's");
  auto issue = [](std::string name) {
    IssueFile file;
    file.name = std::move(name);
    file.document = testing::sample_document("Pilot");
    file.options = default_export_request();
    return file;
  };
  std::vector<IssueFile> files;
  files.push_back(issue("script.pdf"));
  ASSERT_TRUE(write_issue_files(folder.string(), std::move(files)));
  EXPECT_EQ(testing::read_text(folder / "script.pdf").substr(0, 5), "%PDF-");
  // Files of the earlier issue that this one does not name stay, as the
  // writer's own do; nothing hidden is left beside the folder.
  EXPECT_EQ(testing::read_text(folder / "pages.pdf"), "earlier issue");
  EXPECT_EQ(testing::read_text(folder / "notes.txt"), "the writer's");
  std::vector<std::string> beside;
  for (const auto& entry : fs::directory_iterator(folder.parent_path()))
    beside.push_back(entry.path().filename());
  EXPECT_EQ(beside, std::vector<std::string>{"Blue"});
}

}  // namespace
}  // namespace brevane::host
