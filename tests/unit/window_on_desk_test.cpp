#include "app/window_on_desk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The laptop's screen with a taskbar 40 pixels high along its bottom.
const MonitorArea kLaptop{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}};

// A window of the main window's size with its top-left corner at (x, y).
Rect Window(int x, int y, int width = 406, int height = 285)
{
    return Rect{x, y, x + width, y + height};
}

std::string Describe(const Rect& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

struct Case {
    const char* what;
    std::vector<MonitorArea> desk;
    Rect window;
    Rect expected;
};

void ExpectEach(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        const Rect got = WindowOnDesk(c.window, c.desk.data(), c.desk.size());
        EXPECT_EQ(got, c.expected) << c.what << ": got " << Describe(got) << ", expected "
                                   << Describe(c.expected);
    }
}

TEST(WindowOnDesk, AWindowStillOnAMonitorStaysWhereItIs)
{
    const std::vector<MonitorArea> laptop{kLaptop};
    ExpectEach({
        {"wholly on it", laptop, Window(100, 100), Window(100, 100)},
        {"five pixels of it over the right edge", laptop, Window(1915, 300), Window(1915, 300)},
        {"on the taskbar, below the work area", laptop, Window(100, 1050), Window(100, 1050)},
        {"its last pixel on the top-left corner", laptop, Window(-405, -284),
         Window(-405, -284)},
        {"no monitors reported", {}, Window(2500, 300), Window(2500, 300)},
    });
}

TEST(WindowOnDesk, AWindowOnAMonitorThatIsGoneComesBackAtTheEdgeItLeftBy)
{
    const std::vector<MonitorArea> laptop{kLaptop};
    ExpectEach({
        {"on a projector right of it", laptop, Window(2500, 300), Window(1514, 300)},
        {"touching the right edge from outside", laptop, Window(1920, 300), Window(1514, 300)},
        {"on a projector left of it", laptop, Window(-900, 200), Window(0, 200)},
        {"on a projector above it", laptop, Window(500, -500), Window(500, 0)},
        // Kept clear of the taskbar as well as on the screen.
        {"below and to the right", laptop, Window(2500, 1500), Window(1514, 755)},
        {"below, across the line of its right edge", laptop, Window(1700, 1200),
         Window(1514, 755)},
        // Where it cannot lie whole, its title bar and system menu are in sight.
        {"larger than the work area", laptop, Window(2500, 100, 2000, 1200),
         Window(0, 0, 2000, 1200)},
        {"wider than the work area", laptop, Window(2500, 300, 2000, 285),
         Window(0, 300, 2000, 285)},
    });
}

TEST(WindowOnDesk, TheNearestOfSeveralMonitorsTakesIt)
{
    // A second monitor right of the laptop, without a taskbar.
    const MonitorArea right{{1920, 0, 3200, 720}, {1920, 0, 3200, 720}};
    // A projector left of the laptop, at negative x.
    const MonitorArea left{{-1280, 0, 0, 720}, {-1280, 0, 0, 720}};
    // Two monitors with a gap between them, as far from a window in the middle.
    const MonitorArea a{{0, 0, 1000, 1000}, {0, 0, 1000, 1000}};
    const MonitorArea b{{2000, 0, 3000, 1000}, {2000, 0, 3000, 1000}};
    ExpectEach({
        {"beyond the right monitor", {kLaptop, right}, Window(3500, 100), Window(2794, 100)},
        // 180 pixels below the right monitor, 580 right of the laptop: the nearer edge counts,
        // not which is the primary or listed first.
        {"below the right monitor", {kLaptop, right}, Window(2500, 900), Window(2500, 435)},
        {"below the right monitor, listed last", {right, kLaptop}, Window(2500, 900),
         Window(2500, 435)},
        {"far left, beyond the left projector", {kLaptop, left}, Window(-2000, 100),
         Window(-1280, 100)},
        {"as far from both: the first listed", {a, b}, Window(1200, 0, 600, 100),
         Window(400, 0, 600, 100)},
        {"as far from both, listed the other way", {b, a}, Window(1200, 0, 600, 100),
         Window(2000, 0, 600, 100)},
    });
}

}  // namespace
