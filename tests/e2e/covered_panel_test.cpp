// Every overlay hides over the panel only where the user sees the panel. A window that covers the
// main window, such as a full-screen slideshow, leaves the overlay shown at the pointer inside the
// panel's rectangle; once that window is gone the overlay hides there again on the next tick.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "harness/desk.h"
#include "harness/overlay_windows.h"
#include "harness/test_window.h"
#include "harness/tuvo_process.h"
#include "harness/windows.h"
#include "res/resource.h"

namespace {

const Point kRest = OnThisDesk(Point{1300, 600});  // away from the panel

class CoveredPanel : public ::testing::TestWithParam<OverlayMode> {
protected:
    void SetUp() override { ::SetCursorPos(kRest.x, kRest.y); }
};

TEST_P(CoveredPanel, TheOverlayShowsOverAWindowCoveringThePanelAndHidesOnceItIsGone)
{
    TuvoProcess tuvo;
    ASSERT_NE(tuvo.Panel(), nullptr);
    const TickedOverlay t = ChooseModeAndFindOverlay(tuvo, GetParam().radioId, kRest);
    ASSERT_NE(t.overlay, nullptr);
    ASSERT_TRUE(ShowsCentredOn(t.overlay, kRest)) << PlaceOf(t.overlay);

    const Rect panel = RectOf(tuvo.Panel());
    const Rect main = RectOf(tuvo.MainWindow());
    const Rect button = RectOf(tuvo.Control(IDC_ROFF));
    // A slideshow over the whole screen, and so over the whole main window.
    const Rect screen = RectOf(::GetDesktopWindow());
    ASSERT_TRUE(PointInRect(screen, Point{main.left, main.top}) &&
                PointInRect(screen, Point{main.right - 1, main.bottom - 1}));
    TestWindow slideshow(L"Tuvo test: a slideshow over the panel",
                         RECT{screen.left, screen.top, screen.right, screen.bottom});

    // Inside the panel's rectangle, over the panel itself and over one of its controls.
    const struct {
        const char* where;
        Point p;
    } cases[] = {
        {"the panel's middle", {(panel.left + panel.right) / 2, (panel.top + panel.bottom) / 2}},
        {"the panel's top-left corner", {panel.left, panel.top}},
        {"a mode button", {(button.left + button.right) / 2, (button.top + button.bottom) / 2}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(PointInRect(panel, c.p)) << c.where;
        slideshow.Show();
        slideshow.Raise(true);
        ASSERT_TRUE(PointAndTick(t.ticker, c.p)) << c.where;
        EXPECT_TRUE(ShowsCentredOn(t.overlay, c.p))
            << "over the slideshow, " << c.where << ": " << PlaceOf(t.overlay);
        ASSERT_TRUE(SendFewTicks(t.ticker));  // a few more beats: it stays
        EXPECT_TRUE(::IsWindowVisible(t.overlay)) << c.where;

        // The panel in sight again under the resting pointer: hidden by the next tick.
        slideshow.Hide();
        ASSERT_TRUE(SendTick(t.ticker));
        EXPECT_FALSE(::IsWindowVisible(t.overlay)) << "over the panel, " << c.where;
        ASSERT_TRUE(SendFewTicks(t.ticker));
        EXPECT_FALSE(::IsWindowVisible(t.overlay)) << "still over the panel, " << c.where;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryOverlay, CoveredPanel, ::testing::ValuesIn(kOverlayModes),
                         OverlayModeName());

}  // namespace
