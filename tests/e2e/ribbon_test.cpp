// Mode "Ribbon": the trail window of the real program, seen through the window system.
#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "harness/desk.h"
#include "harness/external_names.h"
#include "harness/overlay_windows.h"
#include "harness/screen_capture.h"
#include "harness/test_window.h"
#include "harness/trail_expectations.h"
#include "harness/tuvo_process.h"
#include "harness/windows.h"
#include "overlays/overlay_timer.h"
#include "res/resource.h"
#include "ribbon/trail_geometry.h"

namespace {

const COLORREF kKeyColor = 0x00010000;

bool HiddenSoon(HWND window, DWORD timeoutMs = 3000)
{
    return WaitUntil([&] { return !::IsWindowVisible(window); }, timeoutMs);
}

// The path of the trail tests, away from the panel: at rest at kRest, then a jump to each
// corner of the trail's box, then back. Both spans exceed the window, so both axes are squeezed.
// The low corner lies right of the main window, which starts at the screen's top left and grows
// with the scaling while the places shrink with a smaller screen.
const Point kRest = OnThisDesk(Point{1200, 500});
const Point kLowCorner = OnThisDesk(Point{700, 300});
const Point kHighCorner = OnThisDesk(Point{1700, 1000});

// Walks the path and waits, at every stage, for the origin the arithmetic gives. The origin
// depends only on the newest position and on the extremes of the recorded ones, so waiting for
// each stage proves that a tick recorded it, and the result does not depend on how many ticks
// fall on each stage. Leaves the cursor at kRest with both corners still in the history.
void WalkThePath(HWND ribbon)
{
    const struct {
        const char* stage;
        Point cursor;
        TrailPoints history;
    } stages[] = {
        {"low corner", kLowCorner, History({kLowCorner, kRest})},
        {"high corner, head clamped at the edge", kHighCorner,
         History({kHighCorner, kLowCorner, kRest})},
        {"back at rest, both corners recorded", kRest,
         History({kRest, kHighCorner, kLowCorner, kRest})},
    };
    for (const auto& s : stages) {
        ::SetCursorPos(s.cursor.x, s.cursor.y);
        const Point origin = ExpectedFrame(ribbon, s.history).origin;
        EXPECT_TRUE(ShownAt(ribbon, origin))
            << s.stage << ": expected origin " << Where(origin) << ", window at "
            << Where(Point{RectOf(ribbon).left, RectOf(ribbon).top});
    }
}

// The dots' yellow, which the panel's trail never shows.
bool IsDotYellow(COLORREF c)
{
    return GetRValue(c) >= 200 && GetGValue(c) >= 200 && GetBValue(c) <= 80;
}

// The first trail-red row in column x from top down to bottom; bottom + 1 when there is none.
int FirstRedDown(const ScreenCapture& shot, int x, int top, int bottom)
{
    for (int y = top; y <= bottom; ++y) {
        if (IsTrailRed(shot.At(Point{x, y}))) {
            return y;
        }
    }
    return bottom + 1;
}

// The V of the drawing test: from the left up to its tip and down to the right, one tick each.
// It is wider than the window, so it is squeezed sideways and its two ends are held at the
// margins; the tip is held nowhere, and the line turns sharply there.
const Point kVLeft = OnThisDesk(Point{300, 800});
const Point kVTip = OnThisDesk(Point{1000, 550});
const Point kVRight = OnThisDesk(Point{1700, 800});
// How far beside the tip the line's course tells a curve from straight segments.
const int kBesideTip = 40;

// A few of the panel's ticks, run by the time this returns: enough for a window that should
// stay as it is to have had the chance to change.
void TickThePanel(const TuvoProcess& tuvo)
{
    for (int tick = 0; tick < 3; ++tick) {
        ASSERT_TRUE(SendTick(tuvo.Panel()));
    }
}

}  // namespace

// Tuvo started with the pointer resting where a test puts it first (so the trail's history
// holds only that place), and its trail window found.
class Ribbon : public ::testing::Test {
protected:
    void Start(Point rest)
    {
        ASSERT_TRUE(MovePointerTo(rest));
        tuvo_.emplace();
        ASSERT_NE(tuvo_->Panel(), nullptr);
        ribbon_ = FindRibbon(*tuvo_);
        ASSERT_NE(ribbon_, nullptr) << "exactly one layered popup owned by the main window";
    }
    // Started at kRest, with "Ribbon" chosen: the trail centred on the resting pointer.
    void StartInRibbon()
    {
        ASSERT_NO_FATAL_FAILURE(Start(kRest));
        tuvo_->Click(IDC_RRIBBON);
        ASSERT_TRUE(ShownAt(ribbon_, CentredOrigin(ribbon_, kRest)))
            << "centred on the resting pointer";
    }

