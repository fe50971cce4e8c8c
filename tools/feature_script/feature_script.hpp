#pragma once
// A generated feature-length screenplay for benchmarks: about 3,000 elements
// that paginate to about 120 Letter pages with default settings, in the mix
// of a real script (scene headings, action, cues with extensions,
// parentheticals, dialogue of whole sentences, transitions, shots and dual
// dialogue). The same seed always gives the same script, byte for byte, so
// runs on different days and the native and user-interface benchmarks
// measure the same thing.

#include <cstdint>
#include <string>
#include <vector>

#include "brevane/core/element.hpp"

namespace brevane::dev {

/// The seed the benchmarks use.
inline constexpr std::uint64_t feature_script_seed = 20240611;

/// The elements of the generated script.
std::vector<core::ScreenplayElement> feature_script(std::uint64_t seed = feature_script_seed);

/// The generated script as a screenplay file (pretty JSON, Letter, default
/// settings), for the user interface's benchmark and for comparing the two
/// paginators.
std::string feature_script_file(std::uint64_t seed = feature_script_seed);

}  // namespace brevane::dev
