#pragma once
// The rule by which each overlay (a row of the harness's table, kOverlayModes) may be on screen
// in each mode (a row of kModeButtons): the soak checks every overlay through it.
#include <windows.h>

#include <string>
#include <vector>

#include "framework/geometry.h"
#include "harness/overlay_windows.h"

// What is wrong with the overlay in the given mode, a tick or two after the pointer came to rest
// at p; empty when nothing is. An overlay of another mode must be gone or hidden; its own mode's
// must be shown, except over the panel, where it must be hidden.
std::string OverlayFault(const OverlayMode& row, const TuvoProcess& tuvo, int modeRadio, Point p);

// The faults of every overlay, one line each.
std::string OverlayFaults(const TuvoProcess& tuvo, int modeRadio, Point p);
