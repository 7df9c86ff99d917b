#pragma once
// Finding the program's overlay windows from outside, and waiting for a tick or two to show
// them where the rules put them.
#include <windows.h>

#include <ostream>
#include <string>

#include "framework/geometry.h"
#include "harness/tuvo_process.h"

// The pointer highlight, by its title; null while there is none.
HWND FindPointerHighlight(const TuvoProcess& tuvo);
// The lens: the program's layered dialog with neither owner nor title.
HWND FindLens(const TuvoProcess& tuvo);
// The trail window: the one layered popup the main window owns (the panel is its parent; the
// other overlays are top-level windows of their own). Null unless there is exactly one.
HWND FindRibbon(const TuvoProcess& tuvo);

// The mode buttons in the radio group's order, "OFF" first.
extern const int kModeRadios[4];
// The checked mode button's id, or 0 unless exactly one is checked.
int CheckedRadio(const TuvoProcess& tuvo);
// Waits (a few ticks at most) until the mode's overlay shows and no other does ("OFF": none).
bool ShowsOnlyTheOverlayOf(const TuvoProcess& tuvo, int radioId);

// A width x height box centred on p, the halves truncated toward zero.
Rect BoxCentredOn(Point p, int width, int height);

// The highlight's diameter at the size it starts with, at the screen's scaling (81 pixels at 96
// DPI; the tests of a scaled screen check that size by their own table).
int HighlightDiameter();

// Where the lens shows with the pointer at p, at the size it has on this desk at the share the
// panel starts with (LensOnThisDesk: 600 x 337 on the suite's 1920 x 1080 screen, so 300 and
// 168 pixels left of and above the pointer).
Rect LensAt(Point p);

// A point as "x,y", for a failure message.
std::string Where(Point p);

// The middle of a rectangle, the halves truncated toward zero.
Point CentreOf(const Rect& r);

// Waits (a few ticks at most) until the window shows with exactly this rectangle.
bool ShowsSoonAt(HWND window, const Rect& expected);
// Waits (a few ticks at most) until the window shows centred on p by the truncated halves of
// its own size.
bool ShowsCentredOn(HWND window, Point p);

// What keeps the window's region from being a disc that fills its d x d window (the ellipse's
// box one pixel short of the window, the middle of each side inside, the corners outside);
// empty when it is one.
std::string DiscRegionFault(HWND window, int d);

// Where a window is and where the pointer is, for a failure message.
std::string PlaceOf(HWND window);

// Waits (a few ticks at most) until the window is hidden.
bool HidesSoon(HWND window);

// One tick of the window's follow timer (WM_TIMER 101), run by the time this returns; false
// when the program did not answer within a few seconds.
bool SendTick(HWND window);
// A few ticks in a row (SendTick): for a state that must last, instead of a wait that a busy
// machine may fill with no tick at all. False as soon as one was not answered.
bool SendFewTicks(HWND window);

// Puts the pointer at p and has the window tick until the pointer is still there after a tick:
// under Wine a late motion event of an earlier move can put the pointer back once in a while.
// False if it did not stay, or the program did not answer.
bool PointAndTick(HWND window, Point p);

// Moves the pointer to p (and sees it stay there), then chooses the mode by its radio button.
void ChooseModeAt(const TuvoProcess& tuvo, int radioId, Point p);
// Chooses "Deka" with the pointer at p: the lens once it shows there (LensAt), else null.
HWND ChooseDekaAndSeeTheLensAt(const TuvoProcess& tuvo, Point p);

// The panel's four modes in the order of their buttons: the name the button shows, its radio
// button, and the line its click handler writes to the trace.
struct ModeButton {
    const char* name;
    int radioId;
    const wchar_t* clickTrace;
};
extern const ModeButton kModeButtons[4];
// The row of the mode with this radio button; null for any other.
const ModeButton* ModeButtonOf(int radioId);
// The name of the mode with this radio button, "none" for any other (no button checked).
const char* ModeName(int radioId);

// How long an overlay's window lives.
enum class Presence {
    ExistsOnlyInItsMode,   // made when its mode is chosen, destroyed when another is
    VisibleOnlyInItsMode,  // lives as long as the panel, hidden outside its mode
};

// The program's overlays, one row each: the mode that shows it, how it is found from outside,
// which window's WM_TIMER 101 is its tick (the panel's for the ribbon, which moves on the
// panel's beat), and how long its window lives. The tests run once per overlay take the rows
// as their parameter; the soak drives and checks every overlay through them.
struct OverlayMode {
    const char* mode;     // the mode's name on the panel
    int radioId;          // its radio button
    const char* overlay;  // the overlay's name, for a failure message
    Presence presence;
    HWND (*find)(const TuvoProcess& tuvo);
    HWND (*ticker)(const TuvoProcess& tuvo);  // null while there is nothing to tick
};
extern const OverlayMode kOverlayModes[3];
// The row of the mode with this radio button; that of "Ribbon" for any other.
const OverlayMode& OverlayOfMode(int radioId);
void PrintTo(const OverlayMode& o, std::ostream* os);
// Names each run of a test by its mode.
struct OverlayModeName {
    template <typename ParamInfo>
    std::string operator()(const ParamInfo& info) const
    {
        return info.param.mode;
    }
};

// The overlay of a mode, and the window whose timer ticks it.
struct TickedOverlay {
    HWND overlay = nullptr;
    HWND ticker = nullptr;
};

// Chooses the mode with the pointer at p (ChooseModeAt) and finds its overlay once it shows;
// overlay is null if none showed.
TickedOverlay ChooseModeAndFindOverlay(const TuvoProcess& tuvo, int radioId, Point p);
