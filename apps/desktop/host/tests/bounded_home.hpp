#pragma once
// A test whose HOME and XDG folders point into its own scratch folder and
// whose page reach is bounded there, as a page's is in the running window.
// The environment is put back afterwards.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/path_reach.hpp"
#include "scratch_folder.hpp"

namespace brevane::host::testing {

class BoundedHomeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    home = std::filesystem::canonical(scratch.path());
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    set_path_reach_bounded(true);
  }
  void TearDown() override {
    set_path_reach_bounded(false);
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }

  ScratchFolder scratch;
  std::filesystem::path home;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace brevane::host::testing
