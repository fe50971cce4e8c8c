/*
 * Shows a file in the file manager or opens an issued PDF, in both cases after checking the path
 * on disk. Showing first tries a D-Bus call and falls back to starting xdg-open on the containing
 * folder. Opening resolves links, then demands that the real file be a PDF and either lie in an
 * issues folder or be a recorded issue file. GLib errors are turned into plain text or cleared
 * before each function returns.
 */
#include "library/file_manager.hpp"

#include <gio/gio.h>
#include <sys/stat.h>

#include <memory>
#include <string>

#include "library/recorded_issues.hpp"

namespace brevane::host {
namespace {

namespace fs = std::filesystem;

constexpr const char* file_manager_name = "org.freedesktop.FileManager1";
constexpr const char* file_manager_object = "/org/freedesktop/FileManager1";

// Lets unique_ptr drop its GObject reference on every way out.
struct UnrefObject {
  void operator()(gpointer object) const { g_object_unref(object); }
};

// The text is copied before g_clear_error frees it; the caller's pointer is null afterwards.
std::string take_message(GError*& error) {
  std::string text = error != nullptr ? error->message : "unknown error";
  g_clear_error(&error);
  return text;
}

core::Result<fs::path> absolute_path(const fs::path& path) {
  // Arguments and URIs are built from C strings, which end at the first NUL, so such a path would
  // be cut short and name something else.
  if (path.native().find('\0') != std::string::npos)
    return core::fail(std::string("path contains a NUL character"));
  std::error_code error;
  fs::path absolute = fs::absolute(path, error);
  if (error) return core::fail(error.message());
  // "/a/b/" names the folder b, like "/a/b".
  if (!absolute.has_filename() && absolute.has_relative_path()) absolute = absolute.parent_path();
  return absolute;
}

// Starts `program` with the one argument `argument`, looked up on PATH and
// left to run on its own (GLib's intermediate child means no zombie).
core::Result<void> start_detached(const char* program, const fs::path& argument) {
  gchar* argv[] = {const_cast<gchar*>(program), const_cast<gchar*>(argument.c_str()), nullptr};
  GError* error = nullptr;
  const auto flags = static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL |
                                              G_SPAWN_STDIN_FROM_DEV_NULL);
  // Success means only that the program was started; what it does afterwards is not reported.
  if (!g_spawn_async(nullptr, argv, nullptr, flags, nullptr, nullptr, nullptr, &error))
    return core::fail(take_message(error));
  return {};
}

// Asks the session's file manager to show `path` selected. A connection of
// its own, so a bus that goes away never ends the program.
bool show_items_over_dbus(const fs::path& path) {
  GError* error = nullptr;
  gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (address == nullptr) {
    g_clear_error(&error);
    return false;
  }
  // The message bus flag makes GLib introduce itself to the bus, which must happen before other
  // calls are accepted.
  std::unique_ptr<GDBusConnection, UnrefObject> bus(g_dbus_connection_new_for_address_sync(
      address,
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error));
  g_free(address);
  if (!bus) {
    g_clear_error(&error);
    return false;
  }
  // This needs an absolute path, which is why reveal_in_explorer calls absolute_path first.
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, &error);
  if (uri == nullptr) {
    g_clear_error(&error);
    return false;
  }
  GVariantBuilder uris;
  g_variant_builder_init(&uris, G_VARIANT_TYPE("as"));
  g_variant_builder_add(&uris, "s", uri);
  g_free(uri);
  // The call consumes the floating arguments, and g_variant_new consumes the builder, so neither
  // is freed here. It waits for a reply up to the default timeout; an error or a timeout gives
  // null, and the caller then opens the folder.
  GVariant* reply = g_dbus_connection_call_sync(
      bus.get(), file_manager_name, file_manager_object, file_manager_name, "ShowItems",
      g_variant_new("(ass)", &uris, ""), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
  g_dbus_connection_close_sync(bus.get(), nullptr, nullptr);
  if (reply == nullptr) {
    g_clear_error(&error);
    return false;
  }
  g_variant_unref(reply);
  return true;
}

// True when `file` lies, at any depth, inside a folder whose name ends in
// " Issues" and that stands directly inside `exports`; both are resolved.
bool in_issues_folder(const fs::path& file, const fs::path& exports) {
  // This compares text only, which is why both paths must be resolved. With exports at /x/Exports,
  // the file /x/Exports/Pilot Issues/a/b.pdf gives "Pilot Issues/a/b.pdf", while a file outside
  // gives a path starting with "..".
  const fs::path inside = file.lexically_relative(exports);
  if (inside.empty()) return false;
  auto part = inside.begin();
  const std::string folder = part->native();
  constexpr std::string_view suffix = " Issues";
  // The size test demands a title before the suffix: a folder named just " Issues" has 7
  // characters, no more than the suffix, and is refused.
  if (folder == ".." || folder.size() <= suffix.size() || !folder.ends_with(suffix)) return false;
  // At least two parts are needed, the folder and something in it; the issues folder itself has
  // one.
  return std::distance(part, inside.end()) >= 2;
}

}  // namespace