    std::optional<TuvoProcess> tuvo_;
    HWND ribbon_ = nullptr;
};

TEST_F(Ribbon, ExistsHiddenAsALayeredClickThroughPopupOwnedByTheMainWindow)
{
    ASSERT_NO_FATAL_FAILURE(Start(kRest));

    EXPECT_FALSE(::IsWindowVisible(ribbon_));
    EXPECT_NE(StyleOf(ribbon_) & WS_POPUP, 0u);
    EXPECT_EQ(StyleOf(ribbon_) & WS_CAPTION, 0u);
    EXPECT_EQ(ExStyleOf(ribbon_) & (WS_EX_LAYERED | WS_EX_TRANSPARENT),
              static_cast<DWORD>(WS_EX_LAYERED | WS_EX_TRANSPARENT));
    EXPECT_EQ(WindowText(ribbon_), L"");

    const LayeredAttributes layered = LayeredAttributesOf(ribbon_);
    ASSERT_TRUE(layered.ok);
    EXPECT_EQ(layered.key, kKeyColor);
    EXPECT_EQ(layered.alpha, 178);  // the panel's 70 percent, truncated
    EXPECT_EQ(layered.flags, static_cast<DWORD>(LWA_COLORKEY | LWA_ALPHA));

    const Rect r = RectOf(ribbon_);
    EXPECT_GT(r.Width(), 2 * TRAIL_MARGIN + 20) << "room for a trail inside the margins";
    EXPECT_GT(r.Height(), 2 * TRAIL_MARGIN + 20);

    ASSERT_NO_FATAL_FAILURE(TickThePanel(*tuvo_));  // a few ticks in "OFF": it stays hidden
    EXPECT_FALSE(::IsWindowVisible(ribbon_));
}

TEST_F(Ribbon, CentresOnTheRestingPointerAndPlacesTheTrailByItsArithmetic)
{
    ASSERT_NO_FATAL_FAILURE(Start(kRest));
    const Rect panel = RectOf(tuvo_->Panel());
    for (Point p : {kRest, kLowCorner, kHighCorner}) {
        ASSERT_FALSE(PointInRect(panel, p)) << "the path keeps clear of the panel " << Where(p);
    }
    const Rect size = RectOf(ribbon_);

    tuvo_->Click(IDC_RRIBBON);
    EXPECT_TRUE(ShownAt(ribbon_, CentredOrigin(ribbon_, kRest)))
        << "centred on the resting pointer";
    EXPECT_TRUE(IsTopMost(ribbon_));
    EXPECT_TRUE(IsNotActive(ribbon_));

    WalkThePath(ribbon_);

    // At rest the older positions drop out of the history and the trail collapses again.
    EXPECT_TRUE(ShownAt(ribbon_, CentredOrigin(ribbon_, kRest)));
    EXPECT_EQ(RectOf(ribbon_).Width(), size.Width()) << "never resized";
    EXPECT_EQ(RectOf(ribbon_).Height(), size.Height());
    EXPECT_TRUE(IsNotActive(ribbon_));
}

// The panel's trail on the screen: a red curve, 5 points wide, without dots, through every
// recorded position. The panel's timer is stopped and the test sends the ticks itself, so the
// picture holds still until it is captured however slow the machine is (on the timer, the walk's
// positions would leave the history within a second).
namespace {
const Rect kBackdrop = OnThisDesk(Rect{200, 200, 1800, 1060});  // white
}  // namespace

