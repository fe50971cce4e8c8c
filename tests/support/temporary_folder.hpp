#pragma once
/// Fresh folders for tests that touch the disk: one per test, under the
/// system's temporary folder, removed with everything in it afterwards.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

namespace brevane::test_support {

/// A folder made on construction and removed, with its contents, on
/// destruction. `name` starts the folder's name, so a folder left behind by
/// a crash says whose it is. A folder that could not be made fails the test.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(const std::string& name = "brevane") {
    std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) != nullptr) {
      path_ = pattern;
    } else {
      ADD_FAILURE() << "could not make a temporary folder " << pattern;
    }
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

/// A fixture giving each test its own folder, `dir_`, named after the suite.
class TemporaryFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string suite =
        ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
    folder_ = std::make_unique<TemporaryFolder>("brevane-" + suite);
    dir_ = folder_->path();
  }
  void TearDown() override { folder_.reset(); }

  /// Writes `bytes` to `file` as they are.
  static void put(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  }

  std::filesystem::path dir_;

 private:
  std::unique_ptr<TemporaryFolder> folder_;
};

}  // namespace brevane::test_support
