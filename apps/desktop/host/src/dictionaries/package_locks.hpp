#pragma once
/// One lock per package id, so that two operations on the same dictionary or
/// thesaurus (two installs, or an install and an uninstall) never share its
/// staging and final folders at once, while different ids run side by side.

#include <mutex>
#include <string>

namespace brevane::host {

/// Holds the lock of `id` until the returned lock is dropped; waits while
/// another operation on `id` holds it.
std::unique_lock<std::mutex> lock_package(const std::string& id);

}  // namespace brevane::host
