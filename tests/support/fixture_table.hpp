#pragma once
/// Loading the shared case tables (tests/fixtures/shared/) in GoogleTest.
///
/// Rules built on both the native and the user-interface side are checked
/// against the same JSON files; a test loads its table here and loops over
/// the cases, printing each case's id on failure.

#include <string>
#include <string_view>

#include "brevane/json/json_value.hpp"

namespace brevane::test_support {

/// Reads and parses `<fixtures>/<relative_path>`. A missing or unparsable
/// file fails the current test with the path and the reason, and gives null.
json::JsonValue load_fixture(std::string_view relative_path);

/// The full path of a fixture file, for messages and for tests that read
/// the bytes themselves.
std::string fixture_path(std::string_view relative_path);

}  // namespace brevane::test_support
