#pragma once
// What every overlay window does on each tick: hide while the user sees the control panel under
// the pointer, otherwise show at its new place, directly behind the companion program's visible
// window or as a top-most window.
#include "framework/geometry.h"
#include "framework/wnd.h"

// The extended styles of every overlay: layered, and transparent to the mouse so that every
// click reaches the windows beneath. An overlay is not a program: it never becomes the active
// window (the system would otherwise hand it the activation, and the keyboard, when the user
// minimises or closes the window they work in), and as a tool window it has neither a taskbar
// button nor an Alt+Tab entry.
constexpr DWORD kOverlayExStyle =
    WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;

// Sizes a hidden overlay at set-up: to the screen origin with its new size, its place in the
// Z-order left alone, and without activating it (the dialog manager would otherwise hand the
// hidden overlay the activation of the user's window).
void SizeOverlayAtOrigin(CWnd& overlay, int cx, int cy);

// Gives the overlay a new size around its current centre, its place in the Z-order and its
// visibility left alone, without activating it.
void ResizeOverlayAroundCentre(CWnd& overlay, int cx, int cy);

// Hides the overlay; one that is hidden already is left alone.
void HideOverlay(CWnd& overlay);

// Hides the overlay when p is inside the panel's window rectangle and the panel is in sight
// there (not covered by another window); true when it hides. Only a pointer inside the
// rectangle costs a question to the window system.
bool HideOverPanel(CWnd& overlay, HWND hWndPanel, Point p);

// What a tick does with an overlay that is shown at its target and in its place already.
enum class WhenInPlace {
    Leave,       // nothing: no call
    PlaceAgain,  // the whole placement once more, for a window whose picture has changed
};

// Shows the overlay at target in its place in the Z-order, applying only what is not in place
// already: an overlay shown at target and in its place is not touched unless asked to be
// placed again. The overlay is not activated: it must never take the focus from the window the
// user works in, and an activated window would move to the top instead of staying behind the
// companion.
void ShowOverlayAt(CWnd& overlay, const Rect& target, WhenInPlace inPlace = WhenInPlace::Leave);

// The whole rule: hide over the panel in sight, else show at target.
void PlaceOverlay(CWnd& overlay, HWND hWndPanel, Point p, const Rect& target,
                  WhenInPlace inPlace = WhenInPlace::Leave);
