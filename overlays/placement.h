#pragma once
// The decision every overlay makes on every tick: hide where the user sees the control panel
// under the pointer, otherwise show directly behind the companion program's window when it is
// visible, or top-most.

#include "framework/geometry.h"

enum class OverlayPlacement {
    Hide,            // the user sees the panel under the pointer: hide, move nothing
    BehindCompanion, // show directly behind the companion window in the Z-order
    TopMost,         // show as a top-most window
};

// What the per-tick lookup of the companion window by its title found.
enum class CompanionState {
    Absent,
    Hidden,
    Visible,
};

// What the window system says of the companion's window, once one is found by its title. A
// companion the user cannot see counts as hidden: a minimised window is still visible to the
// window system (and sits at the bottom of the Z-order, where an overlay behind it would sink
// behind every window), and so is a cloaked one, on another virtual desktop.
CompanionState CompanionStateOf(bool visible, bool minimised, bool cloaked);

// What the window system finds under the pointer while it is inside the panel's rectangle.
enum class UnderPointer {
    Panel,        // the main window, the panel or one of its controls: the panel is in sight
    OtherWindow,  // a window that covers the panel there, such as a full-screen slideshow
};

// True when p is inside the panel's rectangle: left and top edges count as inside, right and
// bottom outside.
bool PointerOverPanel(Point p, const Rect& panelRect);

// Whether an overlay hides for the panel: only inside the panel's rectangle, and only where the
// panel is what the user sees there; over a window that covers the panel the overlay stays.
// askUnderPointer() asks the window system what is under the pointer; it is called only inside
// the rectangle, so that a tick anywhere else asks nothing.
template <typename AskUnderPointer>
bool HidesForPanel(bool insidePanelRect, AskUnderPointer askUnderPointer)
{
    return insidePanelRect && askUnderPointer() == UnderPointer::Panel;
}

// Z-order of a shown overlay: behind the companion only while it is visible.
OverlayPlacement ShownPlacement(CompanionState companion);

// The whole decision, with what the window system found under the pointer (read only inside the
// panel's rectangle). A window class that wants to skip the companion lookup on ticks that hide
// calls HidesForPanel first and ShownPlacement only when it is false.
OverlayPlacement DecidePlacement(Point p, const Rect& panelRect, UnderPointer under,
                                 CompanionState companion);

// Top-left corner of a width x height box centred on p, the halves truncated toward zero.
Point TopLeftCentredOn(Point p, int width, int height);
