#pragma once
/// The program's one window: a GTK window holding the web view that shows
/// the compiled-in user interface.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

#include "embedded_files.hpp"

namespace brevane::shell {

/// How the main window is created. Sizes are logical pixels.
struct WindowSettings {
  std::string title = "Brevane";
  int width = 1440;
  int height = 900;
  int min_width = 920;
  int min_height = 640;
};

/// The window and its web view; both are owned by GTK (destroying the window
/// destroys the view).
struct MainWindow {
  GtkWindow* window = nullptr;
  WebKitWebView* view = nullptr;
};

/// Creates the web context (its data kept under the user's data and cache
/// folders, named by the application identifier), registers the page's
/// scheme serving `files` and the command bridge, creates and shows the
/// window centred, and starts loading the page. `files` must outlive the
/// window.
MainWindow open_main_window(const WindowSettings& settings, const EmbeddedFileTable& files);

}  // namespace brevane::shell
