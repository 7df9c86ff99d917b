#include "app/window_on_desk.h"

#include <algorithm>

namespace {

bool Overlaps(const Rect& a, const Rect& b)
{
    return std::max(a.left, b.left) < std::min(a.right, b.right) &&
           std::max(a.top, b.top) < std::min(a.bottom, b.bottom);
}

// The gap between two spans along one axis; 0 where they overlap or touch. Wide enough for the
// difference of any two coordinates.
long long GapBetween(int lowA, int highA, int lowB, int highB)
{
    if (highA <= lowB) {
        return static_cast<long long>(lowB) - highA;
    }
    if (highB <= lowA) {
        return static_cast<long long>(lowA) - highB;
    }
    return 0;
}

// Squared straight-line distance between the rectangles' nearest points; in floating point, as
// the square of a gap across the whole coordinate range does not fit 64 bits.
double DistanceSquared(const Rect& a, const Rect& b)
{
    const double dx = static_cast<double>(GapBetween(a.left, a.right, b.left, b.right));
    const double dy = static_cast<double>(GapBetween(a.top, a.bottom, b.top, b.bottom));
    return dx * dx + dy * dy;
}

// The start of a span of `size` moved the least that puts it inside [low, high); at `low` when
// it is larger than that.
int StartWithin(int start, int size, int low, int high)
{
    const long long latest = static_cast<long long>(high) - size;
    return static_cast<int>(std::max<long long>(low, std::min<long long>(start, latest)));
}

}  // namespace

Rect WindowOnDesk(const Rect& window, const MonitorArea* monitors, std::size_t count)
{
    if (count == 0 || std::any_of(monitors, monitors + count, [&](const MonitorArea& m) {
            return Overlaps(window, m.monitor);
        })) {
        return window;
    }
    const MonitorArea* nearest = std::min_element(
        monitors, monitors + count, [&](const MonitorArea& a, const MonitorArea& b) {
            return DistanceSquared(window, a.monitor) < DistanceSquared(window, b.monitor);
        });
    const Rect& work = nearest->work;
    const int left = StartWithin(window.left, window.Width(), work.left, work.right);
    const int top = StartWithin(window.top, window.Height(), work.top, work.bottom);
    return Rect{left, top, left + window.Width(), top + window.Height()};
}
