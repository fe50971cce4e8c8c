#pragma once
// A test fixture that gives each test a fresh folder of its own under the
// system's temporary folder, removed with everything in it afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace brevane::format {

class TemporaryFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named after the suite, so a folder left behind by a crash says whose it is.
    const std::string suite =
        ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("brevane-" + suite + "-XXXXXX")).string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  // Writes `bytes` to `file` as they are.
  static void put(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
  }

  std::filesystem::path dir_;
};

}  // namespace brevane::format
