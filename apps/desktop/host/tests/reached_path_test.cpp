// Commands that write or read a page's path use the file the reach check
// judged: a link put at the path afterwards, a recent entry replaced by a
// link, or a picked dot-folder, through the real dispatcher.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "bounded_home.hpp"
#include "brevane/format/document_json.hpp"
#include "brevane/host/dispatch.hpp"
#include "brevane/host/path_reach.hpp"
#include "brevane/json/json_parse.hpp"
#include "brevane/json/json_write.hpp"
#include "commands/path_reach.hpp"
#include "library/library_file.hpp"
#include "saved_scripts.hpp"
#include "scratch_folder.hpp"

namespace brevane::host {
namespace {

namespace fs = std::filesystem;

// The message of an error reply, or "(value)".
std::string message_of(const Reply& reply) {
  const auto* error = std::get_if<ErrorReply>(&reply);
  return error != nullptr ? error->message : "(value)";
}

// The reply of `command` with the path and the sample document, through
// the dispatcher, once every task is done.
std::string call(const std::string& command, const fs::path& path) {
  std::string text = "{\"path\":";
  json::append_json_string(text, path.string());
  text += ",\"document\":";
  text += format::save_document_json(testing::sample_document("Race", 0x0b)).value();
  text += '}';
  auto arguments = json::parse_json(text);
  EXPECT_TRUE(arguments.ok());
  std::string answer;
  CommandRequest request{command, std::move(arguments).value(),
                         [&](Reply reply) { answer = message_of(reply); }};
  EXPECT_TRUE(dispatch_invoke(std::move(request)));
  wait_for_tasks();
  return answer;
}

class ReachedPathTest : public testing::BoundedHomeTest {
 protected:
  void SetUp() override {
    BoundedHomeTest::SetUp();
    testing::write_text(outside, "secret\n");
  }

