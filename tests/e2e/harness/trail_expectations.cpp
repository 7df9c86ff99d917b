#include "harness/trail_expectations.h"

#include "harness/windows.h"
#include "overlays/overlay_timer.h"
#include "res/resource.h"

const TrailStyle kPanelStyle{5, 5, true, false};

int SurfaceDpi()
{
    HDC dc = ::CreateCompatibleDC(nullptr);
    const int dpi = ::GetDeviceCaps(dc, LOGPIXELSY);
    ::DeleteDC(dc);
    return dpi;
}

TrailPoints History(std::initializer_list<Point> newestFirst)
{
    TrailPoints history;
    history.fill(*(newestFirst.end() - 1));
    int i = 0;
    for (Point p : newestFirst) {
        history[i++] = p;
    }
    return history;
}

TrailFrame ExpectedFrame(HWND ribbon, const TrailPoints& history)
{
    const Rect r = RectOf(ribbon);
    return ComputeTrailFrame(history, r.Width(), r.Height(), SurfaceDpi(), kPanelStyle);
}

bool ShownAt(HWND ribbon, Point origin, DWORD timeoutMs)
{
    return WaitUntil(
        [&] {
            const Rect r = RectOf(ribbon);
            return ::IsWindowVisible(ribbon) && r.left == origin.x && r.top == origin.y;
        },
        timeoutMs);
}

Point CentredOrigin(HWND ribbon, Point p)
{
    const Rect r = RectOf(ribbon);
    return Point{p.x - r.Width() / 2, p.y - r.Height() / 2};
}

bool IsTrailRed(COLORREF c)
{
    return GetRValue(c) >= 200 && GetGValue(c) <= 80 && GetBValue(c) <= 80;
}

bool RedNear(const ScreenCapture& shot, Point p, int radius)
{
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            if (IsTrailRed(shot.At(Point{p.x + dx, p.y + dy}))) {
                return true;
            }
        }
    }
    return false;
}

bool DrawTrailThrough(const TuvoProcess& tuvo, HWND ribbon, Point start,
                      std::initializer_list<Point> then)
{
    tuvo.Click(IDC_RRIBBON);
    if (!ShownAt(ribbon, CentredOrigin(ribbon, start)) || !tuvo.StopPanelTimer()) {
        return false;
    }
    for (Point p : then) {
        if (!MovePointerTo(p)) {
            return false;
        }
        ::SendMessageW(tuvo.Panel(), WM_TIMER, IDT_FOLLOW, 0);
    }
    return true;
}

std::vector<Point> TrailVerticesOnScreen(HWND ribbon, const TrailFrame& frame)
{
    const Rect r = RectOf(ribbon);
    TrailPoints surface;
    MapTrailToSurface(frame.fitted, frame.halves.vertex, r.Width(), r.Height(), surface);
    std::vector<Point> vertices;
    for (Point s : surface) {
        vertices.push_back(Point{frame.origin.x + s.x, frame.origin.y + s.y});
    }
    return vertices;
}
