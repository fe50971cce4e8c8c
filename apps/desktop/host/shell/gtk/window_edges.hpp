#pragma once
/// Resizing the undecorated window by its edges. Without a system frame the
/// window manager offers no border to grab, so the shell keeps a thin band
/// along the window's edges where the pointer shows a resize cursor and a
/// press starts the window manager's resize; the page never sees presses or
/// moves in that band.

#include "host_app.hpp"

namespace brevane::shell {

/// The width of the band, in logical pixels.
inline constexpr int window_edge_band = 5;

/// The edge or corner a point (x, y) of a width × height window lies on,
/// within `band` of its border; false when it lies inside. Corners take a
/// band four times as long along each side, so they are easy to hit.
bool edge_at(int x, int y, int width, int height, int band, GdkWindowEdge& edge);

/// Connects the band to `app`'s window and view. Call once, after
/// `app.main` is set and before the other press handlers are connected.
void connect_window_edges(HostApp& app);

}  // namespace brevane::shell
