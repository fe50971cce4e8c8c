#pragma once
/// The compiled-in configuration of the desktop program: identity, the one
/// window, the content security policy, the plug-in settings, the
/// compiled-in user-interface files and the permitted host functions.
///
/// Nothing here is read from files, nor from the environment but for the
/// test-build signaling address below; the context is built once, on a thread
/// of its own with a large stack, before any window exists, and only read
/// afterwards. Pure: no GTK, no WebKit.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "brevane/core/result.hpp"
#include "brevane/json/json_value.hpp"

#include "embedded_files.hpp"
#include "permissions.hpp"

namespace brevane::shell {

/// The product name, also the window's title.
inline constexpr const char* product_name = "Brevane";

/// The running program's version, the top CMake project's, compiled into the
/// program itself (shell/product_version.cpp) so that a program of another
/// version needs only that file built again.
extern const char* const product_version;

/// Names the per-user folders of the program and of its web view.
inline constexpr const char* app_identifier = "app.brevane.desktop";

/// The address of the collaboration signaling service, from the build setting
/// the user interface's signaling endpoint is made from.
inline constexpr const char* signaling_origin = BREVANE_SIGNALING_ORIGIN;

/// How a window is created. Sizes are logical pixels.
struct WindowSettings {
  std::string label = "main";        ///< the name its permissions are granted under
  std::string page = "index.html";   ///< the compiled-in file it loads first
  std::string title = product_name;  ///< the native title
  double width = 1440;
  double height = 900;
  double min_width = 920;
  double min_height = 640;
  bool centered = true;
  bool decorated = false;  ///< no system frame: the page draws its title bar
  bool resizable = true;
  bool focused = true;
};

/// Everything the shell needs to know about this program.
struct AppContext {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::vector<WindowSettings> windows;  ///< exactly one: "main"
  /// The signaling service's origin of this run (`run_signaling_origin`): the
  /// one the policy admits and the page is told.
  std::string signaling_endpoint;
  /// The content security policy as configured: seven directives joined by
  /// "; ". The served header adds the script hash sources.
  std::string content_security_policy;
  /// Plug-in name → its settings; one entry, "updater".
  json::JsonObject plugin_settings;
  const EmbeddedFileTable* files = nullptr;  ///< the compiled-in user interface (not copied)
  HostPermissionTable permissions;
};

/// True for "ws://127.0.0.1:PORT" with a port from 1 to 65535: the only other
/// signaling origin a test build may be pointed at.
bool is_loopback_signaling_origin(std::string_view origin);

/// The signaling origin of this run: `signaling_origin`, or, in a build made
/// with BREVANE_TEST_SIGNALING, BREVANE_TEST_SIGNALING_ENDPOINT when it is
/// set and a loopback origin, so that an end-to-end test can run the service
/// on a port it chose. A value of another form is named on standard error and
/// not used.
std::string run_signaling_origin();

/// Builds the context from constants, with `files` as the page's files.
AppContext build_app_context(const EmbeddedFileTable& files);

/// Builds the context on a thread of its own with an 8 MiB stack and waits
/// for it. The thread cannot be started: "unable to create thread with 8MiB
/// stack: {reason}" on standard error and exit code 101. Building fails: a
/// line saying that the application context failed during its creation, on
/// standard error, and exit code 101. Returns only with a finished context.
AppContext build_app_context_on_thread(const EmbeddedFileTable& files);

/// The stack size of the context thread: 8 MiB.
inline constexpr std::size_t context_thread_stack_size = 8u * 1024u * 1024u;

/// The settings of the self-update facility, read from the "updater" entry.
struct UpdaterSettings {
  std::vector<std::string> endpoints;  ///< release manifest addresses ("…/latest.json")
  std::string pubkey;                  ///< Base64 of the two-line minisign public-key file
  std::string install_mode;            ///< "passive"
};

/// Reads the "updater" entry of `context`; fails with a message when it is
/// missing or malformed (a build fault).
core::Result<UpdaterSettings> updater_settings(const AppContext& context);

/// The window settings labelled `label`, or null.
const WindowSettings* find_window_settings(const AppContext& context, std::string_view label);

}  // namespace brevane::shell
