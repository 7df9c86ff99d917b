#pragma once
// The desk a test runs on, as the system reports it: its monitors, the places on them a test
// visits, and, on a desk of several monitors made by the test session, requests to change it
// (a projector switched off and on, the primary moved) that a script outside Wine carries out.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "deka/lens_size.h"
#include "framework/geometry.h"

struct DeskMonitor {
    Rect rect;
    Rect work;  // the part that taskbars and docked bars leave free
    bool primary = false;
    std::wstring device;  // \\.\DISPLAYn, for changing its mode
};

// The suite's own desk, which the tests' places are laid out on: one 1920 x 1080 screen at 96
// DPI, no taskbar. Any other desk (a user's Windows) has its places mapped onto it (OnThisDesk).
constexpr int kSuiteDeskWidth = 1920;
constexpr int kSuiteDeskHeight = 1080;

// The primary monitor's work area: its rectangle less the taskbar and other docked bars.
Rect WorkArea();
// The screen's scaling as programs that are aware of it see it (96 is 100 %).
int SystemDpi();
// A place laid out for the suite's desk, at the same share of this desk's work area: the same
// place on the suite's desk, where the work area is the whole 1920 x 1080 screen.
Point OnThisDesk(Point onSuiteDesk);
Rect OnThisDesk(const Rect& onSuiteDesk);
RECT OnThisDesk(const RECT& onSuiteDesk);
// SetCursorPos to a place laid out for the suite's desk (OnThisDesk).
void SetCursorPosOnThisDesk(int x, int y);
// The lens's size on this desk at the share the panel starts with (600 x 337 on the suite's).
LensSize LensOnThisDesk();

// The version of Wine the tests run under; null on Windows. Read once, from ntdll.
const char* WineVersion();

// What a test needs of the platform or the desk: each is empty where it is there, else the
// reason the test skips, naming what is missing (SKIP_UNLESS in harness/needs.h).
std::string NeedsTwoMonitors();
// Windows itself, for what Wine does not do as Windows does (`what` says what that is).
std::string NeedsWindows(const char* what);

// Every monitor the system reports now, the primary first.
std::vector<DeskMonitor> DeskMonitors();
// The monitor that holds p, or null.
const DeskMonitor* MonitorHolding(const std::vector<DeskMonitor>& desk, Point p);
// The first monitor that is not the primary, or null on a desk of one.
const DeskMonitor* Projector(const std::vector<DeskMonitor>& desk);
std::string Describe(const std::vector<DeskMonitor>& desk);

// Two monitors side by side or one above the other: the last pixel on one side of the edge
// they share and the first on the other, at the middle of the stretch they share.
struct Boundary {
    Point before;
    Point after;
    bool vertical;  // the edge runs up and down: the monitors lie left and right of it
};
std::vector<Boundary> BoundariesOf(const std::vector<DeskMonitor>& desk);

// A place a test puts the pointer, and what it is, for a failure's message.
struct DeskPoint {
    std::string where;
    Point p;
};
// The centre and the four corner pixels of every monitor, and both sides of every boundary.
std::vector<DeskPoint> PointsAcrossTheDesk(const std::vector<DeskMonitor>& desk);
// Those of the points that lie outside the window's rectangle (over Tuvo's own window every
// overlay hides).
std::vector<DeskPoint> PointsOutside(HWND window, const std::vector<DeskPoint>& points);

// Changes a monitor's display mode as a program does (the system then tells every program of
// the new mode), where the monitor offers that mode, and puts the old one back at the end.
class DisplayModeChange {
public:
    DisplayModeChange(const DeskMonitor& monitor, int width, int height);
    ~DisplayModeChange();
    DisplayModeChange(const DisplayModeChange&) = delete;
    DisplayModeChange& operator=(const DisplayModeChange&) = delete;

    // DISP_CHANGE_SUCCESSFUL once made; DISP_CHANGE_BADMODE when the monitor does not offer it
    // (Xvfb's one output offers a single fixed mode).
    LONG Result() const { return m_result; }

private:
    LONG Set(int width, int height) const;

    std::wstring m_device;
    int m_width;
    int m_height;
    LONG m_result = DISP_CHANGE_BADMODE;
};

// Waits (a few seconds at most) until the monitors the system reports satisfy pred.
bool DeskBecomes(const std::function<bool(const std::vector<DeskMonitor>&)>& pred);

// True when the test session made a desk that can change (tests/e2e/on_monitor_layout.sh).
bool DeskCanChange();
// Has the script outside Wine change the desk and waits for it to answer: "projector off",
// "projector on", "primary projector", "primary laptop". Returns its answer ("ok" when done).
std::string AskDesk(const std::string& request);
