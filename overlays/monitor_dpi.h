#pragma once
// The DPI of the monitor an overlay is on. The program declares itself aware of each monitor's
// DPI, so the system hands it physical pixels everywhere and the overlays scale their own sizes.
// The per-monitor query (Windows 8.1 and later) is bound at the first call; where it is missing
// the answer is the system's one DPI, which every monitor then shares.
#include <windows.h>

#include "framework/geometry.h"

namespace MonitorDpi {

// The DPI of the monitor that shows p, or of the nearest one.
int AtPoint(Point p);

// The DPI of the monitor that shows most of the window.
int OfWindow(HWND hWnd);

}  // namespace MonitorDpi