  fs::path outside = scratch / "elsewhere" / "secret.txt";
};

// Another thread swaps the entry between a regular file and a link to a file
// outside every allowed folder, each swap one rename: whatever the command
// meets, the outside file keeps its content and every refusal is the reach
// message.
TEST_F(ReachedPathTest, PathFlippingToALinkNeverWritesThroughIt) {
  const fs::path folder = home / "Documents/Brevane/Race";
  fs::create_directories(folder);
  for (const char* command : {"save_document", "export_pdf", "export_fdx"}) {
    const fs::path target = folder / (std::string("Pilot.") + command);
    std::atomic<bool> stop{false};
    std::thread flipper([&] {
      const fs::path link = folder / ".link";
      const fs::path file = folder / ".file";
      for (bool to_link = true; !stop; to_link = !to_link) {
        if (to_link) {
          if (::symlink(outside.c_str(), link.c_str()) == 0) ::rename(link.c_str(), target.c_str());
        } else {
          testing::write_text(file, "plain\n");
          ::rename(file.c_str(), target.c_str());
        }
      }
    });
    std::vector<std::string> wrong;
    for (int round = 0; round < 300; ++round) {
      const std::string answer = call(command, target);
      if (answer != "(value)" && answer != outside_reach_message) wrong.push_back(answer);
    }
    stop = true;
    flipper.join();
    EXPECT_EQ(testing::read_text(outside), "secret\n") << command;
    EXPECT_TRUE(wrong.empty()) << command << ": " << wrong.front();
  }
}

// The reply of `command` with `arguments` (JSON text), through the
// dispatcher, once every task is done.
std::string call_with(const std::string& command, const std::string& arguments) {
  auto parsed = json::parse_json(arguments);
  EXPECT_TRUE(parsed.ok());
  std::string answer;
  CommandRequest request{command, std::move(parsed).value(),
                         [&](Reply reply) { answer = message_of(reply); }};
  EXPECT_TRUE(dispatch_invoke(std::move(request)));
  wait_for_tasks();
  return answer;
}

// A project folder swapped, in one step each time, with a link to an
// outside project: copies, screenplays added and new screenplays work in the
// folder that was checked, so nothing of the outside folder is copied and
// nothing is put into it.
TEST_F(ReachedPathTest, ProjectFolderFlippingToALinkNeverLeadsOutside) {
  const fs::path projects = home / "Documents/Brevane/Projects";
  const fs::path heist = projects / "Heist";
  testing::write_project_folder(heist, "Heist", 0x01);
  testing::write_text(heist / "A.brevane", "a");
  const fs::path away = outside.parent_path() / "Away";
  testing::write_project_folder(away, "Away", 0x02);
  testing::write_text(away / "secret.brevane", "secret");
  const fs::path swap = projects / ".swap";
  fs::create_directory_symlink(away, swap);

  std::atomic<bool> stop{false};
  std::thread flipper([&] {
    // A pause between swaps lets some calls pass every check, so that they
    // run their body while the swaps go on.
    while (!stop) {
      ::renameat2(AT_FDCWD, heist.c_str(), AT_FDCWD, swap.c_str(), RENAME_EXCHANGE);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  });
  std::string folder;
  json::append_json_string(folder, heist.string());
  std::string document = format::save_document_json(testing::sample_document("New", 0x0e)).value();
  std::string loose;
  json::append_json_string(
      loose, testing::write_saved_script(home / "Documents/Brevane/Loose.brevane").string());
  for (int round = 0; round < 100; ++round) {
    call_with("duplicate_project", "{\"folder\":" + folder + "}");
    call_with("add_to_project", "{\"path\":" + loose + ",\"folder\":" + folder + ",\"copy\":true}");
    call_with("create_screenplay_in_project",
              "{\"folder\":" + folder + ",\"name\":\"New\",\"document\":" + document + "}");
  }
  stop = true;
  flipper.join();

  std::vector<std::string> away_names;
  for (const auto& entry : fs::directory_iterator(away))
    away_names.push_back(entry.path().filename());
  std::sort(away_names.begin(), away_names.end());
  EXPECT_EQ(away_names, (std::vector<std::string>{"project.bvproject", "secret.brevane"}));
  for (const auto& entry : fs::recursive_directory_iterator(projects)) {
    EXPECT_NE(entry.path().filename(), "secret.brevane") << entry.path();
  }
}

// A folder that cannot be opened gives each command its own message with
// the system's reason, as an unbounded run does.
TEST_F(ReachedPathTest, FoldersThatCannotBeOpenedKeepTheirMessages) {
  const fs::path blocked = home / "Documents/Brevane/blocked";
  testing::write_text(blocked, "a file where a folder should be");
  std::string folder;
  json::append_json_string(folder, (blocked / "Issue").string());
  EXPECT_EQ(call_with("issue_revision", "{\"folder\":" + folder + ",\"files\":[]}"),
            "could not make the folder for the issue: Not a directory (os error 20)");
  EXPECT_EQ(call("read_document", home / "Documents/Brevane/missing/Pilot.brevane"),
            "could not read Brevane document: No such file or directory (os error 2)");
  EXPECT_EQ(call("save_document", blocked / "Pilot.brevane"),
            "could not replace screenplay file: Not a directory (os error 20)");
}

// What a held path's body answers and records names the path as the page
// sent it, never the open folder it worked through.
TEST_F(ReachedPathTest, AnswersAndTheLibraryNameThePathsAsSent) {
  const fs::path heist = home / "Documents/Brevane/Projects/Heist";
  testing::write_project_folder(heist, "Heist", 0x01);
  testing::write_saved_script(heist / "A.brevane");
  auto manifest = format::read_project_manifest(heist).value();
  manifest.last_screenplay = "A.brevane";
  ASSERT_TRUE(format::write_project_manifest(heist, manifest));
  std::string path;
  json::append_json_string(path, (heist / "A.brevane").string());
  std::string answer;
  CommandRequest request{"rename_screenplay",
                         json::parse_json("{\"path\":" + path + ",\"name\":\"B\"}").value(),
                         [&](Reply reply) {
                           const auto* json_reply = std::get_if<JsonReply>(&reply);
                           answer = json_reply != nullptr ? json_reply->text : message_of(reply);
                         }};
  ASSERT_TRUE(dispatch_invoke(std::move(request)));
  wait_for_tasks();
  std::string expected;
  json::append_json_string(expected, (heist / "B.brevane").string());
  EXPECT_EQ(answer, expected);
  EXPECT_TRUE(fs::exists(heist / "B.brevane"));
  EXPECT_EQ(format::read_project_manifest(heist).value().last_screenplay, "B.brevane");

  EXPECT_EQ(call("save_document", heist / "B.brevane"), "(value)");
  const Library library = read_library(home / ".local/share/app.brevane.desktop");
  ASSERT_FALSE(library.recent.empty());
  EXPECT_EQ(library.recent.front().path, heist / "B.brevane");
  for (const LibraryItem& item : library.items)
    EXPECT_FALSE(item.path.native().starts_with("/proc/")) << item.path;

  std::string folder;
  json::append_json_string(folder, heist.string());
  EXPECT_EQ(call_with("rename_project", "{\"folder\":" + folder + ",\"title\":\"Caper\"}"),
            "(value)");
  EXPECT_EQ(format::read_project_manifest(heist.parent_path() / "Caper").value().title, "Caper");
  EXPECT_EQ(read_library(home / ".local/share/app.brevane.desktop").recent.front().path,
            heist.parent_path() / "Caper" / "B.brevane");
}

TEST_F(ReachedPathTest, RecentEntryReplacedByALinkGivesNoReach) {
  const fs::path app = home / ".local/share/app.brevane.desktop";
  const fs::path old = home / "recent/Old.brevane";
  Library library;
  library.recent.push_back({old, 1});
  ASSERT_TRUE(write_library(app, library));
  fs::create_directories(old.parent_path());
  EXPECT_EQ(call("save_document", old), "(value)");

  fs::remove(old);
  fs::create_symlink(outside, old);
  for (const char* command : {"save_document", "export_pdf", "read_document"})
    EXPECT_EQ(call(command, old), outside_reach_message) << command;
  // Nor does the entry reach the link's target by its own name.
  EXPECT_EQ(call("read_document", outside), outside_reach_message);
  EXPECT_EQ(testing::read_text(outside), "secret\n");
}

TEST_F(ReachedPathTest, PickedFilesInDotFoldersAreWrittenOthersNever) {
  const fs::path scripts = home / ".scripts";
  fs::create_directories(scripts / "kept");
  note_chosen_path((scripts / "Pilot.brevane").string());
  note_chosen_path((scripts / "kept").string());
  note_chosen_path(home.string());
  struct Case {
    fs::path path;
    bool writes;
  };
  const Case cases[] = {
      {scripts / "Pilot.brevane", true},
      {scripts / "kept/Draft.brevane", true},  // in a picked dot-folder
      {scripts / "Other.brevane", false},
      {home / ".profile", false},  // inside the picked home, never picked itself
      {home / ".config/autostart/x.brevane", false},
      {home / "Desktop/Pilot.brevane", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(call("save_document", c.path), c.writes ? "(value)" : outside_reach_message)
        << c.path;
    EXPECT_EQ(fs::exists(c.path), c.writes) << c.path;
  }

  // A picked link is resolved at the pick: the page is given its target.
  fs::create_directories(home / "real");
  testing::write_text(home / "real/Linked.brevane", "x");
  fs::create_symlink(home / "real/Linked.brevane", home / "Linked.brevane");
  EXPECT_EQ(note_chosen_path((home / "Linked.brevane").string()),
            (home / "real/Linked.brevane").string());
  EXPECT_EQ(call("save_document", home / "real/Linked.brevane"), "(value)");
  EXPECT_EQ(call("save_document", home / "Linked.brevane"), outside_reach_message);
}

}  // namespace
}  // namespace brevane::host
