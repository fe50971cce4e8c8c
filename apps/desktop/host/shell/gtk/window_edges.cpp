/*
 * Turns the outer strip of the web view into resize handles by handling the view's motion and
 * press events. Both handlers ask `edge_under`, which first checks that the window is in a state
 * that allows resizing and then lets `edge_at` classify the point by plain arithmetic. A hit
 * returns TRUE, which ends the signal's emission, so handlers connected later and the view itself
 * do not get the event; a miss returns FALSE and the event goes on as usual. Nothing is remembered
 * between events.
 */
#include "window_edges.hpp"

namespace brevane::shell {
namespace {

// The band applies only while the window can be resized by hand.
bool band_active(GtkWindow* window) {
  if (!gtk_window_get_resizable(window) || gtk_window_is_maximized(window)) return false;
  // The widget has no GdkWindow until it is realized, so null counts as no band.
  GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(window));
  return surface != nullptr && (gdk_window_get_state(surface) &
                                (GDK_WINDOW_STATE_FULLSCREEN | GDK_WINDOW_STATE_TILED)) == 0;
}

// Coordinates and size are both the view's, not the window's. `edge` is written only when the
// result is true.
bool edge_under(GtkWidget* view, GtkWindow* window, double x, double y, GdkWindowEdge& edge) {
  return band_active(window) &&
         edge_at(static_cast<int>(x), static_cast<int>(y), gtk_widget_get_allocated_width(view),
                 gtk_widget_get_allocated_height(view), window_edge_band, edge);
}

const char* cursor_name(GdkWindowEdge edge) {
  switch (edge) {
    case GDK_WINDOW_EDGE_NORTH_WEST:
      return "nw-resize";
    case GDK_WINDOW_EDGE_NORTH:
      return "n-resize";
    case GDK_WINDOW_EDGE_NORTH_EAST:
      return "ne-resize";
    case GDK_WINDOW_EDGE_WEST:
      return "w-resize";
    case GDK_WINDOW_EDGE_EAST:
      return "e-resize";
    case GDK_WINDOW_EDGE_SOUTH_WEST:
      return "sw-resize";
    case GDK_WINDOW_EDGE_SOUTH:
      return "s-resize";
    case GDK_WINDOW_EDGE_SOUTH_EAST:
      return "se-resize";
  }
  return "default";
}

// Inside the band the move is kept from the web view, so its own cursor
// does not replace the resize cursor; leaving the band hands the cursor
// back to the view with the next move.
gboolean on_motion(GtkWidget* view, GdkEventMotion* event, gpointer data) {
  auto& app = *static_cast<HostApp*>(data);
  GdkWindowEdge edge{};
  // A drag begun in the page, such as a text selection, stays with the page when it crosses the
  // band.
  if ((event->state & GDK_BUTTON1_MASK) != 0 ||
      !edge_under(view, app.main.window, event->x, event->y, edge)) {
    return FALSE;
  }
  GdkCursor* cursor = gdk_cursor_new_from_name(gtk_widget_get_display(view), cursor_name(edge));
  gdk_window_set_cursor(event->window, cursor);
  if (cursor != nullptr) g_object_unref(cursor);
  return TRUE;
}

gboolean on_press(GtkWidget* view, GdkEventButton* event, gpointer data) {
  auto& app = *static_cast<HostApp*>(data);
  GdkWindowEdge edge{};
  // The second press of a double click also arrives as GDK_2BUTTON_PRESS; the type test keeps that
  // from starting another resize.
  if (event->button != 1 || event->type != GDK_BUTTON_PRESS ||
      !edge_under(view, app.main.window, event->x, event->y, edge)) {
    return FALSE;
  }
  gtk_window_begin_resize_drag(app.main.window, edge, static_cast<gint>(event->button),
                               static_cast<gint>(event->x_root), static_cast<gint>(event->y_root),
                               event->time);
  return TRUE;
}

}  // namespace

// With band 5 in an 800 × 600 window, `corner` is 20: (12, 3) is north-west, (300, 3) north, (797,
// 590) south-east, and (12, 12) is inside, because a corner still needs one coordinate within the
// band itself.
bool edge_at(int x, int y, int width, int height, int band, GdkWindowEdge& edge) {
  const int corner = 4 * band;
  const bool west = x < band;
  const bool east = x >= width - band;
  const bool north = y < band;
  const bool south = y >= height - band;
  if (!west && !east && !north && !south) return false;
  // A point in the band near a corner counts as that corner.
  const bool near_west = x < corner;
  const bool near_east = x >= width - corner;
  const bool near_north = y < corner;
  const bool near_south = y >= height - corner;
  // In a window narrower than two corners a point can be near both sides; the order of the tests
  // then decides, north-west first.
  if ((north && near_west) || (west && near_north)) {
    edge = GDK_WINDOW_EDGE_NORTH_WEST;
  } else if ((north && near_east) || (east && near_north)) {
    edge = GDK_WINDOW_EDGE_NORTH_EAST;
  } else if ((south && near_west) || (west && near_south)) {
    edge = GDK_WINDOW_EDGE_SOUTH_WEST;
  } else if ((south && near_east) || (east && near_south)) {
    edge = GDK_WINDOW_EDGE_SOUTH_EAST;
  } else if (north) {
    edge = GDK_WINDOW_EDGE_NORTH;
  } else if (south) {
    edge = GDK_WINDOW_EDGE_SOUTH;
  } else if (west) {
    edge = GDK_WINDOW_EDGE_WEST;
  } else {
    edge = GDK_WINDOW_EDGE_EAST;
  }
  return true;
}

void connect_window_edges(HostApp& app) {
  GtkWidget* view = GTK_WIDGET(app.main.view);
  gtk_widget_add_events(view, GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK);
  // The handlers keep a bare pointer to `app`, so it must outlive these connections.
  g_signal_connect(view, "motion-notify-event", G_CALLBACK(on_motion), &app);
  g_signal_connect(view, "button-press-event", G_CALLBACK(on_press), &app);
}

}  // namespace brevane::shell
