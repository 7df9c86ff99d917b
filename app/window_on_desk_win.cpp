#include "app/window_on_desk_win.h"

#include <iterator>

#include "app/window_on_desk.h"

namespace {

// Room for the monitors of any desk met so far, so that a look allocates nothing; a desk of more
// is not judged at all, as the window might lie on one left out.
struct DeskAreas {
    MonitorArea monitors[16];
    std::size_t count = 0;
    bool tooMany = false;
};

Rect RectFrom(const RECT& r) { return Rect{r.left, r.top, r.right, r.bottom}; }

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data)
{
    auto* desk = reinterpret_cast<DeskAreas*>(data);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!::GetMonitorInfoW(monitor, &info)) {
        return TRUE;
    }
    if (desk->count == std::size(desk->monitors)) {
        desk->tooMany = true;
        return FALSE;
    }
    desk->monitors[desk->count++] = MonitorArea{RectFrom(info.rcMonitor), RectFrom(info.rcWork)};
    return TRUE;
}

}  // namespace

bool MoveOntoDesk(HWND window, Rect* placed)
{
    if (!::IsWindowVisible(window) || ::IsIconic(window)) {
        return false;
    }
    RECT now{};
    if (!::GetWindowRect(window, &now)) {
        return false;
    }
    DeskAreas desk;
    ::EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&desk));
    if (desk.tooMany) {
        return false;
    }
    const Rect wanted = WindowOnDesk(RectFrom(now), desk.monitors, desk.count);
    if (wanted == RectFrom(now) ||
        !::SetWindowPos(window, nullptr, wanted.left, wanted.top, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE)) {
        return false;
    }
    *placed = wanted;
    return true;
}