TEST_F(Ribbon, DrawsTheRedCurveWhereTheArithmeticPutsIt)
{
    // A white window beneath the trail: what the colour key leaves transparent shows white.
    TestWindow backdrop(L"Tuvo test: backdrop",
                        RECT{kBackdrop.left, kBackdrop.top, kBackdrop.right, kBackdrop.bottom});
    ASSERT_NO_FATAL_FAILURE(Start(kVLeft));
    const Rect panel = RectOf(tuvo_->Panel());
    for (Point p : {kVLeft, kVTip, kVRight}) {
        ASSERT_FALSE(PointInRect(panel, p)) << "the V keeps clear of the panel " << Where(p);
    }
    // Up to the tip and down the other arm, one tick each.
    ASSERT_TRUE(DrawTrailThrough(*tuvo_, ribbon_, kVLeft, {kVTip, kVRight}));
    const TrailFrame frame = ExpectedFrame(ribbon_, History({kVRight, kVTip, kVLeft}));
    EXPECT_TRUE(ShownAt(ribbon_, frame.origin)) << "expected " << Where(frame.origin);

    // Every vertex of the trail, in screen coordinates: the curve passes through them.
    const std::vector<Point> vertices = TrailVerticesOnScreen(ribbon_, frame);
    const Rect r = RectOf(ribbon_);
    // Corners of the window, inside the margin that is never drawn: those over the backdrop (on
    // a scaled screen the window, laid out in dialog units, can reach past the screen's edges and
    // over Tuvo's own window, which then shows through it).
    std::vector<Point> clear;
    const Rect mainWindow = RectOf(tuvo_->MainWindow());
    for (Point c : {Point{r.left + 5, r.top + 5}, Point{r.right - 6, r.top + 5},
                    Point{r.left + 5, r.bottom - 6}, Point{r.right - 6, r.bottom - 6}}) {
        if (PointInRect(kBackdrop, c) && !PointInRect(mainWindow, c)) {
            clear.push_back(c);
        }
    }
    ASSERT_FALSE(clear.empty());

    bool allRed = false;
    bool clearIsWhite = false;
    std::unique_ptr<ScreenCapture> shot;
    WaitUntil(
        [&] {
            shot = std::make_unique<ScreenCapture>();
            allRed = true;
            for (Point v : vertices) {
                allRed = allRed && RedNear(*shot, v, 2);
            }
            clearIsWhite = true;
            for (Point c : clear) {
                clearIsWhite = clearIsWhite && shot->At(c) == RGB(255, 255, 255);
            }
            return allRed && clearIsWhite;
        },
        3000);
    // The last picture taken, whatever it shows, for a person to look at.
    EXPECT_TRUE(shot->SaveBmp(ScreenshotPath(L"ribbon.bmp")));
    EXPECT_TRUE(allRed) << "red at every vertex of the trail";
    EXPECT_TRUE(clearIsWhite) << "the key colour is transparent";

    // A curve rounds the sharp turn at the tip: it passes the tip level, so a little to either
    // side the line is still close to the tip's height, where straight segments towards the
    // arms' ends would already have dropped well below it.
    const Point tip = vertices[1];
    for (Point end : {vertices[0], vertices[2]}) {
        const int x = end.x < tip.x ? tip.x - kBesideTip : tip.x + kBesideTip;
        const int straightDrop = (end.y - tip.y) * kBesideTip / std::abs(end.x - tip.x);
        const int lineTop = FirstRedDown(*shot, x, tip.y - 10, tip.y + 2 * straightDrop);
        EXPECT_LT(lineTop - tip.y, straightDrop / 2)
            << "beside the tip at x " << x << ": a straight segment would be " << straightDrop
            << " pixels below the tip";
    }
    // Running level at the tip, the line is exactly as thick as the 5-point pen.
    int thickness = 0;
    for (int y = tip.y - 2 * frame.linePixels; y <= tip.y + 2 * frame.linePixels; ++y) {
        thickness += IsTrailRed(shot->At(Point{tip.x, y})) ? 1 : 0;
    }
    EXPECT_NEAR(thickness, frame.linePixels, 1);
    // The line only: no dot anywhere.
    bool dots = false;
    for (int y = r.top; y < r.bottom && !dots; ++y) {
        for (int x = r.left; x < r.right && !dots; ++x) {
            dots = IsDotYellow(shot->At(Point{x, y}));
        }
    }
    EXPECT_FALSE(dots) << "the dots' yellow in the trail window";

    // Clicks at the pointer, inside the trail window, reach the window beneath.
    ClickAtPointer();
    EXPECT_TRUE(WaitUntil([&] { return backdrop.Clicks() == 1; }, 3000));

    // The trail holds the last 15 ticks. The pointer goes back to the tip and rests there: the
    // V's left end, recorded last on the tick before the tip's, stays in the trail until the
    // 15th tick after that one, when the trail shrinks to the tip and the right end, and the
    // window moves (the resting pointer is then the trail's left end).
    const int kTicksHeld = 15;
    ASSERT_TRUE(MovePointerTo(kVTip));
    const Point held = ExpectedFrame(ribbon_, History({kVTip, kVRight, kVTip, kVLeft})).origin;
    const Point shrunk = ExpectedFrame(ribbon_, History({kVTip, kVRight, kVTip})).origin;
    ASSERT_NE(shrunk, held);
    for (int tick = 3; tick <= kTicksHeld; ++tick) {
        ::SendMessageW(tuvo_->Panel(), WM_TIMER, IDT_FOLLOW, 0);
        const Point expected = tick < kTicksHeld ? held : shrunk;
        const Rect at = RectOf(ribbon_);
        EXPECT_TRUE(at.left == expected.x && at.top == expected.y)
            << "tick " << tick << " after the left end: window at "
            << Where(Point{at.left, at.top}) << ", expected " << Where(expected);
    }
}