bool has_pdf_extension(const fs::path& path) {
  const std::string name = path.filename().native();
  if (name == "..") return false;
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return false;
  const std::string_view extension = std::string_view(name).substr(dot + 1);
  // Setting bit 0x20 turns an upper-case ASCII letter into its lower-case form: 'P' is 0x50 and
  // becomes 0x70, 'p'. No other byte but 'p' itself gives that value.
  return extension.size() == 3 && (extension[0] | 0x20) == 'p' && (extension[1] | 0x20) == 'd' &&
         (extension[2] | 0x20) == 'f';
}

core::Result<void> reveal_in_explorer(const fs::path& path) {
  struct ::stat status {};
  if (::stat(path.c_str(), &status) != 0) return core::fail(std::string("It is no longer there."));
  auto absolute = absolute_path(path);
  if (!absolute) return core::fail("could not open the file location: " + absolute.error());
  if (show_items_over_dbus(*absolute)) return {};
  // Without a file manager on the bus nothing can select the item; its
  // folder is opened instead.
  fs::path folder = absolute->parent_path();
  if (folder.empty()) folder = *absolute;
  if (auto started = start_detached("xdg-open", folder); !started)
    return core::fail("could not open the file location: " + started.error());
  return {};
}

core::Result<void> open_pdf_in_viewer(const fs::path& path, const fs::path& exports_dir,
                                      const std::vector<fs::path>& recorded) {
  if (!has_pdf_extension(path))
    return core::fail(std::string("Only PDF files can be opened this way."));
  if (path.native().find('\0') != std::string::npos)
    return core::fail(std::string("could not open the PDF: path contains a NUL character"));
  struct ::stat status {};
  if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
    return core::fail(std::string("It is no longer there."));
  std::error_code error;
  // From here on the resolved file is what is judged and opened, so a link cannot pass the checks
  // under one name and open another.
  const fs::path file = fs::canonical(path, error);
  if (error) return core::fail("could not open the PDF: " + error.message());
  // A failure here does not end the call; `error` stays set, which rules out the folder test below
  // and leaves only the recorded files.
  const fs::path exports = fs::weakly_canonical(exports_dir, error);
  // A recorded issue file counts as it stands, never through a link.
  struct ::stat entry {};
  const bool recorded_file = ::lstat(path.c_str(), &entry) == 0 && S_ISREG(entry.st_mode) &&
                             is_recorded_issue_file(path, recorded);
  // The extension is tested again on the resolved file: a link named a.pdf that leads to b.txt
  // passed the first test and is refused here.
  if (!has_pdf_extension(file) || !(recorded_file || (!error && in_issues_folder(file, exports))))
    return core::fail(std::string("Only issued revisions can be opened this way."));
  if (auto started = start_detached("xdg-open", file); !started)
    return core::fail("could not open the PDF: " + started.error());
  return {};
}

}  // namespace brevane::host
