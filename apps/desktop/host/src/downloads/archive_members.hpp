#pragma once
/// Taking named files out of a downloaded archive, in memory, with
/// libarchive: a gzip-compressed tar (an npm package) or a Debian package
/// (an ar archive whose `data.tar.xz` or `data.tar.gz` holds the files).
///
/// Only the named members are kept, and each must be a regular file of at
/// most `cap` bytes. The whole archive is walked, so a stream cut short
/// anywhere is refused, and so is an archive holding any member whose name
/// is absolute or climbs out with "..": nothing from it is trusted. Nothing
/// is written to disk; names inside the archive never become paths.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "brevane/core/result.hpp"

namespace brevane::host {

enum class ArchiveKind : std::uint8_t { gzip_tar, debian_package };

/// The largest member taken out of an archive.
inline constexpr std::uint64_t max_member_bytes = std::uint64_t{64} * 1024 * 1024;

/// The bytes of each member named in `names` (paths inside the archive,
/// without a leading "./"), in the order of `names`; or one message:
/// "the downloaded archive could not be read: {reason}",
/// "the downloaded archive holds a member with an unsafe name",
/// "the downloaded archive's {name} is not a regular file",
/// "the downloaded archive's {name} is larger than {cap} bytes",
/// "the downloaded archive holds {name} twice",
/// "the downloaded archive lacks {name}".
core::Result<std::vector<std::vector<std::uint8_t>>> read_archive_members(
    std::span<const std::uint8_t> archive, ArchiveKind kind, std::span<const std::string> names,
    std::uint64_t cap = max_member_bytes);

}  // namespace brevane::host
