#pragma once
/// `OsError`: the operating system's error of a failed file operation, kept as
/// a value so callers can wrap it in their own words.
///
/// Its display text is the system's message for the code followed by
/// " (os error N)", e.g. "No such file or directory (os error 2)". Every
/// fallible file operation of the format library answers with
/// `core::Result<T, OsError>`.

#include <string>

namespace brevane::format {

/// One system error: the `errno` value the failing call reported.
struct OsError {
  int code = 0;

  friend bool operator==(const OsError&, const OsError&) = default;
};

/// The error the last failing system call left in `errno` on this thread.
OsError last_os_error();

/// The display text: the system's message for the code, " (os error ", the
/// code in decimal and ")". Thread-safe; never fails (unknown codes get the
/// system's "Unknown error N" text).
std::string message(const OsError& error);

}  // namespace brevane::format
