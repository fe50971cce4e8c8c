#include "library/storage_folders.hpp"

#include <gtest/gtest.h>

#include "scratch_folder.hpp"

namespace brevane::host {
namespace {

TEST(StorageFolders, UserDirsLines) {
  struct Case {
    const char* name;
    const char* file;
    const char* home;
    std::optional<std::filesystem::path> documents;
  };
  const Case cases[] = {
      {"home relative", "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", "/home/ann", "/home/ann/Docs"},
      {"absolute with blanks", "  XDG_DOCUMENTS_DIR = \"/srv/d\"", "/home/ann", "/srv/d"},
      {"escaped quote", "XDG_DOCUMENTS_DIR=\"$HOME/a\\\"b\"", "/h", "/h/a\"b"},
      {"comment and other keys", "# x\nXDG_MUSIC_DIR=\"$HOME/M\"\n", "/h", std::nullopt},
      {"last line wins", "XDG_DOCUMENTS_DIR=\"/a\"\nXDG_DOCUMENTS_DIR=\"/b\"\n", "/h", "/b"},
      {"relative value", "XDG_DOCUMENTS_DIR=\"Docs\"", "/h", std::nullopt},
      {"$HOMEX is not home", "XDG_DOCUMENTS_DIR=\"$HOMEX/d\"", "/h", std::nullopt},
      {"unclosed quote", "XDG_DOCUMENTS_DIR=\"/a", "/h", std::nullopt},
      {"no home for $HOME", "XDG_DOCUMENTS_DIR=\"$HOME/d\"", "", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(documents_dir_from_user_dirs(c.file, c.home), c.documents) << c.name;
  }
}

TEST(StorageFolders, DocumentsFolderFallbacks) {
  testing::ScratchFolder scratch;
  const std::string home = scratch.path().string();
  EXPECT_EQ(documents_folder({home, ""}).value(), scratch / "Documents");
  testing::write_text(scratch / ".config" / "user-dirs.dirs",
                      "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
  EXPECT_EQ(documents_folder({home, ""}).value(), scratch / "Papers");
  testing::write_text(scratch / "cfg" / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n");
  EXPECT_EQ(documents_folder({home, home + "/cfg"}).value(), "/srv/docs");
  EXPECT_EQ(documents_folder({"", home + "/cfg"}).value(), "/srv/docs");
  EXPECT_EQ(documents_folder({"", ""}).error(),
            "could not locate your Documents folder: unknown path");
}

}  // namespace
}  // namespace brevane::host