TEST_F(Ribbon, RecordsThePointerInEveryModeSoItsFirstFrameShowsTheLastMoves)
{
    ASSERT_NO_FATAL_FAILURE(Start(kVLeft));
    ASSERT_TRUE(tuvo_->StopPanelTimer());

    // The V walked in other modes, one tick each, while the trail is hidden.
    const struct {
        int mode;
        Point p;
    } walk[] = {{IDC_RPEMO, kVTip}, {IDC_RDEKA, kVRight}};
    for (const auto& step : walk) {
        tuvo_->Click(step.mode);
        ASSERT_TRUE(MovePointerTo(step.p));
        ::SendMessageW(tuvo_->Panel(), WM_TIMER, IDT_FOLLOW, 0);
        EXPECT_FALSE(::IsWindowVisible(ribbon_));
    }
    tuvo_->Click(IDC_RRIBBON);
    ::SendMessageW(tuvo_->Panel(), WM_TIMER, IDT_FOLLOW, 0);
    const Point origin = ExpectedFrame(ribbon_, History({kVRight, kVRight, kVTip, kVLeft})).origin;
    EXPECT_TRUE(ShownAt(ribbon_, origin))
        << "expected " << Where(origin) << ", window at " << PlaceOf(ribbon_);
}

TEST_F(Ribbon, HidesWhileThePointerIsOverThePanelAndTheHistoryMovesOn)
{
    ASSERT_NO_FATAL_FAILURE(StartInRibbon());

    const Rect panel = RectOf(tuvo_->Panel());
    const Point overPanel{(panel.left + panel.right) / 2, (panel.top + panel.bottom) / 2};
    ::SetCursorPos(overPanel.x, overPanel.y);
    EXPECT_TRUE(HiddenSoon(ribbon_));
    ASSERT_NO_FATAL_FAILURE(TickThePanel(*tuvo_));  // more ticks over the panel: it stays hidden
    EXPECT_FALSE(::IsWindowVisible(ribbon_));

    // The position over the panel was recorded although nothing was shown.
    const Point outside = OnThisDesk(Point{1500, 400});
    ::SetCursorPos(outside.x, outside.y);
    const Point origin = ExpectedFrame(ribbon_, History({outside, overPanel, kRest})).origin;
    EXPECT_TRUE(ShownAt(ribbon_, origin)) << "expected " << Where(origin);
}

TEST_F(Ribbon, SitsDirectlyBehindAVisibleCompanionElseTopMost)
{
    ASSERT_NO_FATAL_FAILURE(Start(kRest));
    // The companion comes above the main window: the window system keeps an owned window above
    // its owner, so the trail can only go behind a companion that is above the main window.
    // And it comes before the trail is first shown: once a window has been top-most, the window
    // system keeps it above ordinary windows.
    TestWindow companion(Names::kCompanionTitle, OnThisDesk(RECT{900, 400, 1300, 800}));
    tuvo_->Click(IDC_RRIBBON);
    ASSERT_TRUE(ShownAt(ribbon_, CentredOrigin(ribbon_, kRest)));
    EXPECT_TRUE(WaitUntil([&] { return ::GetWindow(companion.Handle(), GW_HWNDNEXT) == ribbon_; }))
        << "directly behind the companion";
    EXPECT_FALSE(IsTopMost(ribbon_));
    EXPECT_TRUE(IsNotActive(ribbon_));

    companion.Hide();
    EXPECT_TRUE(WaitUntil([&] { return IsTopMost(ribbon_); }))
        << "top-most once the companion is hidden";
    EXPECT_TRUE(::IsWindowVisible(ribbon_));
}

TEST_F(Ribbon, AnotherModeHidesItWithinATickOrTwo)
{
    ASSERT_NO_FATAL_FAILURE(Start(kRest));
    for (int other : {IDC_ROFF, IDC_RPEMO, IDC_RDEKA}) {
        tuvo_->Click(IDC_RRIBBON);
        ASSERT_TRUE(ShownAt(ribbon_, CentredOrigin(ribbon_, kRest))) << other;
        tuvo_->Click(other);
        EXPECT_TRUE(HiddenSoon(ribbon_, 500)) << other;
        ASSERT_NO_FATAL_FAILURE(TickThePanel(*tuvo_));
        EXPECT_FALSE(::IsWindowVisible(ribbon_)) << other;
    }
}

TEST_F(Ribbon, ClosingTheMainWindowInRibbonRemovesItAndEndsTheProcess)
{
    ASSERT_NO_FATAL_FAILURE(StartInRibbon());
    DWORD exitCode = 1234;
    ASSERT_TRUE(tuvo_->Close(15000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    EXPECT_FALSE(::IsWindow(ribbon_));
}
