// Tuvo on a presenter's desk: the laptop's screen and a projector beside it, left of it, above
// it or mirroring it (tests/e2e/on_monitor_layout.sh sets the layout), and the desk changing
// while Tuvo runs. Every expected place is worked out from the monitors the system reports, so
// the same table of cases holds on every layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "deka/lens_size.h"
#include "harness/desk.h"
#include "harness/external_names.h"
#include "harness/magnifier_standin.h"
#include "harness/overlay_windows.h"
#include "harness/screen_capture.h"
#include "harness/test_window.h"
#include "harness/trail_expectations.h"
#include "harness/tuvo_process.h"
#include "harness/windows.h"
#include "res/resource.h"

namespace {

HWND Above(HWND w) { return ::GetWindow(w, GW_HWNDPREV); }

// The lens at the panel's default shares of the primary screen, as it is now.
LensSize LensForPrimary()
{
    const Rect primary = DeskMonitors().front().rect;
    return LensSizeForDesktop(primary.Width(), primary.Height(), 50, 50);
}

// The overlay's window as it should show with the pointer resting at p: the disc centred on
// it; the lens centred on it at its share of the primary screen; the trail window where the
// trail's arithmetic puts a trail that has shrunk into the pointer. The trail is not waited for
// to shrink on the panel's beat (three quarters of a second at each place): the panel is ticked
// once for every position the trail holds, which leaves p alone in it, beat or no beat.
bool ShowsWhereThePointerRests(int radioId, const TickedOverlay& t, Point p)
{
    switch (radioId) {
    case IDC_RPEMO:
        return ShowsCentredOn(t.overlay, p);
    case IDC_RDEKA: {
        const LensSize lens = LensForPrimary();
        return ShowsSoonAt(t.overlay, BoxCentredOn(p, lens.width, lens.height));
    }
    default:
        for (int tick = 0; tick < TRAIL_POINTS; ++tick) {
            if (!SendTick(t.ticker)) {
                return false;
            }
        }
        return ShownAt(t.overlay, ExpectedFrame(t.overlay, History({p})).origin);
    }
}

// The pointer is put at each point of the desk away from Tuvo's own window, and the overlay
// shows there; a failure names the point and where the overlay was.
void ExpectFollowsAcross(const TuvoProcess& tuvo, int radioId, const TickedOverlay& t,
                         const std::vector<DeskPoint>& points)
{
    const std::vector<DeskPoint> visited = PointsOutside(tuvo.MainWindow(), points);
    EXPECT_FALSE(visited.empty());
    for (const DeskPoint& d : visited) {
        ASSERT_TRUE(MovePointerTo(d.p)) << d.where << " " << Where(d.p);
        EXPECT_TRUE(ShowsWhereThePointerRests(radioId, t, d.p))
            << d.where << " " << Where(d.p) << ": " << PlaceOf(t.overlay) << "; "
            << Describe(DeskMonitors());
    }
}

// The main window moved with its middle on the middle of `screen`, as a presenter might drag it
// there; returns its rectangle there, or an empty one if it did not get there.
Rect MoveMainWindowToTheMiddleOf(const TuvoProcess& tuvo, const Rect& screen)
{
    const Rect before = RectOf(tuvo.MainWindow());
    const Point topLeft{CentreOf(screen).x - before.Width() / 2,
                        CentreOf(screen).y - before.Height() / 2};
    ::SetWindowPos(tuvo.MainWindow(), nullptr, topLeft.x, topLeft.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Rect now;
    const bool there = WaitUntil([&] {
        now = RectOf(tuvo.MainWindow());
        return now.left == topLeft.x && now.top == topLeft.y;
    });
    return there ? now : Rect{};
}

bool Within(const Rect& inner, const Rect& outer)
{
    return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
           inner.bottom <= outer.bottom;
}

class OnTwoMonitors : public ::testing::TestWithParam<OverlayMode> {
protected:
    void SetUp() override
    {
        desk_ = DeskMonitors();
        ASSERT_FALSE(desk_.empty());
        ASSERT_TRUE(desk_.front().primary) << Describe(desk_);
        std::printf("%s\n", Describe(desk_).c_str());
    }

    // The first monitor that is not the primary; the primary where the projector mirrors it.
    const DeskMonitor& ProjectorOrPrimary() const
    {
        const DeskMonitor* projector = Projector(desk_);
        return projector != nullptr ? *projector : desk_.front();
    }

    std::vector<DeskMonitor> desk_;
};

TEST_P(OnTwoMonitors, FollowsThePointerOnEveryMonitorIntoItsCornersAndAcrossTheBoundary)
{
    TuvoProcess tuvo;
    ASSERT_NE(tuvo.Panel(), nullptr);
    const TickedOverlay t =
        ChooseModeAndFindOverlay(tuvo, GetParam().radioId, CentreOf(ProjectorOrPrimary().rect));
    ASSERT_NE(t.overlay, nullptr);
    ExpectFollowsAcross(tuvo, GetParam().radioId, t, PointsAcrossTheDesk(desk_));
}

TEST_P(OnTwoMonitors, HidesOverThePanelMovedOntoTheProjectorAndShowsBesideIt)
{
    TuvoProcess tuvo;
    ASSERT_NE(tuvo.Panel(), nullptr);
    const Rect screen = ProjectorOrPrimary().rect;
    ASSERT_NE(MoveMainWindowToTheMiddleOf(tuvo, screen), Rect{})
        << "main window at " << Where(Point{RectOf(tuvo.MainWindow()).left,
                                            RectOf(tuvo.MainWindow()).top});
    const Rect panel = RectOf(tuvo.Panel());
    const Point overPanel = CentreOf(panel);
    // Beside the panel on the same monitor: to its right, or to its left where the right is
    // off the monitor.
    const Point beside = panel.right + 60 < screen.right ? Point{panel.right + 60, overPanel.y}
                                                         : Point{panel.left - 60, overPanel.y};
    ASSERT_TRUE(PointInRect(screen, beside)) << Where(beside);

    const TickedOverlay t = ChooseModeAndFindOverlay(tuvo, GetParam().radioId, beside);
    ASSERT_NE(t.overlay, nullptr);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(MovePointerTo(overPanel));
        EXPECT_TRUE(HidesSoon(t.overlay)) << "over the panel at " << Where(overPanel) << ": "
                                          << PlaceOf(t.overlay);
        ASSERT_TRUE(MovePointerTo(beside));
        EXPECT_TRUE(ShowsWhereThePointerRests(GetParam().radioId, t, beside))
            << "beside the panel at " << Where(beside) << ": " << PlaceOf(t.overlay);
    }
}

TEST_P(OnTwoMonitors, SitsDirectlyBehindTheCompanionOnTheProjector)
{
    const Rect screen = ProjectorOrPrimary().rect;
    const Point rest = CentreOf(screen);
    // The companion fills the projector, as a slideshow would.
    TestWindow companion(Names::kCompanionTitle,
                         RECT{screen.left, screen.top, screen.right, screen.bottom});
    ASSERT_TRUE(MovePointerTo(rest));
    TuvoProcess tuvo;
    ASSERT_NE(tuvo.Panel(), nullptr);
    companion.Raise(true);
    const TickedOverlay t = ChooseModeAndFindOverlay(tuvo, GetParam().radioId, rest);
    ASSERT_NE(t.overlay, nullptr);
    EXPECT_TRUE(WaitUntil([&] { return Above(t.overlay) == companion.Handle(); }))
        << "directly behind the companion";
    EXPECT_FALSE(IsTopMost(t.overlay));
    EXPECT_TRUE(ShowsWhereThePointerRests(GetParam().radioId, t, rest));
}

TEST_P(OnTwoMonitors, GoesOnFollowingWhenTheProjectorIsSwitchedOffAndOnAgain)
{
    ASSERT_TRUE(DeskCanChange());
    TuvoProcess tuvo;
    ASSERT_NE(tuvo.Panel(), nullptr);
    const Point onProjector = CentreOf(ProjectorOrPrimary().rect);
    const TickedOverlay t = ChooseModeAndFindOverlay(tuvo, GetParam().radioId, onProjector);
    ASSERT_NE(t.overlay, nullptr);
    ASSERT_TRUE(ShowsWhereThePointerRests(GetParam().radioId, t, onProjector));

    ASSERT_EQ(AskDesk("projector off"), "ok");
    ASSERT_TRUE(DeskBecomes([&](const std::vector<DeskMonitor>& d) {
        return d.size() < desk_.size() || (desk_.size() == 1 && d.size() == 1);
    })) << Describe(DeskMonitors());
    const std::vector<DeskMonitor> laptopOnly = DeskMonitors();
    EXPECT_TRUE(tuvo.IsRunning());
    // The pointer cannot stay on a monitor that is gone, and nor does the overlay.
    EXPECT_TRUE(WaitUntil([&] {
        const Rect r = RectOf(t.overlay);
        return !::IsWindowVisible(t.overlay) || MonitorHolding(laptopOnly, CentreOf(r)) != nullptr;
    })) << PlaceOf(t.overlay) << "; " << Describe(laptopOnly);
    ExpectFollowsAcross(tuvo, GetParam().radioId, t, PointsAcrossTheDesk(laptopOnly));

    ASSERT_EQ(AskDesk("projector on"), "ok");
    ASSERT_TRUE(DeskBecomes(
        [&](const std::vector<DeskMonitor>& d) { return d.size() == desk_.size(); }))
        << Describe(DeskMonitors());
    EXPECT_TRUE(tuvo.IsRunning());
    ExpectFollowsAcross(tuvo, GetParam().radioId, t, PointsAcrossTheDesk(DeskMonitors()));
}

TEST_P(OnTwoMonitors, GoesOnFollowingWhenTheProjectorBecomesThePrimary)
{
    ASSERT_TRUE(DeskCanChange());
    const DeskMonitor* projector = Projector(desk_);
    if (projector == nullptr) {
        GTEST_SKIP() << "the projector mirrors the primary: " << Describe(desk_);
    }
    const Rect wasProjector = projector->rect;
    TuvoProcess tuvo;
    ASSERT_NE(tuvo.Panel(), nullptr);
    const TickedOverlay t =
        ChooseModeAndFindOverlay(tuvo, GetParam().radioId, CentreOf(wasProjector));
    ASSERT_NE(t.overlay, nullptr);

    // The system's coordinates start at the primary's corner: every place moves.
    ASSERT_EQ(AskDesk("primary projector"), "ok");
    const bool moved = DeskBecomes([&](const std::vector<DeskMonitor>& d) {
        return d.front().rect.Width() == wasProjector.Width() &&
               d.front().rect.Height() == wasProjector.Height();
    });
    std::vector<DeskMonitor> now = DeskMonitors();
    EXPECT_TRUE(moved) << Describe(now);
    EXPECT_TRUE(tuvo.IsRunning());
    // No display changed its mode, so the lens keeps its size: only its centre is checked here.
    for (const DeskPoint& d : PointsOutside(tuvo.MainWindow(), PointsAcrossTheDesk(now))) {
        ASSERT_TRUE(MovePointerTo(d.p)) << d.where << " " << Where(d.p);
        const bool follows = GetParam().radioId == IDC_RRIBBON
                                 ? ShowsWhereThePointerRests(IDC_RRIBBON, t, d.p)
                                 : ShowsCentredOn(t.overlay, d.p);
        EXPECT_TRUE(follows) << d.where << " " << Where(d.p) << ": " << PlaceOf(t.overlay);
    }
    ASSERT_EQ(AskDesk("primary laptop"), "ok");
    EXPECT_TRUE(DeskBecomes([&](const std::vector<DeskMonitor>& d) {
        return d.front().rect.Width() == desk_.front().rect.Width();
    }));
}

TEST_P(OnTwoMonitors, GoesOnFollowingAtANewResolutionOfThePrimaryAndTheLensTakesItsShare)
{
    TuvoProcess tuvo;
    ASSERT_NE(tuvo.Panel(), nullptr);
    const DeskMonitor primary = desk_.front();
    const TickedOverlay t = ChooseModeAndFindOverlay(tuvo, GetParam().radioId,
                                                     CentreOf(ProjectorOrPrimary().rect));
    ASSERT_NE(t.overlay, nullptr);

    {
        DisplayModeChange change(primary, 1600, 900);
        ASSERT_EQ(change.Result(), DISP_CHANGE_SUCCESSFUL);
        ASSERT_TRUE(DeskBecomes([](const std::vector<DeskMonitor>& d) {
            return d.front().rect.Width() == 1600 && d.front().rect.Height() == 900;
        })) << Describe(DeskMonitors());
        EXPECT_TRUE(tuvo.IsRunning());
        // The lens at its share of the new primary at once, without "Deka" chosen again.
        ExpectFollowsAcross(tuvo, GetParam().radioId, t,
                            PointsAcrossTheDesk(DeskMonitors()));
    }
    ASSERT_TRUE(DeskBecomes([&](const std::vector<DeskMonitor>& d) {
        return d.front().rect.Width() == primary.rect.Width();
    })) << Describe(DeskMonitors());
    const Point back = CentreOf(DeskMonitors().front().rect);
    ASSERT_TRUE(MovePointerTo(back));
    EXPECT_TRUE(ShowsWhereThePointerRests(GetParam().radioId, t, back))
        << "at the old resolution again: " << PlaceOf(t.overlay);
}

INSTANTIATE_TEST_SUITE_P(EveryOverlay, OnTwoMonitors, ::testing::ValuesIn(kOverlayModes),
                         OverlayModeName());

// Tuvo's window left on the projector when the projector is switched off: it comes back onto the
// laptop's screen, whole and at its size, at the edge toward where the projector was, and a click
// on its close box ends Tuvo. (A second start cannot help: it only says that Tuvo runs already.)
TEST(OnTwoMonitorsMainWindow, ComesBackOntoTheLaptopWhenTheProjectorIsSwitchedOffUnderIt)
{
    ASSERT_TRUE(DeskCanChange());
    const std::vector<DeskMonitor> desk = DeskMonitors();
    const DeskMonitor* projector = Projector(desk);
    if (projector == nullptr) {
        GTEST_SKIP() << "the projector mirrors the primary: " << Describe(desk);
    }
    const Rect wasProjector = projector->rect;
    TuvoProcess tuvo;
    ASSERT_NE(tuvo.Panel(), nullptr);
    const Rect onProjector = MoveMainWindowToTheMiddleOf(tuvo, wasProjector);
    ASSERT_NE(onProjector, Rect{}) << "main window at "
                                   << Where(Point{RectOf(tuvo.MainWindow()).left,
                                                  RectOf(tuvo.MainWindow()).top});

    ASSERT_EQ(AskDesk("projector off"), "ok");
    ASSERT_TRUE(DeskBecomes([](const std::vector<DeskMonitor>& d) { return d.size() == 1; }))
        << Describe(DeskMonitors());
    const DeskMonitor laptop = DeskMonitors().front();
    // The system hears of the change within a few seconds, Tuvo within a second after that.
    Rect now;
    EXPECT_TRUE(WaitUntil(
        [&] {
            now = RectOf(tuvo.MainWindow());
            return Within(now, laptop.work);
        },
        15000))
        << "main window at (" << Where(Point{now.left, now.top}) << ")-("
        << Where(Point{now.right, now.bottom}) << "); " << Describe(DeskMonitors());
    EXPECT_EQ(now.Width(), onProjector.Width());
    EXPECT_EQ(now.Height(), onProjector.Height());
    if (wasProjector.left >= laptop.rect.right) {
        EXPECT_EQ(now.right, laptop.work.right) << "at the right edge";
    } else if (wasProjector.right <= laptop.rect.left) {
        EXPECT_EQ(now.left, laptop.work.left) << "at the left edge";
    } else if (wasProjector.bottom <= laptop.rect.top) {
        EXPECT_EQ(now.top, laptop.work.top) << "at the top edge";
    }
    EXPECT_TRUE(tuvo.IsRunning());

    Point closeBox;
    ASSERT_TRUE(CloseBoxOf(tuvo.MainWindow(), &closeBox));
    ASSERT_TRUE(MovePointerTo(closeBox)) << Where(closeBox);
    ClickAtPointer();
    DWORD exitCode = 1234;
    EXPECT_TRUE(tuvo.WaitForExit(15000, &exitCode)) << "a click on the close box at "
                                                    << Where(closeBox);
    EXPECT_EQ(exitCode, 0u);
}

TEST(OnTwoMonitorsLens, ShowsTheScreenAroundThePointerOnEveryMonitor)
{
    InstalledStandIn standIn;
    ASSERT_TRUE(standIn.Ready());
    TuvoProcess tuvo(standIn.Start());
    ASSERT_NE(tuvo.Panel(), nullptr);
    const std::vector<DeskMonitor> desk = DeskMonitors();
    const TickedOverlay t = ChooseModeAndFindOverlay(tuvo, IDC_RDEKA, CentreOf(desk.back().rect));
    ASSERT_NE(t.overlay, nullptr);
    const LensSize lens = LensForPrimary();
    for (const DeskPoint& d : PointsOutside(tuvo.MainWindow(), PointsAcrossTheDesk(desk))) {
        // Two ticks with the pointer there, the last one's source is checked. Under Wine a late
        // motion event of the move before can still put the pointer back after the first tick
        // (seen on Wine 10 with both cores busy): then the pair is sent again.
        ASSERT_TRUE(WaitUntil(
            [&] {
                if (!PointAndTick(t.overlay, d.p) || !SendTick(t.overlay)) {
                    return false;
                }
                POINT now{};
                return ::GetCursorPos(&now) && now.x == d.p.x && now.y == d.p.y;
            },
            5000))
            << d.where;
        const std::vector<MagnifierCall> sources =
            CallsNamed(standIn.Calls(), "MagSetWindowSource");
        ASSERT_FALSE(sources.empty());
        // Half the lens at twice the size, centred on the pointer as the lens is.
        const Rect source = sources.back().RectField("source");
        EXPECT_EQ(source, BoxCentredOn(d.p, lens.width / 2, lens.height / 2))
            << d.where << " " << Where(d.p) << ": " << sources.back().line;
    }
}

TEST(OnTwoMonitorsRibbon, DrawsTheTrailAcrossTheBoundaryWhereItsArithmeticPutsIt)
{
    const std::vector<DeskMonitor> desk = DeskMonitors();
    const std::vector<Boundary> boundaries = BoundariesOf(desk);
    if (boundaries.empty()) {
        GTEST_SKIP() << "no two monitors share an edge: " << Describe(desk);
    }
    const Boundary b = boundaries.front();
    // A V across the boundary: from one monitor to a tip on the other side and back, each arm
    // 200 pixels along the edge and 150 across it.
    const auto along = [&](Point p, int a, int c) {
        return b.vertical ? Point{p.x + c, p.y + a} : Point{p.x + a, p.y + c};
    };
    const Point start = along(b.before, -200, -150);
    const Point tip = along(b.after, 0, 150);
    const Point end = along(b.before, 200, -150);
    for (Point p : {start, tip, end}) {
        ASSERT_NE(MonitorHolding(desk, p), nullptr) << Where(p) << " " << Describe(desk);
    }
    // White beneath the trail on both monitors: what the colour key leaves transparent shows it.
    const Rect around{std::min({start.x, tip.x, end.x}) - 100,
                      std::min({start.y, tip.y, end.y}) - 100,
                      std::max({start.x, tip.x, end.x}) + 100,
                      std::max({start.y, tip.y, end.y}) + 100};
    TestWindow backdrop(L"Tuvo test: backdrop",
                        RECT{around.left, around.top, around.right, around.bottom});
    ASSERT_TRUE(MovePointerTo(start));
    TuvoProcess tuvo;
    ASSERT_NE(tuvo.Panel(), nullptr);
    HWND ribbon = FindRibbon(tuvo);
    ASSERT_NE(ribbon, nullptr);
    for (Point p : {start, tip, end}) {
        ASSERT_FALSE(PointInRect(RectOf(tuvo.MainWindow()), p)) << "clear of the panel";
    }
    ASSERT_TRUE(DrawTrailThrough(tuvo, ribbon, start, {tip, end}));
    const TrailFrame frame = ExpectedFrame(ribbon, History({end, tip, start}));
    ASSERT_TRUE(ShownAt(ribbon, frame.origin)) << "expected " << Where(frame.origin) << ", "
                                               << PlaceOf(ribbon);

    // Every vertex of the trail in screen coordinates, on both sides of the boundary.
    const std::vector<Point> vertices = TrailVerticesOnScreen(ribbon, frame);
    std::unique_ptr<ScreenCapture> shot;
    std::string missing;
    WaitUntil(
        [&] {
            shot = std::make_unique<ScreenCapture>();
            missing.clear();
            for (Point v : vertices) {
                if (!RedNear(*shot, v, 2)) {
                    missing += " " + Where(v);
                }
            }
            return missing.empty();
        },
        5000);
    EXPECT_TRUE(shot->SaveBmp(ScreenshotPath(L"ribbon-two-monitors.bmp")));
    EXPECT_TRUE(missing.empty()) << "no trail red at" << missing << "; " << Describe(desk);
    EXPECT_NE(MonitorHolding(desk, vertices[1]), MonitorHolding(desk, vertices[0]))
        << "the tip lies across the boundary";
}

}  // namespace
