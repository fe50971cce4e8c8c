#pragma once
// Writes small archives in memory with libarchive, for the archive and
// install tests and the install benchmark: tar with gzip or xz, and an ar
// archive in the shape of a Debian package.

#include <archive.h>
#include <archive_entry.h>

#include <cstdint>
#include <string>
#include <vector>

namespace brevane::host::testing {

struct ArchiveEntry {
  std::string name;
  std::string data;
  unsigned type = AE_IFREG;
  std::string link = {};  ///< the target of a symbolic link
  unsigned perm = 0644;
};

enum class Compression { gzip, xz };

/// `tar_format` is libarchive's ARCHIVE_FORMAT_TAR_* code: long names go
/// into pax headers by default, into GNU long-name records with
/// ARCHIVE_FORMAT_TAR_GNUTAR.
inline std::vector<std::uint8_t> write_archive(const std::vector<ArchiveEntry>& entries,
                                               Compression compression, bool ar_format = false,
                                               int tar_format = ARCHIVE_FORMAT_TAR_PAX_RESTRICTED) {
  std::size_t room = 1024;
  for (const ArchiveEntry& entry : entries) room += entry.data.size() * 2 + 1024;
  std::vector<std::uint8_t> out(room);
  std::size_t used = 0;
  archive* a = archive_write_new();
  if (ar_format) {
    archive_write_set_format_ar_svr4(a);
  } else {
    archive_write_set_format(a, tar_format);
    if (compression == Compression::gzip) archive_write_add_filter_gzip(a);
    if (compression == Compression::xz) archive_write_add_filter_xz(a);
  }
  archive_write_open_memory(a, out.data(), out.size(), &used);
  for (const ArchiveEntry& item : entries) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, item.name.c_str());
    archive_entry_set_filetype(entry, item.type);
    archive_entry_set_perm(entry, item.perm);
    if (item.type == AE_IFLNK) archive_entry_set_symlink(entry, item.link.c_str());
    if (item.type == AE_IFCHR) archive_entry_set_rdev(entry, 0x0101);
    archive_entry_set_size(entry,
                           item.type == AE_IFREG ? static_cast<la_int64_t>(item.data.size()) : 0);
    archive_write_header(a, entry);
    if (item.type == AE_IFREG) archive_write_data(a, item.data.data(), item.data.size());
    archive_entry_free(entry);
  }
  archive_write_close(a);
  archive_write_free(a);
  out.resize(used);
  return out;
}

/// A Debian package whose data.tar.xz holds `files` under "./".
inline std::vector<std::uint8_t> write_debian_package(const std::vector<ArchiveEntry>& files,
                                                      std::size_t cut_data_to = 0) {
  std::vector<ArchiveEntry> data;
  for (ArchiveEntry file : files) {
    file.name = "./" + file.name;
    data.push_back(std::move(file));
  }
  std::vector<std::uint8_t> tar = write_archive(data, Compression::xz);
  if (cut_data_to != 0) tar.resize(cut_data_to);
  return write_archive({{"debian-binary", "2.0\n"},
                        {"control.tar.xz", "not read"},
                        {"data.tar.xz", std::string(tar.begin(), tar.end())}},
                       Compression::gzip, true);
}

}  // namespace brevane::host::testing
