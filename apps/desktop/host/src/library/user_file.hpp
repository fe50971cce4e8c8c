#pragma once
/// Reading a whole file that the user's disk holds (the library's own files
/// and the screenplays it summarises): only a regular file is read, and only
/// up to a stated size, so a FIFO or device at a listed path cannot block a
/// command for ever and a huge file cannot exhaust memory.

#include <cstdint>
#include <filesystem>
#include <string>

#include "brevane/core/result.hpp"

namespace brevane::host {

/// The largest "library.json" read: far beyond 100 recent entries and
/// thousands of items.
inline constexpr std::uint64_t library_file_cap = 16ull << 20;
/// The largest "preview-cache.json" read: room for thousands of summaries.
inline constexpr std::uint64_t preview_cache_cap = 128ull << 20;
/// The largest screenplay file summarised (embedded pictures included).
inline constexpr std::uint64_t screenplay_file_cap = 256ull << 20;

/// The whole content of `path`, following links. Fails with the system's
/// error text ("No such file or directory (os error 2)", "Is a directory
/// (os error 21)"), with "not a regular file" for FIFOs, devices and
/// sockets, and with "the file is larger than {cap} bytes" above `cap`
/// (judged before reading, and again while reading in case it grows).
core::Result<std::string> read_user_file(const std::filesystem::path& path, std::uint64_t cap);

}  // namespace brevane::host
