#pragma once
// Where the main window goes when the monitors change under it. A window left on a monitor that
// is gone (a projector unplugged) can be neither seen nor closed: it comes back onto the monitor
// nearest to it, keeping its size, moved just far enough to lie whole on that monitor's work
// area, so it reappears at the edge it left by. A window any part of which still lies on a
// monitor stays where the user put it.
#include <cstddef>

#include "framework/geometry.h"

struct MonitorArea {
    Rect monitor;  // the whole monitor, on the virtual screen
    Rect work;     // the part of it that taskbars and docked bars leave free
};

// The window's rectangle after the desk changed: `window` itself while any of it lies on one of
// the `count` monitors, or when there are none; otherwise the same size on the work area of the
// monitor nearest to it (the first listed of equally near ones). A window larger than that work
// area is put at its left or top edge, where its title bar and system menu are.
Rect WindowOnDesk(const Rect& window, const MonitorArea* monitors, std::size_t count);
