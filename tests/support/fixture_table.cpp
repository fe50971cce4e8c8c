/*
 * Finds fixture files under BREVANE_FIXTURES_DIR and parses them as JSON, reporting a file that
 * cannot be opened or parsed as a test failure.
 */
#include "fixture_table.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "brevane/json/json_parse.hpp"

namespace brevane::test_support {

std::string fixture_path(std::string_view relative_path) {
  return std::string(BREVANE_FIXTURES_DIR) + "/" + std::string(relative_path);
}

json::JsonValue load_fixture(std::string_view relative_path) {
  const std::string path = fixture_path(relative_path);
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    // ADD_FAILURE records the failure without leaving the function, so the return must follow.
    ADD_FAILURE() << "fixture table missing: " << path;
    return {};
  }
  std::ostringstream bytes;
  bytes << file.rdbuf();
  auto parsed = json::parse_json(bytes.str());
  if (!parsed) {
    ADD_FAILURE() << "fixture table " << path << " is not valid JSON: " << parsed.error();
    return {};
  }
  return std::move(parsed).value();
}

}  // namespace brevane::test_support
