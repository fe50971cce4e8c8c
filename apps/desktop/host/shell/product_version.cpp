// The running program's version: BREVANE_VERSION is the build's (the top
// CMake project's), set on this file alone.

#include "app_config.hpp"

namespace brevane::shell {

const char* const product_version = BREVANE_VERSION;

}  // namespace brevane::shell
