#pragma once
/// `HostApp`: the running desktop program as the shell holds it: the
/// compiled-in context, the one window, the page's event listeners and peer
/// links, and the managed update state. One value lives in `run` for the whole event loop;
/// every signal handler and host function reaches it by reference, on the
/// main thread only.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdint>
#include <string>
#include <utility>

#include "app_config.hpp"
#include "brevane/host/update_state.hpp"
#include "event_listeners.hpp"
#include "page_process.hpp"
#include "peer_link.hpp"
#include "user_gesture.hpp"

namespace brevane::shell {

/// The window and its web view; both are owned by GTK (destroying the window
/// destroys the view). Null before the window exists and after it is gone.
struct MainWindow {
  GtkWindow* window = nullptr;
  WebKitWebView* view = nullptr;
};

/// The last primary-button press on the page, where a title-bar drag starts.
struct LastPress {
  GdkDevice* device = nullptr;  ///< not owned; valid while the display is open
  int root_x = 0;
  int root_y = 0;
  std::uint32_t time = GDK_CURRENT_TIME;
  bool recorded = false;
};

/// The page's web process: where the page is loaded from, the ends of its
/// process so far, whether the program gave up on it, and whether the page
/// last said it holds typing that no recovery copy or save has kept yet.
struct PageProcess {
  std::string address;
  PageRestarts restarts;
  bool gave_up = false;
  bool unkept_changes = false;
};

struct HostApp;

/// The page's peer-link events for `app` (defined with the peer plug-in).
PeerLinkEvents peer_page_events(HostApp& app);

/// Everything the shell's callbacks share.
struct HostApp {
  /// Takes the finished context; everything else starts empty.
  explicit HostApp(AppContext built) : context(std::move(built)), peers(peer_page_events(*this)) {}
  HostApp(const HostApp&) = delete;
  HostApp& operator=(const HostApp&) = delete;

  AppContext context;
  /// The Content-Security-Policy header of every served file: the configured
  /// policy with the compiled-in scripts' hash sources.
  std::string page_policy;
  /// A random text only the script injected into the top frame knows; a
  /// message without it comes from elsewhere (a sub-frame) and is refused.
  std::string bridge_token;
  MainWindow main;
  PageProcess page;
  EventListeners listeners;
  /// The page's native peer links; they end with the page, like its listeners.
  PeerLinks peers;
  host::Updates updates;
  LastPress last_press;
  /// The writer's last real key or button press on the page, which lets the
  /// page read the clipboard once.
  UserGesture gesture;
  int last_width = 0;  ///< the window's size as last reported to the page
  int last_height = 0;
  /// Set only under `--smoke-test --hold`: the path the open and save dialogs
  /// answer with instead of showing (from BREVANE_TEST_DIALOG_PATH), so an
  /// end-to-end test can drive them. Empty in every ordinary run.
  std::string test_dialog_path;
  /// Set only under `--smoke-test --hold`: native messages are reported on
  /// standard output and answered at once instead of waiting for a click.
  bool test_answers_messages = false;
  /// The absolute path of the file named on the command line, which the page
  /// opens once it has started (`launchFile`); empty for none.
  std::string launch_file;
};

}  // namespace brevane::shell
