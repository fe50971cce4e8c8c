/*
 * Turns the given path into an absolute one with a resolved parent folder, then hands it to GIO.
 * Every check comes before the GIO call, so a refused path never reaches the trash.
 */
#include "library/trash.hpp"

#include <gio/gio.h>

#include <memory>

namespace brevane::host {
namespace {

namespace fs = std::filesystem;

struct UnrefObject {
  void operator()(gpointer object) const { g_object_unref(object); }
};

}  // namespace

core::Result<void> move_to_trash(const fs::path& path) {
  std::error_code error;
  fs::path absolute = fs::absolute(path, error);
  if (error) return core::fail(error.message());
  // "/a/b/" names the folder b, like "/a/b".
  if (!absolute.has_filename() && absolute.has_relative_path()) absolute = absolute.parent_path();
  // The last component is joined on unresolved below, so "." or ".." there would name a folder
  // other than the entry meant. The root has no entry to move.
  if (!absolute.has_filename() || absolute.filename() == "." || absolute.filename() == ".." ||
      absolute.parent_path() == absolute)
    return core::fail(std::string("the path has no parent folder"));
  const fs::path parent = fs::canonical(absolute.parent_path(), error);
  if (error) return core::fail(error.message());
  const fs::path target = parent / absolute.filename();

  std::unique_ptr<GFile, UnrefObject> file(g_file_new_for_path(target.c_str()));
  GError* failure = nullptr;
  if (!g_file_trash(file.get(), nullptr, &failure)) {
    // The text is copied before g_clear_error frees it.
    std::string description = failure != nullptr ? failure->message : "unknown error";
    g_clear_error(&failure);
    return core::fail(std::move(description));
  }
  return {};
}

}  // namespace brevane::host
