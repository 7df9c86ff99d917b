#pragma once
// Where the trail arithmetic puts the real trail window, for tests that look at it from outside.
#include <windows.h>

#include <initializer_list>
#include <vector>

#include "framework/geometry.h"
#include "harness/screen_capture.h"
#include "harness/tuvo_process.h"
#include "ribbon/trail_geometry.h"

// The panel's ribbon settings: line only, drawn as a curve, 5 points wide, red, 70 percent.
extern const TrailStyle kPanelStyle;

// The vertical resolution of a memory context, as the program's drawing surface reports it.
int SurfaceDpi();

// A history of positions, newest first, the oldest one repeated to fill every entry.
TrailPoints History(std::initializer_list<Point> newestFirst);

// The frame the trail arithmetic gives for this history on the window's actual size.
TrailFrame ExpectedFrame(HWND ribbon, const TrailPoints& history);

// Waits until the trail window shows with its top-left corner at origin.
bool ShownAt(HWND ribbon, Point origin, DWORD timeoutMs = 3000);

// Centred on p by the truncated halves of the window's actual size.
Point CentredOrigin(HWND ribbon, Point p);

// The trail's red as the screen shows it (no compositor blends the window's opacity here).
bool IsTrailRed(COLORREF c);
// True when a trail-red pixel lies within `radius` of p.
bool RedNear(const ScreenCapture& shot, Point p, int radius);

// Chooses "Ribbon" with the pointer resting at the trail's start (put there before the program
// started, so the history holds only it), stops the panel's timer and has the panel tick once
// with the pointer at each of `then` in turn. False when a step failed.
bool DrawTrailThrough(const TuvoProcess& tuvo, HWND ribbon, Point start,
                      std::initializer_list<Point> then);

// The trail's vertices in screen coordinates, with the frame shown at its origin: the curve
// passes through them.
std::vector<Point> TrailVerticesOnScreen(HWND ribbon, const TrailFrame& frame);
