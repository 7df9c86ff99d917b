#pragma once
// Sizes given in pixels of a 96-DPI screen, at the DPI of the monitor that shows them.
// Portable: no platform header.

// The DPI at which a size in pixels is what it says: 100 % scaling.
constexpr int kBaseDpi = 96;

// A DPI the system reported, or 96 where it reported none (zero or less).
int UsableDpi(int dpi);

// pixels * dpi / 96, rounded to the nearest pixel with halves away from zero, as the window
// system's MulDiv rounds. Always from the 96-DPI figure: a move to another monitor and back gives
// the size it started with.
int ScaleToDpi(int pixelsAt96, int dpi);
