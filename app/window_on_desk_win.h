#pragma once
// The platform's side of bringing a window back onto the desk (window_on_desk.h): the monitors
// and their work areas as the system reports them now, and the move.
#include <windows.h>

#include "framework/geometry.h"

// Moves a shown top-level window that lies on no monitor any more onto the nearest one, keeping
// its size, its place in the Z-order and the activation. A minimised window is left alone: it
// lies off every monitor on purpose. True when it moved, with its new rectangle in *placed.
bool MoveOntoDesk(HWND window, Rect* placed);
