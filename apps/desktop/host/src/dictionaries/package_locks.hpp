#pragma once
/// One lock per package id, so that two operations on the same dictionary or
/// thesaurus (two installs, or an install and an uninstall) never share its
/// staging and final folders at once, while different ids run side by side.
/// The lock holds across processes too: beside the mutex of this process it
/// takes an advisory lock on ".{id}.lock" in the dictionaries folder, so two
/// running copies of the program never swap the same package at once.

#include <filesystem>
#include <mutex>
#include <string>

#include "file_lock.hpp"

namespace brevane::host {

/// The held lock of one package id.
struct PackageLock {
  std::unique_lock<std::mutex> process;
  FileLock file;
};

/// Holds the lock of `id` in the dictionaries folder `folder` until the
/// returned lock is dropped; waits while another operation on `id` holds it.
PackageLock lock_package(const std::filesystem::path& folder, const std::string& id);

}  // namespace brevane::host
