#include "window.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "bridge.hpp"
#include "page_process.hpp"
#include "scheme.hpp"
#include "web_process.hpp"
#include "window_controls.hpp"
#include "window_edges.hpp"

namespace brevane::shell {
namespace {

// Local storage and the rest of the web view's profile persist between runs
// in the user's own folders, not in WebKit's per-program default.
WebKitWebContext* create_web_context(const std::string& identifier) {
  gchar* data = g_build_filename(g_get_user_data_dir(), identifier.c_str(), "webview", nullptr);
  gchar* cache = g_build_filename(g_get_user_cache_dir(), identifier.c_str(), "webview", nullptr);
  WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
      "base-data-directory", data, "base-cache-directory", cache, nullptr);
  g_free(data);
  g_free(cache);
  WebKitWebContext* context = webkit_web_context_new_with_website_data_manager(manager);
  g_object_unref(manager);
  return context;
}

WebKitSettings* create_settings() {
  WebKitSettings* settings = webkit_settings_new();
  // The inspector is for development builds only.
#ifdef NDEBUG
  webkit_settings_set_enable_developer_extras(settings, FALSE);
#else
  webkit_settings_set_enable_developer_extras(settings, TRUE);
#endif
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  webkit_settings_set_enable_back_forward_navigation_gestures(settings, FALSE);
  if (needs_software_rendering("/dev/dri")) {
    webkit_settings_set_hardware_acceleration_policy(settings,
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }
  return settings;
}

// The page stays on its own origin: a link or script that tries to leave it
// (or open a new window) is refused. Blob documents of the page's own origin
// (PDF previews in a frame) and empty frames may load; the bridge answers
// none of them, since it trusts only the page served from the scheme.
bool may_navigate_to(std::string_view uri) {
  return is_ui_address(uri) || (uri.starts_with("blob:") && is_ui_address(uri.substr(5))) ||
         uri == "about:blank" || uri == "about:srcdoc";
}

gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                          WebKitPolicyDecisionType type, gpointer) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(navigation);
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const char* uri = webkit_uri_request_get_uri(request);
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION || uri == nullptr ||
      !may_navigate_to(uri)) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  return FALSE;
}

// The page has no permission for message boxes: alert, confirm, prompt and
// the before-unload question are answered as dismissed, without a box.
gboolean on_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer) {
  if (webkit_script_dialog_get_dialog_type(dialog) == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM) {
    webkit_script_dialog_confirm_set_confirmed(dialog, FALSE);
  }
  return TRUE;
}

// A page that goes away (reload, crash) takes its listeners with it, so a
// dead listener never holds the window open, and its peer links, which
// nobody drives any more.
void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
  if (event != WEBKIT_LOAD_STARTED) return;
  auto& app = *static_cast<HostApp*>(data);
  app.listeners.clear();
  app.peers.close_all();
}

// The window's title follows the page's own (the script's name, marked while
// it is unsaved), so the task bar and window switcher name the script; a page
// without a title leaves the program's.
void on_title_changed(WebKitWebView* view, GParamSpec*, gpointer data) {
  auto& app = *static_cast<HostApp*>(data);
  if (app.main.window == nullptr) return;
  const gchar* title = webkit_web_view_get_title(view);
  gtk_window_set_title(app.main.window, title != nullptr && *title != '\0'
                                            ? title
                                            : app.context.windows.front().title.c_str());
}

// The window icon is the program's themed icon, found first among the icons
// installed beside it (share/icons next to its bin/ folder: a release, the
// system package or a build tree), else in the user's and the system's icon
// folders. Without one the window simply has no icon.
void set_window_icon(GtkWindow* window, const std::string& identifier) {
  if (gchar* program = g_file_read_link("/proc/self/exe", nullptr)) {
    gchar* bin = g_path_get_dirname(program);
    gchar* icons = g_build_filename(bin, "..", "share", "icons", nullptr);
    gtk_icon_theme_prepend_search_path(gtk_icon_theme_get_default(), icons);
    g_free(icons);
    g_free(bin);
    g_free(program);
  }
  gtk_window_set_icon_name(window, identifier.c_str());
}

int pixels(double logical) {
  return static_cast<int>(std::lround(logical));
}

// The default size, shrunk to the work area of the monitor the window opens
// on (the primary one, else the first) so that a small screen shows the
// whole window, edges and all; never below the minimum size.
std::pair<int, int> fitted_default_size(const WindowSettings& settings) {
  int width = pixels(settings.width);
  int height = pixels(settings.height);
  if (GdkDisplay* display = gdk_display_get_default()) {
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    if (monitor == nullptr && gdk_display_get_n_monitors(display) > 0) {
      monitor = gdk_display_get_monitor(display, 0);
    }
    if (monitor != nullptr) {
      GdkRectangle area{};
      gdk_monitor_get_workarea(monitor, &area);
      if (area.width > 0) width = std::min(width, area.width);
      if (area.height > 0) height = std::min(height, area.height);
    }
  }
  return {std::max(width, pixels(settings.min_width)),
          std::max(height, pixels(settings.min_height))};
}

}  // namespace

void open_main_window(HostApp& app) {
  const WindowSettings& settings = app.context.windows.front();
  WebKitWebContext* context = create_web_context(app.context.identifier);
  register_ui_scheme(context, app);

  WebKitUserContentManager* content = webkit_user_content_manager_new();
  install_command_bridge(app, content);

  WebKitSettings* web_settings = create_settings();
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context,
                                            "user-content-manager", content, "settings",
                                            web_settings, nullptr));
  // The view holds its own references from here on.
  g_object_unref(web_settings);
  g_object_unref(content);
  g_object_unref(context);
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
  g_signal_connect(view, "script-dialog", G_CALLBACK(on_script_dialog), nullptr);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), &app);
  g_signal_connect(view, "notify::title", G_CALLBACK(on_title_changed), &app);

  auto* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  gtk_window_set_title(window, settings.title.c_str());
  gtk_window_set_role(window, settings.label.c_str());
  gtk_window_set_decorated(window, settings.decorated);
  gtk_window_set_resizable(window, settings.resizable);
  const auto [width, height] = fitted_default_size(settings);
  gtk_window_set_default_size(window, width, height);
  GdkGeometry limits{};
  limits.min_width = pixels(settings.min_width);
  limits.min_height = pixels(settings.min_height);
  gtk_window_set_geometry_hints(window, nullptr, &limits, GDK_HINT_MIN_SIZE);
  if (settings.centered) gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  set_window_icon(window, app.context.identifier);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));

  app.main = MainWindow{window, view};
  // The edges first: a press there resizes and never reaches the page.
  connect_window_edges(app);
  connect_window_controls(app);
  watch_web_process(app, std::string(ui_origin) + "/" + settings.page);

  webkit_web_view_load_uri(view, app.page.address.c_str());
  gtk_widget_show_all(GTK_WIDGET(window));
  if (settings.focused) gtk_widget_grab_focus(GTK_WIDGET(view));
}

}  // namespace brevane::shell
