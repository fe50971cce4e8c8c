#include "brevane/format/os_error.hpp"

#include <cerrno>
#include <cstring>

namespace brevane::format {
namespace {

// strerror_r comes in two shapes: the GNU one returns the text (which may or
// may not live in our buffer), the POSIX one returns a status and fills the
// buffer. Overloads on the return type pick the right reading for whichever
// the C library declares, so the code builds against either.
[[maybe_unused]] const char* strerror_text(const char* returned, const char*) {
  return returned;
}
[[maybe_unused]] const char* strerror_text(int status, const char* buffer) {
  return status == 0 ? buffer : nullptr;
}

}  // namespace

OsError last_os_error() {
  return OsError{errno};
}

std::string message(const OsError& error) {
  char buffer[256] = {};
  const char* text = strerror_text(strerror_r(error.code, buffer, sizeof buffer), buffer);
  std::string out = text != nullptr && text[0] != '\0'
                        ? std::string(text)
                        : "Unknown error " + std::to_string(error.code);
  out += " (os error ";
  out += std::to_string(error.code);
  out += ')';
  return out;
}

}  // namespace brevane::format
